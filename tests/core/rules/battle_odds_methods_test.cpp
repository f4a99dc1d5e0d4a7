#include <gtest/gtest.h>

#include <vector>

#include "rules/battle_odds.h"

namespace orv {
namespace {

// A scoring mode with every mix of the adjustments.
std::vector<OddsRules> everyMix(int32_t scoring)
{
    std::vector<OddsRules> all;
    for (int mix = 0; mix < 8; ++mix) {
        OddsRules rules;
        rules.attackScoring = scoring;
        rules.adjust = {(mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0};
        all.push_back(rules);
    }
    return all;
}

class BattleOddsMethods : public ::testing::TestWithParam<int32_t> {};

// The fastest way (only the diagonals the start reaches; "Wildly Random"
// with the cheat by its own recursion; the closed forms) agrees with the
// whole table over small armies (where a battle can stop on either side),
// both parities of a + d, and around the thresholds of the scoring: the roll
// counts at 8, 16, 31 and 51 armies, two and three dice, the "Pure Logic"
// pairs at 5, 10 and 20 armies and where the two sides are even.
TEST_P(BattleOddsMethods, FastestAgreesWithTheTable)
{
    std::vector<std::pair<int, int>> pairs;
    for (int a = 2; a <= 12; ++a)
        for (int d = 1; d <= 11; ++d) pairs.emplace_back(a, d);
    for (int a : {15, 16, 19, 20, 21, 30, 31, 50, 51, 52})
        for (int d : {1, 2, 3, 8, 9, 10, 19, 20, 21, 50, 51}) pairs.emplace_back(a, d);
    for (int d : {15, 16, 19, 20, 21, 30, 31}) pairs.emplace_back(9, d);
    // Larger tables, and long thin ones along either edge.
    pairs.insert(
        pairs.end(),
        {{60, 45}, {45, 60}, {100, 100}, {101, 100}, {137, 122}, {3, 160}, {160, 3}, {11, 150}, {150, 10}});
    for (const OddsRules& rules : everyMix(GetParam()))
        for (auto [a, d] : pairs) {
            SCOPED_TRACE(::testing::Message()
                         << "scoring " << rules.attackScoring << " penalty "
                         << rules.adjust.newContinentPenalty << " cheat " << rules.adjust.cheat << " weak "
                         << rules.adjust.weakComputer << ", " << a << " against " << d);
            const BattleOdds table = battleOdds(rules, a, d, OddsMethod::Table);
            const BattleOdds fastest = battleOdds(rules, a, d);
            EXPECT_NEAR(fastest.captureByPressing, table.captureByPressing, 1e-12);
            EXPECT_EQ(fastest.captureNext, table.captureNext);
        }
}

INSTANTIATE_TEST_SUITE_P(EveryScoring, BattleOddsMethods,
                         ::testing::Values(ScoringWeighted, ScoringDice, ScoringEvenChances,
                                           ScoringWildlyRandom, ScoringPureLogic));

}  // namespace
}  // namespace orv
