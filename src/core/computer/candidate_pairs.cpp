/*
 * Lists the attacks open to the current player and ranks the continents they lead into. In a
 * ranking, scoreContinents fills aiOrder first, buildCandidatePairs then writes the pairs, and
 * orderPairsByExposure may reorder them before they are grouped by aiOrder. The pairs sit at
 * positions 1..candidatePairCount of candidatePairs, and pairScratch holds the same list whenever
 * a function here returns.
 */
#include "candidate_pairs.h"

#include <algorithm>
#include <array>

#include "computer_context.h"

namespace orv {

namespace {

// The slot check comes first because an owner that is no player slot must not index playerRecords.
bool isTeammate(const Game& g, int owner)
{
    return isPlayerSlot(owner) && g.playerRecords[owner].team == me(g).team;
}

}  // namespace

void buildCandidatePairs(Game& g)
{
    ComputerMemory& mem = g.computer;
    int32_t count = 0;
    const int32_t cp = g.state.currentPlayer;
    const bool teams = g.settings.rules.teamPlay != 0;
    // The cap is tested here and in the inner loop: the break leaves only the neighbour list, and
    // this condition then ends the scan.
    for (int t = 1; t <= g.territoryCount && count < kMaxCandidatePairs; ++t) {
        if (g.territories[t].owner != cp) continue;
        for (int32_t n : neighboursOf(g, t)) {
            const int32_t owner = g.territories[n].owner;
            if (owner == cp) continue;
            if (teams && isTeammate(g, owner)) continue;
            ++count;
            mem.candidatePairs[count] = {t, n};
            mem.pairScratch[count] = {t, n};
            if (count == kMaxCandidatePairs) break;
        }
    }
    g.state.candidatePairCount = count;
}

void orderPairsByExposure(Game& g)
{
    ComputerMemory& mem = g.computer;
    const int32_t count = g.state.candidatePairCount;
    const bool placing = isBeforeAttacks(g.state.gamePhase);

    // A stable counting sort over the 17 possible counts. The pairs of one
    // source come together, so its count is taken once for them.
    std::array<int8_t, kMaxCandidatePairs + 1> exposure{};
    std::array<int32_t, kMaxNeighbours + 2> start{};
    int32_t lastFrom = 0, lastCount = 0;
    for (int i = 1; i <= count; ++i) {
        mem.pairScratch[i] = mem.candidatePairs[i];
        const int32_t from = mem.candidatePairs[i].from;
        if (i == 1 || from != lastFrom) {
            lastFrom = from;
            lastCount = enemyNeighbourCount(g, from);
        }
        // Lower slots come first. With 16 as the largest count, 5 enemy neighbours give slot 11
        // while placing and 2 give slot 14, so the more exposed source leads; later the count
        // itself is the slot.
        const int32_t slot = placing ? kMaxNeighbours - lastCount : lastCount;
        exposure[i] = static_cast<int8_t>(slot);
        ++start[static_cast<size_t>(slot) + 1];
    }
    // Counts were stored one slot up, so after this sum start[k] is the number of pairs in lower
    // slots. For slots 2, 0, 2 the pairs land at positions 2, 1 and 3.
    for (int k = 0; k <= kMaxNeighbours; ++k) start[k + 1] += start[k];
    for (int i = 1; i <= count; ++i) mem.candidatePairs[1 + start[exposure[i]]++] = mem.pairScratch[i];
    for (int i = 1; i <= count; ++i) mem.pairScratch[i] = mem.candidatePairs[i];
}

void scoreContinents(Game& g)
{
    if (g.continentCount <= 1) return;
    computeSoleOwners(g);

    const Player& self = me(g);
    const int32_t cp = g.state.currentPlayer;
    for (int c = 1; c <= g.continentCount; ++c) {
        Continent& k = g.continents[c];
        const TerritoryRange range = territoriesOf(g, c);
        int32_t owned = 0, balance = 0, humanHeld = 0;
        for (int t = range.first; t <= range.last; ++t) {
            const Territory& ter = g.territories[t];
            if (ter.owner == cp) {
                ++owned;
                balance += ter.armies;
            } else {
                balance -= ter.armies;
            }
            if (isHumanPlayer(g, ter.owner)) ++humanHeld;
        }
        const int32_t size = k.memberCount;
        // The size test keeps an empty continent, where 0 equals 0, from passing as wholly owned.
        // The work value of -500 ranks a finished continent low, yet above the -900 mark.
        if (size >= 1 && owned == size) {
            k.aiScore = 1000;
            k.aiWork() = -500;
            continue;
        }
        k.aiScore = size >= 1 ? owned * 100 / size : 0;
        if (self.favorsAttacking != NoPreference && self.favorsAttacking != PrefersStrongPlayers &&
            self.intelligence > 3)
            k.aiScore += humanHeld;
        // Integer steps throughout: 3 of 8 territories give 37, a bonus of 5 makes 42, kind 3 on a
        // 42-territory map adds 96 / 42 = 2, and a balance of -12 takes off 2, leaving 42.
        if (self.intelligence > 4) {
            k.aiScore += k.bonus;
            if (g.territoryCount >= 1) k.aiScore += size * 6 * (self.kind - 1) / g.territoryCount;
            k.aiScore += balance / 5;
        }
        k.aiWork() = k.aiScore;
    }

    // Highest work value first, ties to the lower number; a chosen continent
    // drops to -900 so that it is not chosen again while any other is left.
    // While every value is above -900 that is a stable sort, highest first,
    // after which every value is -900.
    const int32_t continents = std::min(g.continentCount, kMaxContinents);
    bool allAbove = continents == g.continentCount;
    for (int c = 1; c <= continents && allAbove; ++c) allAbove = g.continents[c].aiWork() > -900;
    if (allAbove) {
        // Insertion: a continent passes only those with a lower value.
        std::array<int32_t, kMaxContinents + 1> order{};
        for (int c = 1; c <= continents; ++c) {
            const int32_t work = g.continents[c].aiWork();
            int at = c;
            // The strict comparison keeps ties in number order: work values 40, 75, 40 give the
            // order 2, 1, 3.
            for (; at > 1 && g.continents[order[at - 1]].aiWork() < work; --at) order[at] = order[at - 1];
            order[at] = c;
        }
        // aiOrder is indexed by rank and holds a continent number; it is not the rank of the
        // continent it is stored in.
        for (int rank = 1; rank <= continents; ++rank) g.continents[rank].aiOrder = order[rank];
        for (int c = 1; c <= continents; ++c) g.continents[c].aiWork() = -900;
        return;
    }
    // Here a value may lie at or below the mark, so a continent can fill several ranks: with 10
    // and -950, continent 1 takes both.
    for (int rank = 1; rank <= g.continentCount; ++rank) {
        int32_t choice = 1;
        int32_t best = g.continents[1].aiWork();
        for (int c = 2; c <= g.continentCount; ++c) {
            if (g.continents[c].aiWork() > best) {
                best = g.continents[c].aiWork();
                choice = c;
            }
        }
        g.continents[choice].aiWork() = -900;
        g.continents[rank].aiOrder = choice;
    }
}

bool allNeighboursOwn(const Game& g, int t)
{
    // An empty neighbour list gives true, and a teammate's territory counts as foreign.
    for (int32_t n : neighboursOf(g, t))
        if (g.territories[n].owner != g.state.currentPlayer) return false;
    return true;
}

}  // namespace orv
