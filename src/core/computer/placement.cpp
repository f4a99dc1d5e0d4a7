/*
 * Spends the current player's new armies in stages that share armiesToPlace, so the earlier stages
 * have first call on them. The ranking comes first, because its pairs tell the stages which own
 * territories face which enemies. In the first stages placedThisTurn holds plans, for defending
 * continents and for an elimination; carryOutPlans then turns them into armies and replaces each
 * plan it serves with the amount really placed. The later stages reinforce chosen sources, raise
 * pairs to a margin, and finally put what is left wherever there is room under the cap.
 */
#include "placement.h"

#include <algorithm>
#include <cassert>

#include "candidate_pairs.h"
#include "computer/computer_turn.h"
#include "computer_context.h"

namespace orv {

namespace {

// Plans, in placedThisTurn, the armies that keep whole own continents safe.
void planContinentDefence(Game& g)
{
    const Player& self = me(g);
    const bool maginot = self.strategy == StrategyMaginotLine;
    // The threshold is not reset between pairs: it grows with every pair looked at.
    int32_t threshold = self.kind == Defensive ? 11 : 9;
    if (maginot) threshold += 3;

    for (int c = 1; c <= g.continentCount; ++c) {
        if (g.continents[c].aiScore != 1000) continue;
        for (int i = 1; i <= g.state.candidatePairCount; ++i) {
            const CandidatePair pair = g.computer.candidatePairs[i];
            if (continentOf(g, pair.from) != c) continue;
            // Starts from the attacker's armies and adds the margins below. Against 6 armies, in a
            // continent of 3 on a map of 80 with intelligence 8, need becomes 6 + 2 + 2 + 3 = 13;
            // a source with 5 armies then plans 8.
            int32_t need = armiesOf(g, pair.to);
            const int32_t own = armiesOf(g, pair.from);
            if (g.continents[c].memberCount < 4) need += 2, threshold += 2;
            if (g.territoryCount > 75) need += 2, threshold += 2;
            if (g.territoryCount > 150) need += 2, threshold += 2;
            if (self.intelligence > 7) need += 3, threshold += 2;

            int32_t& plan = g.territories[pair.from].placedThisTurn;
            // The plan is assigned, not added, so a later pair with the same source can replace
            // it.
            if (own < need)
                plan = need - own;
            else if (own < threshold)
                plan = g.rng.rand() % 3 + 1 + (maginot ? 1 : 0);
            // Even a source that is strong enough gets 1 or 2, so no listed source in such a
            // continent is left without a plan.
            if (plan < 1) plan = g.rng.rand() % 2 + 1;
        }
    }
}

// Plans 5 armies of margin against each elimination target but the first;
// returns the source of the last pair planned for (0 if none).
int32_t planElimination(Game& g, int32_t leadingPairs)
{
    int32_t current = 0;
    int32_t lastSource = 0;
    for (int i = 1; i <= leadingPairs; ++i) {
        const CandidatePair pair = g.computer.candidatePairs[i];
        if (i == 1) {
            current = pair.to;
            continue;
        }
        // The leading pairs are grouped by target with the strongest source first, so a change of
        // target marks the one source to plan for; the rest of the group is skipped.
        if (pair.to == current) continue;
        current = pair.to;
        const int32_t d = armiesOf(g, pair.from) - armiesOf(g, pair.to);
        int32_t& plan = g.territories[pair.from].placedThisTurn;
        // With 7 armies against 5, d is 2 and the plan grows by 3. It adds to a smaller plan from
        // the continent defence, while a plan that already covers the gap stays as it is.
        if (d < 5 && plan < 5 - d) plan += 5 - d;
        lastSource = pair.from;
    }
    return lastSource;
}

// Carries the plans out in territory order. Returns false once nothing is
// left to place: the whole placement then ends, and the territories not yet
// reached keep their plans as marks.
bool carryOutPlans(Game& g, int32_t skipped)
{
    const int32_t cap = g.settings.rules.maxArmiesPerTerritory;
    for (int t = 1; t <= g.territoryCount; ++t) {
        Territory& ter = g.territories[t];
        if (ter.owner != g.state.currentPlayer || t == skipped || ter.placedThisTurn == 0) continue;
        // Over the cap already: the amount is negative and the excess returns.
        int32_t amount = ter.placedThisTurn;
        // Limited by the room under the cap and then by what is left: with cap 12, 10 armies, a
        // plan of 5 and 4 to place, 2 are placed.
        if (amount > cap - ter.armies) amount = cap - ter.armies;
        if (amount > g.state.armiesToPlace) amount = g.state.armiesToPlace;
        ter.armies += amount;
        ter.placedThisTurn = amount;
        g.state.armiesToPlace -= amount;
        if (g.state.armiesToPlace < 1) return false;
    }
    return true;
}

// Gives extra armies according to whom the player likes to attack. Apart from
// reinforceAgainstStrongest, each case picks a single pair and reinforces its source with a
// fraction of what is left.
void serveAttackPreference(Game& g)
{
    const Player& self = me(g);
    const int32_t intelligence = self.intelligence;
    // The preference draws rand() % intelligence; a player without any
    // intelligence has no preference to serve.
    if (intelligence <= 0) return;
    const auto& pairs = g.computer.candidatePairs;
    const int32_t count = g.state.candidatePairCount;

    auto favourComputers = [&] {
        // Intelligence up to 5 never gets past this draw; with 8, only the results 5, 6 and 7 do.
        if (g.rng.rand() % intelligence <= 4) return;
        // Searches from the least preferred pair upward for a human target. Its source is given a
        // third, rounded down: 3 of 10.
        for (int i = count; i >= 1; --i) {
            if (ownedByHuman(g, pairs[i].to)) {
                addArmies(g, pairs[i].from, g.state.armiesToPlace / 3);
                return;
            }
        }
    };

    switch (self.favorsAttacking) {
        case NoPreference:
            if (g.rng.rand() % 3 == 2) favourComputers();
            break;
        case PrefersHumanPlayers:
        case PrefersVengeance:
            // With intelligence up to 4 the draw cannot exceed 3, so only having more than 4
            // armies left lets such a player through.
            if (g.rng.rand() % intelligence > 3 || g.state.armiesToPlace > 4) reinforceAgainstStrongest(g);
            break;
        case PrefersComputerPlayers:
            favourComputers();
            break;
        case PrefersStrongPlayers:
            // Passes for certain with intelligence up to 4, and less often the higher it is.
            if (g.rng.rand() % intelligence < 4) {
                for (int i = 1; i <= count; ++i) {
                    if (isComputerPlayer(g, ownerOf(g, pairs[i].to))) {
                        addArmies(g, pairs[i].from, g.state.armiesToPlace / 4);
                        break;
                    }
                }
            }
            break;
        case PrefersWeakPlayers:
            if (intelligence < 5) {
                for (int i = 1; i <= count; ++i) {
                    if (ownerOf(g, pairs[i].to) == g.state.weakestPlayer) {
                        addArmies(g, pairs[i].from, g.state.armiesToPlace / 4);
                        break;
                    }
                }
            }
            break;
        default:
            break;
    }
}

// Works out one margin for the whole list and raises the pairs to it in ranking order until the
// armies run out. A Balanced player with 12 armies left on a map of 80, without the Blitzkrieg
// strategy, gets 1 + 1 + 2 + 3 = 7.
void bringPairsToMargin(Game& g)
{
    const Player& self = me(g);
    int32_t bonus = 1;
    if (g.state.armiesToPlace > 10) ++bonus;
    if (g.state.armiesToPlace > 20 && self.intelligence > 5) ++bonus;
    if (g.territoryCount > 100) {
        ++bonus;
        if (self.intelligence > 7) ++bonus;
    }
    if (self.strategy == StrategyBlitzkrieg) ++bonus;
    if (self.kind == Defensive || self.kind == Balanced) bonus += 2;
    bonus += 3;

    for (int i = 1; i <= g.state.candidatePairCount && g.state.armiesToPlace > 0; ++i) {
        const CandidatePair pair = g.computer.candidatePairs[i];
        const Territory& from = g.territories[pair.from];
        // Adding placedThisTurn cancels armies that carryOutPlans has already put there, so the
        // margin comes on top of them. Target 6, source 8 with 2 of them placed, and margin 7 give
        // 7 more.
        const int32_t want = armiesOf(g, pair.to) - from.armies + bonus + from.placedThisTurn;
        if (want > 0) addArmies(g, pair.from, std::min(want, g.state.armiesToPlace));
    }
}

// All that is left onto t, or as much as fits under the cap; marks t.
void putRestOn(Game& g, Territory& t, int32_t cap)
{
    if (t.armies + g.state.armiesToPlace <= cap) {
        t.armies += g.state.armiesToPlace;
        g.state.armiesToPlace = 0;
    } else {
        // Both callers make sure that t is not above the cap; otherwise this subtraction would
        // increase armiesToPlace.
        g.state.armiesToPlace -= cap - t.armies;
        t.armies = cap;
    }
    t.placedThisTurn += 1;
}

// Excess above the cap goes back into the pool, and sources further down the list can take it.
// With cap 20, a source of 23 returns 3, and a later one with 15 has room for 5.
void capAndRestOnFront(Game& g)
{
    const int32_t cap = g.settings.rules.maxArmiesPerTerritory;
    for (int i = 1; i <= g.state.candidatePairCount; ++i) {
        Territory& from = g.territories[g.computer.candidatePairs[i].from];
        if (from.armies > cap) {
            g.state.armiesToPlace += from.armies - cap;
            from.armies = cap;
        } else if (g.state.armiesToPlace > 0) {
            putRestOn(g, from, cap);
        }
    }
}

// Fills own territories in number order. If all of them are at the cap, the remainder stays in
// armiesToPlace.
void restAnywhere(Game& g)
{
    const int32_t cap = g.settings.rules.maxArmiesPerTerritory;
    for (int t = 1; t <= g.territoryCount && g.state.armiesToPlace > 0; ++t) {
        Territory& ter = g.territories[t];
        if (ter.owner == g.state.currentPlayer && ter.armies < cap) putRestOn(g, ter, cap);
    }
}

}  // namespace

void computerPlaceArmies(Game& g, GameUi&)
{
    assert(isPlayerSlot(g.state.currentPlayer));
    rankCandidatePairs(g);
    // The planning below reads and adds to these fields, so values from an earlier turn have to go
    // first.
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].placedThisTurn = 0;

