/*
 * Decides how many armies follow a computer player into the territory it has just captured. The
 * rules are tried in order, and the first that fits moves the armies and ends the decision. Both
 * territories come from the game state, and moveIn overwrites the captured territory's armies
 * instead of adding to them.
 */
#include <algorithm>

#include "attack.h"
#include "computer_context.h"

namespace orv {

namespace {

// The captured territory gets `moved`, the source keeps the rest.
void moveIn(Game& g, int32_t moved)
{
    Territory& from = g.territories[g.state.fromTerritory];
    g.territories[g.state.toTerritory].armies = moved;
    from.armies -= moved;
}

int32_t mostEnemyNeighbours(const Game& g, int t)
{
    int32_t most = 0;
    for (int32_t n : neighboursOf(g, t)) most = std::max(most, enemyNeighbourCount(g, n));
    return most;
}

}  // namespace

int32_t humanPresence(const Game& g, int t)
{
    if (g.state.roundNumber < 1 || !isTerritory(g, t)) return 0;
    int32_t count = ownedByHuman(g, t) ? 1 : 0;
    for (int32_t n : neighboursOf(g, t))
        if (ownedByHuman(g, n)) ++count;
    return count;
}

// With at least 2 armies at the source, each rule moves at least 1 and leaves at least 1 behind.
void computerMoveAfterCapture(Game& g)
{
    const int32_t f = g.state.fromTerritory;
    const int32_t t = g.state.toTerritory;
    if (!isTerritory(g, f) || !isTerritory(g, t) || !isPlayerSlot(g.state.currentPlayer)) return;
    const int32_t a = g.territories[f].armies;
    const int32_t allButOne = a - 1;

    const int32_t owner = g.territories[f].owner;
    if (isPlayerSlot(owner) && g.playerRecords[owner].kind == Defensive &&
        g.playerRecords[owner].ownedTerritories < g.territoryCount / 2) {
        // A Defensive player with less than half the map splits evenly, the odd army staying: of
        // 9, 4 move.
        moveIn(g, a / 2);
        return;
    }

    const int32_t e1 = enemyNeighbourCount(g, f);
    const int32_t e2 = enemyNeighbourCount(g, t);
    if (e1 == 0 && e2 > 0) return moveIn(g, allButOne);
    if (e1 > 0 && e2 == 0) return moveIn(g, 1);
    if (e1 == 0 && e2 == 0) {
        // Both lie inside own land: the armies go toward the busier side.
        return moveIn(g, mostEnemyNeighbours(g, f) > mostEnemyNeighbours(g, t) ? 1 : allButOne);
    }

    const int r = g.rng.rand() % 3;
    if (me(g).favorsAttacking == PrefersComputerPlayers || r == 1) {
        if (humanPresence(g, t) > humanPresence(g, f)) return moveIn(g, allButOne);
    }
    // soleOwnerOf only reads a stored field, so it has to be brought up to date first.
    computeSoleOwners(g);
    const auto around = neighboursOf(g, t);
    const int32_t holder = around.empty() ? 0 : soleOwnerOf(g, continentOf(g, around[0]));
    if (holder != 0) {
        // If a human holds the continent of the first listed neighbour, two of the three possible
        // draws send everything forward.
        const int r2 = g.rng.rand() % 3;
        if (isHumanPlayer(g, holder) && r2 != 1) return moveIn(g, allButOne);
    }
    if (g.rng.rand() % 3 == 1) return moveIn(g, allButOne);
    if (!sameContinent(g, f, t)) return moveIn(g, std::max(1, a / 2));
    // Splits in proportion to enemy neighbours: with a = 10, e1 = 2 and e2 = 3, 6 move and 4 stay.
    // Both counts are positive here, so the divisor is not 0.
    moveIn(g, std::max(1, a * e2 / (e1 + e2)));
}

}  // namespace orv
