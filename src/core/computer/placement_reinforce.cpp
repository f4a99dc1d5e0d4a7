/*
 * Puts part of armiesToPlace on the source of one pair from candidatePairs, by three separate
 * routes. The pair list and its count must be filled beforehand, as they are only read here.
 * reinforceToBreakContinent looks for a target inside a continent worth breaking and hands over to
 * reinforceToApproachContinent when there is none; reinforceAgainstStrongest picks its continent
 * from a count of the board instead. A call ends after at most one addArmies, and may place
 * nothing.
 */
#include <algorithm>

#include "candidate_pairs.h"
#include "computer_context.h"
#include "placement.h"

namespace orv {

namespace {

// A continent held whole by someone is worth breaking when the current player
// leads, when its holder leads, or when the leader is still small.
bool worthBreaking(const Game& g, int c, int32_t shareLimit)
{
    const int32_t holder = g.continents[c].soleOwner;
    if (holder == 0) return false;
    // Callers pass 4 to break and 3 to approach, so at a share of 3 this last test still allows
    // breaking but no longer approaching.
    return g.state.currentPlayer == leader(g) || holder == leader(g) || leaderShareTenths(g) < shareLimit;
}

// The armies to send against a target d armies weaker (negative: stronger)
// than its source.
int32_t armiesToCloseGap(const Game& g, int32_t d)
{
    const int32_t available = g.state.armiesToPlace;
    // With 12 available and d = 2 the gap asks for 3, and half the stock raises that to 6. With 3
    // available and d = -4 it asks for 8 and is cut to 3; the cut comes last so that armiesToPlace
    // can't go below zero.
    int32_t n = (available > 11 ? 5 : 4) - d;
    n = std::max(n, available / 2);
    return std::min(n, available);
}

}  // namespace

void reinforceToBreakContinent(Game& g)
{
    const Player& self = me(g);
    // The draw is made only below intelligence 8, where about one call in five gives up.
    if (self.intelligence < 8 && g.rng.rand() % 5 == 0) return;

    const auto& pairs = g.computer.candidatePairs;
    const int32_t top = leader(g);
    int32_t chosen = 0;
    int32_t best = 0;
    for (int c = 1; c <= g.continentCount; ++c) {
        if (!worthBreaking(g, c, 4)) continue;
        for (int i = 1; i <= g.state.candidatePairCount; ++i) {
            if (continentOf(g, pairs[i].to) != c) continue;
            // Later pairs win ties; the leader's land wins even up to 2 armies weaker.
            const int32_t bias = ownerOf(g, pairs[i].to) == top ? -3 : -1;
            const int32_t d = armiesOf(g, pairs[i].from) - armiesOf(g, pairs[i].to);
            // best follows the chosen pair even downwards: with best 5, a leader's target at d = 3
            // passes 3 > 2 and best becomes 3.
            if (chosen == 0 || d > best + bias) {
                chosen = i;
                best = d;
            }
        }
    }
    if (chosen == 0) {
        reinforceToApproachContinent(g);
        return;
    }
    // A lead that already matches the whole stock gets nothing, and the approach isn't tried
    // either.
    if (best >= g.state.armiesToPlace) return;

    const CandidatePair pair = pairs[chosen];
    const bool leadersLand = ownerOf(g, pair.to) == top;
    int32_t n = (g.state.armiesToPlace > 11 ? 5 : 4) - best;
    if (ownedByHuman(g, pair.to)) n += 2;
    const int draw = g.rng.rand();
    if (!leadersLand && draw % 3 == 0) return;
    n = std::max(n, g.state.armiesToPlace / 2);
    n = std::min(n, g.state.armiesToPlace);
    if (top != g.state.currentPlayer) {
        const int r = g.rng.rand() % 4;
        if (!leadersLand && r == 0) return;
        // This cap follows the half-stock floor and overrides it: 12 armies and best 1 ask for 4,
        // rise to 6 and end as 3.
        if (!leadersLand && n > 3 && self.intelligence > 7) n = 3;
    }
    addArmies(g, pair.from, n);
}

void reinforceToApproachContinent(Game& g)
{
    if (g.rng.rand() % 3 == 0 && !isHumanPlayer(g, leader(g))) return;

    const auto& pairs = g.computer.candidatePairs;
    for (int c = 1; c <= g.continentCount; ++c) {
        if (!worthBreaking(g, c, 3)) continue;
        for (int i = 1; i <= g.state.candidatePairCount; ++i) {
            auto around = neighboursOf(g, pairs[i].to);
            // Only the first 8 neighbours count; the minimum keeps first() within the span's
            // length.
            around = around.first(std::min<size_t>(8, around.size()));
            const bool touches =
                std::any_of(around.begin(), around.end(), [&](int32_t n) { return continentOf(g, n) == c; });
            if (!touches) continue;
            const int32_t d = armiesOf(g, pairs[i].from) - armiesOf(g, pairs[i].to);
            if (d < g.state.armiesToPlace) addArmies(g, pairs[i].from, armiesToCloseGap(g, d));
            // The first touching pair settles the matter, even if its lead was too large for any
            // armies to be placed.
            return;
        }
    }
}

void reinforceAgainstStrongest(Game& g)
{
    if (g.state.roundNumber < 5) return;
    const int32_t strongest = strongestOpponent(g);
    scoreContinents(g);

    const int32_t cp = g.state.currentPlayer;
    int32_t chosen = 0;
    int32_t bestPct = 0;
    for (int c = 1; c <= g.continentCount; ++c) {
        const TerritoryRange range = territoriesOf(g, c);
        int32_t theirs = 0;
        bool mine = false;
        for (int t = range.first; t <= range.last; ++t) {
            if (g.territories[t].owner == strongest) ++theirs;
            if (g.territories[t].owner == cp) mine = true;
        }
        const int32_t size = g.continents[c].memberCount;
        // Whole percent, rounded down: 2 of 7 territories give 28. The strict comparison below
        // leaves a tie with the lower-numbered continent.
        const int32_t pct = size >= 1 ? theirs * 100 / size : 0;
        if (mine && pct > bestPct) {
            bestPct = pct;
            chosen = c;
        }
    }
    if (chosen == 0) return;

    // d is 2 or 3, so a half or a third of the stock goes out, and a third or a quarter in the
    // fallback: 10 armies with d = 3 give 3, or 2.
    const int32_t d = 3 - g.rng.rand() % 2;
    const auto& pairs = g.computer.candidatePairs;
    // The last pair is never looked at here.
    for (int i = 1; i <= g.state.candidatePairCount - 1; ++i) {
        if (ownerOf(g, pairs[i].to) == strongest && continentOf(g, pairs[i].from) == chosen) {
            addArmies(g, pairs[i].from, g.state.armiesToPlace / d);
            return;
        }
    }
    // No pair from the chosen continent aims at the strongest opponent, so any target will do, for
    // a smaller share.
    for (int i = 1; i <= g.state.candidatePairCount - 1; ++i) {
        if (continentOf(g, pairs[i].from) == chosen) {
            addArmies(g, pairs[i].from, g.state.armiesToPlace / (d + 1));
            return;
        }
    }
}

}  // namespace orv