    planContinentDefence(g);
    const int32_t intelligence = me(g).intelligence;
    // Without a search, leading is 0; planElimination then plans nothing and returns 0, which
    // excludes no territory from carryOutPlans.
    const int32_t leading = intelligence > 3 ? findEliminationTarget(g) : 0;
    const int32_t markedOnly = planElimination(g, leading);
    if (!carryOutPlans(g, markedOnly)) return;
    // The search moved the victim's pairs to the front and the plans changed army counts, so the
    // list is ranked afresh for the stages below.
    if (leading != 0) rankCandidatePairs(g);

    const int32_t cap = g.settings.rules.maxArmiesPerTerritory;
    // A player of low intelligence offers the whole rest to the source of the most preferred pair,
    // as far as the cap allows.
    if (intelligence < 5 && g.state.candidatePairCount >= 1) {
        const int32_t first = g.computer.candidatePairs[1].from;
        int32_t amount = g.state.armiesToPlace;
        if (amount > cap - g.territories[first].armies) amount = cap - g.territories[first].armies;
        addArmies(g, first, amount);
    }
    if (g.state.armiesToPlace > 0 && intelligence > 5) reinforceToBreakContinent(g);
    if (g.state.armiesToPlace > 0) serveAttackPreference(g);
    bringPairsToMargin(g);
    capAndRestOnFront(g);
    restAnywhere(g);
}

}  // namespace orv
