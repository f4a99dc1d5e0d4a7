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

// The neighbour of s from which an enemy is fewest steps away through own
// land (at most 6); among equally near ones the last in s's list. The search
// never undoes the previous move's last step, stays inside s's continent
// during a blockade, and a Defensive player does not step across a border
// to an enemy next door.
Destination nearestFront(const Game& g, int32_t s)
{
    const int32_t lastFrom = g.computer.lastFreeMoveFrom;
    const int32_t lastTo = g.computer.lastFreeMoveTo;
    const bool defensive = me(g).kind == Defensive;
    auto own = [&g](int32_t t) { return g.territories[t].owner == g.state.currentPlayer; };
    Destination d;

    for (int32_t n1 : neighboursOf(g, s)) {
        const bool otherContinent = !sameContinent(g, n1, s);
        if (g.state.blockadeActive == 1 && otherContinent) continue;
        for (int32_t n2 : neighboursOf(g, n1)) {
            if (n1 == lastTo && n2 == lastFrom) continue;
            if (!own(n2)) {
                d.dist = 1;
                if (defensive && otherContinent) continue;
                d.best = n1;
                goto nextN1;
            }
            for (int32_t n3 : neighboursOf(g, n2)) {
                if (!own(n3) && d.dist >= 2) {
                    d.dist = 2;
                    d.best = n1;
                    goto nextN2;
                }
                for (int32_t n4 : neighboursOf(g, n3)) {
                    if (d.dist < 3) break;
                    if (!own(n4)) {
                        d.dist = 3;
                        d.best = n1;
                        continue;
                    }
                    for (int32_t n5 : neighboursOf(g, n4)) {
                        if (d.dist < 4) break;
                        if (!own(n5)) {
                            d.dist = 4;
                            d.best = n1;
                            goto nextN4;
                        }
                        for (int32_t n6 : neighboursOf(g, n5)) {
                            if (d.dist < 5) break;
                            if (!own(n6)) {
                                d.dist = 5;
                                d.best = n1;
                                goto nextN5;
                            }
                            for (int32_t n7 : neighboursOf(g, n6)) {
                                if (d.dist < 6) break;
                                if (!own(n7)) {
                                    d.dist = 6;
                                    d.best = n1;
                                    goto nextN6;
                                }
                            }
                        nextN6:;
                        }
                    nextN5:;
                    }
                nextN4:;
                }
            }
        nextN2:;
        }
    nextN1:;
    }
    return d;
}

}  // namespace

int computerFreeMove(Game& g, GameUi& ui)
{
    if (!isPlayerSlot(g.state.currentPlayer)) return 0;
    int32_t keep = armiesToKeep(g);
    const int32_t s = backLineSource(g, keep);
    if (s == 0) return 0;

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
            return 1;
        }
    }

    Destination d = nearestFront(g, s);
    if (d.best == 0 && g.territories[s].armies > 4) {
        const auto around = neighboursOf(g, s);
        if (!around.empty()) d.best = around[0];
    }
    if (s == g.computer.lastFreeMoveTo && d.best == g.computer.lastFreeMoveFrom) return 0;
    if (d.best == 0) return 0;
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
    return 1;
}

}  // namespace orv
