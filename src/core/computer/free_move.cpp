#include <algorithm>
#include <array>
#include <cassert>

#include "candidate_pairs.h"
#include "computer/computer_turn.h"
#include "computer_context.h"

namespace orv {

namespace {

int32_t armiesToKeep(Game& g)
{
    const Player& self = me(g);
    if (self.kind == Aggressive) return 1;
    if (self.kind == Defensive) {
        const int32_t maxNew = g.settings.rules.maxNewArmies;
        return g.territoryCount > 75 && maxNew >= 1 && maxNew <= 15 ? 4 : 2;
    }
    return g.rng.rand() % 2 + 1;
}

// The strongest own territory without an enemy neighbour that can spare
// more than `keep` armies; the lowest number wins ties. 0 if none.
int32_t backLineSource(const Game& g, int32_t keep)
{
    int32_t source = 0;
    int32_t most = keep + 1;
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (ter.owner != g.state.currentPlayer || enemyNeighbourCount(g, t) != 0) continue;
        if (ter.armies > most) {
            most = ter.armies;
            source = t;
        }
    }
    return source;
}

struct Destination {
    int32_t best = 0;
    int32_t dist = 10;
};

// Steps from each own territory along neighbour lists through own land to
// the nearest territory of someone else, exact up to kSearchSteps; larger
// values only say "farther".
inline constexpr int kSearchSteps = 5;

std::array<int32_t, kMaxTerritories + 1> stepsToEnemy(const Game& g)
{
    constexpr int32_t far = kSearchSteps + 1;
    std::array<int32_t, kMaxTerritories + 1> steps{};
    const int32_t cp = g.state.currentPlayer;
    for (int t = 1; t <= g.territoryCount; ++t) steps[t] = g.territories[t].owner == cp ? far : 0;
    for (int round = 1; round <= kSearchSteps; ++round) {
        for (int t = 1; t <= g.territoryCount; ++t) {
            if (steps[t] == 0) continue;
            for (int32_t n : neighboursOf(g, t)) steps[t] = std::min(steps[t], steps[n] + 1);
        }
    }
    return steps;
}

// The neighbour of s from which an enemy is fewest steps away through own
// land (at most 6); among equally near ones the last in s's list. The search
// never undoes the previous move's last step, stays inside s's continent
// during a blockade, and a Defensive player does not step across a border
// to an enemy next door (the enemy still counts as one step away).
// Beyond the first two steps the distance comes from stepsToEnemy.
Destination nearestFront(const Game& g, int32_t s)
{
    const int32_t lastFrom = g.computer.lastFreeMoveFrom;
    const int32_t lastTo = g.computer.lastFreeMoveTo;
    const bool defensive = me(g).kind == Defensive;
    const auto steps = stepsToEnemy(g);
    Destination d;

    for (int32_t n1 : neighboursOf(g, s)) {
        const bool otherContinent = !sameContinent(g, n1, s);
        if (g.state.blockadeActive == 1 && otherContinent) continue;
        for (int32_t n2 : neighboursOf(g, n1)) {
            if (n1 == lastTo && n2 == lastFrom) continue;
            if (g.territories[n2].owner != g.state.currentPlayer) {
                d.dist = 1;
                if (defensive && otherContinent) continue;
                d.best = n1;
                break;
            }
            if (steps[n2] <= kSearchSteps && steps[n2] + 1 <= d.dist) {
                d.dist = steps[n2] + 1;
                d.best = n1;
            }
        }
    }
    return d;
}

}  // namespace

bool computerFreeMove(Game& g, GameUi& ui)
{
    assert(isPlayerSlot(g.state.currentPlayer));
    int32_t keep = armiesToKeep(g);
    const int32_t s = backLineSource(g, keep);
    if (s == 0) return false;

    // Modes from files: moves need not follow borders.
    if (g.settings.rules.freeMoveMode >= 10) {
        rankCandidatePairs(g);
        if (g.state.candidatePairCount > 1) {
            const int32_t front = g.computer.candidatePairs[1].from;
            const int32_t moved = g.territories[s].armies - keep;
            g.territories[s].armies -= moved;
            g.territories[front].armies += moved;
            g.state.fromTerritory = front;
            g.state.toTerritory = s;
            return true;
        }
    }

    Destination d = nearestFront(g, s);
    if (d.best == 0 && g.territories[s].armies > 4) {
        const auto around = neighboursOf(g, s);
        if (!around.empty()) d.best = around[0];
    }
    if (s == g.computer.lastFreeMoveTo && d.best == g.computer.lastFreeMoveFrom) return false;
    if (d.best == 0) return false;
    if (d.dist > 2) keep = 1;

    const int32_t moved = g.territories[s].armies - keep;
    g.territories[s].armies -= moved;
    g.territories[d.best].armies += moved;
    g.state.fromTerritory = s;
    g.state.toTerritory = d.best;
    ui.flashTerritoryAndPause(s);
    ui.flashTerritoryAndPause(d.best);
    g.computer.lastFreeMoveFrom = s;
    g.computer.lastFreeMoveTo = d.best;
    return true;
}

}  // namespace orv
