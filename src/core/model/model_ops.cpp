/*
 * Derives facts from the territory table: usable neighbours, adjacency, player totals and who
 * holds a whole continent. Both adjacency queries go through neighboursOf, which bounds the list,
 * while the recounts write their results back into the Game. Those results describe the table as
 * it stood at the last call, so they need another call after owners or armies change.
 */
#include "model_ops.h"

namespace orv {

std::span<const int32_t> neighboursOf(const Game& g, int t)
{
    if (!isTerritory(g, t)) return {};
    const auto& list = g.territories[t].neighbours;
    size_t n = 0;
    while (n < list.size() && isTerritory(g, list[n])) ++n;
    return {list.data(), n};
}

bool isAdjacent(const Game& g, int a, int b)
{
    for (int32_t n : neighboursOf(g, a))
        if (n == b) return true;
    return false;
}

int32_t enemyNeighbourCount(const Game& g, int t)
{
    int32_t count = 0;
    for (int32_t n : neighboursOf(g, t))
        if (g.territories[n].owner != g.state.currentPlayer) ++count;
    return count;
}

void recountPlayers(Game& g)
{
    for (int p = 1; p <= kPlayerSlots; ++p) {
        g.playerRecords[p].ownedTerritories = 0;
        g.playerRecords[p].ownedArmies = 0;
    }
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (!isPlayerSlot(ter.owner)) continue;
        g.playerRecords[ter.owner].ownedTerritories += 1;
        g.playerRecords[ter.owner].ownedArmies += ter.armies;
    }

    // The leaders start at slot 1 whether or not it plays; ties keep the lower slot.
    int32_t byTerritories = 1;
    int32_t byArmies = 1;
    bool weakestChosen = false;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g.playerRecords[p];
        if (player.status != StatusActive) continue;
        // The first active slot is taken without a comparison, so a stale weakestPlayer is never
        // used as an index here. With no active slot it keeps its old value.
        if (!weakestChosen ||
            player.ownedTerritories < g.playerRecords[g.state.weakestPlayer].ownedTerritories) {
            g.state.weakestPlayer = p;
            weakestChosen = true;
        }
        // A just-eliminated player still counts for the weakest and the leaders.
        if (player.ownedTerritories == 0 && !isSetUpPhase(g.state.gamePhase)) player.status = StatusDead;
        if (player.ownedTerritories > g.playerRecords[byTerritories].ownedTerritories) byTerritories = p;
        if (player.ownedArmies > g.playerRecords[byArmies].ownedArmies) byArmies = p;
    }
    // These are slot numbers, not totals.
    g.playerRecords[0].ownedTerritories = byTerritories;
    g.playerRecords[0].ownedArmies = byArmies;
}

void computeSoleOwners(Game& g)
{
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (!isContinent(g, ter.continent)) continue;
        Continent& c = g.continents[ter.continent];
        // The first territory seeds the owner and a later mismatch turns it to 0, which no
        // player's slot equals, so it stays 0. Owners 3, 3, 5, 3 give 3, 3, 0, 0. This relies on
        // firstTerritory being the continent's lowest number.
        if (t == c.firstTerritory) c.soleOwner = ter.owner;
        if (c.soleOwner != ter.owner) c.soleOwner = 0;
    }
}

void snapshotStartPosition(Game& g)
{
    for (int t = 1; t <= g.territoryCount; ++t) {
        g.startSnapshot[t].owner = static_cast<uint8_t>(g.territories[t].owner);
        g.startSnapshot[t].armies = g.territories[t].armies;
    }
}

}  // namespace orv
