/*
 * Turns the position of an attack into probabilities without drawing a random number. oddsRulesFor
 * reads the scoring mode and adjustments out of the game, and the other functions work from those
 * rules and the two army counts alone. battleOdds sums the next attack's figures over its possible
 * ends, then picks a method for the chance of pressing on: a walk through certain results, a
 * closed form, or one of the table and diagonal solvers. moduloBias separately measures how far
 * the real generator departs from the fair draws assumed here.
 */
#include "rules/battle_odds.h"

#include <algorithm>
#include <cmath>

#include "model/model_ops.h"
#include "rules/odds_lists.h"
#include "rules/odds_reachable.h"
#include "rules/odds_table.h"
#include "rules/odds_wild_coin.h"

namespace orv {

namespace {

using namespace odds;

// Rng::rand gives 0..32767.
inline constexpr int kRandValues = 0x8000;

// Exchanges that are all won by the attacker with the same chance, one
// independent of another: the battles only group them, and the territory
// falls when d wins come before a - 1 losses.
double pressingOnIndependent(double win, int a, int d)
{
    // Both ends must leave here, since log(0) below is minus infinity.
    if (win >= 1) return 1;
    if (win <= 0) return 0;
    // The chance of exactly l losses before the d-th win, summed over l < a - 1, in logarithms.
    std::vector<double> logTerms;
    // The term for no losses, win^d. Each later one multiplies by (d + l) / (l + 1) and one more
    // loss. With win 0.5, a 3 and d 1 the terms are 0.5 and 0.25, so the chance is 0.75.
    double logTerm = d * std::log(win);
    for (int l = 0; l <= a - 2; ++l) {
        logTerms.push_back(logTerm);
        logTerm += std::log(static_cast<double>(d + l) / (l + 1)) + std::log(1 - win);
    }
    if (logTerms.empty()) return 0;
    // Scaling by the largest term keeps the sum from vanishing when the single terms are too small
    // for exp().
    const double top = *std::max_element(logTerms.begin(), logTerms.end());
    double sum = 0;
    for (double t : logTerms) sum += std::exp(t - top);
    return std::min(1.0, std::exp(top) * sum);
}

// The attacker's chance to win one exchange when every exchange is alike, or -1.
double independentWinChance(const OddsRules& rules)
{
    // In these cases the closed form does not apply, and battleOdds takes the negative value as
    // the sign to use another method.
    if (rules.attackScoring == ScoringDice || rules.attackScoring == ScoringPureLogic || rules.adjust.cheat)
        return -1;
    const double keep = 1 - fairShare(kTurnSides, adjustmentTurns);
    double win = fairShare(kRollSides, rollIsAttackerWin);
    if (rules.adjust.newContinentPenalty) win *= keep;
    if (rules.adjust.weakComputer) win *= keep;
    return win;
}

// Follows the attacks while each has one certain end; false at the first that has not.
bool pressingOnCertainly(OutcomeTables& tables, int a, int d, bool& captured)
{
    // One attack's losses lead to the next pair of counts, so a single open result anywhere on the
    // path ends the walk, with captured left unset.
    while (a >= 2 && d >= 1) {
        const std::vector<AttackOutcome>& outcomes = tables.at(a, d);
        if (outcomes.size() != 1) return false;
        a -= outcomes[0].attackerLoss;
        d -= outcomes[0].defenderLoss;
    }
    captured = d < 1;
    return true;
}

}  // namespace

OddsRules oddsRulesFor(const Game& g)
{
    OddsRules rules;
    rules.attackScoring = g.settings.rules.attackScoring;
    const int from = g.state.fromTerritory;
    const int to = g.state.toTerritory;
    // The owner is used as a player slot, so the territories are checked first. If a check fails,
    // the scoring mode is still returned, with default adjustments.
    if (isTerritory(g, from) && isTerritory(g, to) && isPlayerSlot(g.state.currentPlayer) &&
        isPlayerSlot(g.territories[to].owner))
        rules.adjust = battleAdjustments(g, from, to, g.territories[to].owner);
    return rules;
}

std::vector<AttackOutcome> attackOutcomes(const OddsRules& rules, int a, int d)
{
    if (a < 2 || d < 1) return {};
    return foughtOutcomes(adjustedLists(rules, a, d), a, d);
}

BattleOdds battleOdds(const OddsRules& rules, int a, int d, OddsMethod method)
{
    BattleOdds odds;
    // No attack is possible, so the result already stands: 1 with no defender left, even for a
    // single attacker, otherwise 0.
    if (a < 2 || d < 1) {
        odds.certain = true;
        odds.captureNext = odds.captureByPressing = d < 1 ? 1 : 0;
        return odds;
    }
    OutcomeTables tables(rules);
    for (const AttackOutcome& o : tables.at(a, d)) {
        if (o.defenderLoss >= d) odds.captureNext += o.chance;
        odds.attackerLossNext += o.chance * o.attackerLoss;
        odds.defenderLossNext += o.chance * o.defenderLoss;
    }
    bool captured = false;
    if (method == OddsMethod::Fastest && pressingOnCertainly(tables, a, d, captured)) {
        odds.certain = true;
        odds.captureByPressing = captured ? 1 : 0;
        return odds;
    }
    const double win = independentWinChance(rules);
    if (method == OddsMethod::Table) {
        odds.captureByPressing = rules.attackScoring == ScoringWildlyRandom
                                     ? pressingOnByTable(tables, a, d)
                                     : pressingOnByDiagonals(tables, a, d);
    } else if (win >= 0) {
        // Wildly Random without the cheat also comes here, because how many exchanges one battle
        // groups does not alter the final chance.
        odds.captureByPressing = pressingOnIndependent(win, a, d);
    } else if (rules.attackScoring == ScoringWildlyRandom) {
        // Only the cheat brings Wildly Random this far; the full table steps in when this method
        // gives no value.
        const std::optional<double> wild = pressingOnWildWithCoin(rules, a, d);
        odds.captureByPressing = wild ? *wild : pressingOnByTable(tables, a, d);
    } else {
        odds.captureByPressing = pressingOnByReachableDiagonals(rules, a, d);
    }
    return odds;
}

double moduloBias(const OddsRules& rules, int a)
{
    auto bias = [](int sides) {
        if (sides < 1 || kRandValues % sides == 0) return 0.0;
        // For 6 sides, 32768 leaves remainder 2: two values come up 5462 times and the rest 5461,
        // a surplus of 1/5461. A power of two divides evenly and has none.
        return 1.0 / (kRandValues / sides);
    };
    double worst = 0;
    switch (rules.attackScoring) {
        case ScoringDice:
            worst = bias(kDieSides);
            break;
        case ScoringWildlyRandom:
            worst = std::max(bias(a), bias(kRollSides));
            break;
        case ScoringPureLogic:
            break;
        default:
            worst = bias(kRollSides);
            break;
    }
    if (rules.adjust.cheat) worst = std::max(worst, bias(kCoinSides));
    if (rules.adjust.newContinentPenalty || rules.adjust.cheat || rules.adjust.weakComputer)
        worst = std::max(worst, bias(kTurnSides));
    return worst;
}

}  // namespace orv
