/*
 * Checks the battle odds in three ways: against results worked by hand, against a plain recursion
 * over the outcomes of one attack, and against long runs of battles fought by the game's own
 * rules. The tests take their rules from a small four-territory game, set up for a scoring mode
 * and a mix of adjustments, and then ask for the odds at army counts they pass in themselves. Only
 * the fought battles write those counts to the board, since there the rules play on the game
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "port/quiet_ui.h"
#include "rules/battle.h"
#include "rules/battle_odds.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;

// Territory 2 (player 1) attacks territory 3 (player 2); 1-2 | 3-4 are two
// continents, so the new-continent penalty can act.
enum class Sides { Plain, Penalty, Cheat, WeakComputer, PenaltyAndCheat };

// The result is ready for both oddsRulesFor and resolveBattle, which are given the game but no
// attack. The armies set here are placeholders: the odds take a and d as arguments, and
// FoughtBattles overwrites both territories before each battle.
std::unique_ptr<Game> oddsGame(int scoring, Sides setup, uint32_t seed = 5)
{
    auto g = makeGame({2, 2}, seed);
    testing::linkChain(*g);
    const bool cheat = setup == Sides::Cheat || setup == Sides::PenaltyAndCheat;
    const bool bothHuman = cheat;
    testing::setPlayers(*g, {setup == Sides::WeakComputer ? Balanced : Human, bothHuman ? Human : Balanced});
    testing::setBoard(*g, {{1, 1}, {1, 2}, {2, 1}, {2, 1}});
    g->settings.rules.attackScoring = scoring;
    g->settings.rules.newContinentPenalty =
        setup == Sides::Penalty || setup == Sides::PenaltyAndCheat ? 1 : 0;
    if (cheat) g->playerRecords[1].cheats = 1;
    if (setup == Sides::WeakComputer) g->playerRecords[1].intelligence = 2;
    // The attack has to be named in the state, because no caller passes the two territories along.
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    return g;
}

TEST(BattleOdds, TwoDiceAgainstOneWorkedByHand)
{
    // The best of three dice beats the better of two: sum over the best face m
    // of P(best of three is m) * P(both of two are below m) = 3667 / 7776.
    auto g = oddsGame(ScoringDice, Sides::Plain);
    const BattleOdds odds = battleOdds(oddsRulesFor(*g), 2, 1);
    // In sixths, the sum runs 1*0 + 7*1 + 19*4 + 37*9 + 61*16 + 91*25 = 3667, over 6^3 * 6^2 =
    // 7776. Equal best dice count for the defender, hence "below m".
    EXPECT_NEAR(odds.captureNext, 3667.0 / 7776, 1e-12);
    EXPECT_NEAR(odds.defenderLossNext, 3667.0 / 7776, 1e-12);
    // One exchange costs exactly one side one army, so the expected losses are the two chances
    // themselves and add up to one: 7776 - 3667 = 4109.
    EXPECT_NEAR(odds.attackerLossNext, 4109.0 / 7776, 1e-12);
    EXPECT_NEAR(odds.captureByPressing, 3667.0 / 7776, 1e-12);  // a lost exchange leaves one army
    EXPECT_FALSE(odds.certain);
}

TEST(BattleOdds, EvenChancesTwoAgainstOneIsACoin)
{
    auto g = oddsGame(ScoringEvenChances, Sides::Plain);
    const BattleOdds odds = battleOdds(oddsRulesFor(*g), 2, 1);
    EXPECT_DOUBLE_EQ(odds.captureNext, 0.5);
    EXPECT_DOUBLE_EQ(odds.captureByPressing, 0.5);
    // Three against one: two tries at the coin.
    EXPECT_DOUBLE_EQ(battleOdds(oddsRulesFor(*g), 3, 1).captureByPressing, 0.75);
}

TEST(BattleOdds, PureLogicIsCertain)
{
    auto g = oddsGame(ScoringPureLogic, Sides::Plain);
    const OddsRules rules = oddsRulesFor(*g);
    // 6 against 4: 5 against 3, 4 against 2, 3 against 1, then the attacker
    // loses one and takes the last: it falls.
    BattleOdds odds = battleOdds(rules, 6, 4);
    EXPECT_TRUE(odds.certain);
    EXPECT_EQ(odds.captureNext, 0);
    EXPECT_EQ(odds.attackerLossNext, 1);
    EXPECT_EQ(odds.defenderLossNext, 1);
    EXPECT_EQ(odds.captureByPressing, 1);
    // 4 against 6: 3-5, 2-4, then the attacker takes one and loses its last but one.
    odds = battleOdds(rules, 4, 6);
    EXPECT_TRUE(odds.certain);
    EXPECT_EQ(odds.captureByPressing, 0);
    EXPECT_EQ(moduloBias(rules, 4), 0);
    // A penalty brings chance back.
    auto penalised = oddsGame(ScoringPureLogic, Sides::Penalty);
    EXPECT_FALSE(battleOdds(oddsRulesFor(*penalised), 6, 4).certain);
}

TEST(BattleOdds, ModuloBiasOfTheDrawsInUse)
{
    auto g = oddsGame(ScoringEvenChances, Sides::Plain);
    // The bias is the relative excess of the favoured remainders: 68 of the 100 come up 328 times
    // in 32768 draws, the others 327 times.
    EXPECT_DOUBLE_EQ(moduloBias(oddsRulesFor(*g), 10), 1.0 / 327);  // 32768 = 327 * 100 + 68
    g->settings.rules.attackScoring = ScoringDice;
    // Six faces: 32768 = 5461 * 6 + 2, so two faces come up once more than the other four.
    EXPECT_DOUBLE_EQ(moduloBias(oddsRulesFor(*g), 10), 1.0 / 5461);
    g->settings.rules.attackScoring = ScoringWildlyRandom;
    // Here the attacker's armies are the divisor, so the count passed in matters: 32768 = 32 * 999
    // + 800.
    EXPECT_DOUBLE_EQ(moduloBias(oddsRulesFor(*g), 999), 1.0 / 32);
}

// The chance of pressing on, straight from its definition over attackOutcomes.
double pressingOnByRecursion(const OddsRules& rules, int a, int d,
                             std::map<std::pair<int, int>, double>& memo)
{
    // These two ends must be tested before attackOutcomes is asked, and the recursion finishes
    // only because every outcome takes at least one army from a side.
    if (d < 1) return 1;
    if (a < 2) return 0;
    auto found = memo.find({a, d});
    if (found != memo.end()) return found->second;
    double p = 0;
    for (const AttackOutcome& o : attackOutcomes(rules, a, d))
        p += o.chance * pressingOnByRecursion(rules, a - o.attackerLoss, d - o.defenderLoss, memo);
    // The key holds the armies but not the rules, so a memo may serve several starts under one set
    // of rules and never two sets.
    return memo[{a, d}] = p;
}

const int kScorings[] = {ScoringWeighted, ScoringDice, ScoringEvenChances, ScoringWildlyRandom,
                         ScoringPureLogic};
// Two adjustments together spread the outcomes over more lists: "Pure Logic"
// then shows where the table once missed the defender's pairs changing at 20.
const Sides kSetups[] = {Sides::Plain, Sides::Penalty, Sides::Cheat, Sides::WeakComputer,
                         Sides::PenaltyAndCheat};

TEST(BattleOdds, TableAndClosedFormAgreeWithTheRecursion)
{
    for (int scoring : kScorings)
        for (Sides setup : kSetups) {
            auto g = oddsGame(scoring, setup);
            const OddsRules rules = oddsRulesFor(*g);
            std::map<std::pair<int, int>, double> memo;
            for (auto [a, d] : {std::pair{2, 1}, {5, 3}, {12, 9}, {9, 12}, {25, 22}, {60, 45}}) {
                SCOPED_TRACE(::testing::Message() << "scoring " << scoring << " setup " << int(setup) << " "
                                                  << a << " against " << d);
                const double expected = pressingOnByRecursion(rules, a, d, memo);
                // The first check forces the whole table, the second leaves the choice of method
                // to battleOdds; a fault in one alone shows up as a single failure.
                EXPECT_NEAR(battleOdds(rules, a, d, OddsMethod::Table).captureByPressing, expected, 1e-12);
                EXPECT_NEAR(battleOdds(rules, a, d).captureByPressing, expected, 1e-12);
            }
        }
}

TEST(BattleOdds, OutcomesOfOneAttackAddUpToOne)
{
    for (int scoring : kScorings)
        for (Sides setup : kSetups)
            for (auto [a, d] : {std::pair{2, 1}, {3, 3}, {8, 2}, {51, 60}, {999, 999}}) {
                auto g = oddsGame(scoring, setup);
                double sum = 0;
                for (const AttackOutcome& o : attackOutcomes(oddsRulesFor(*g), a, d)) sum += o.chance;
                EXPECT_NEAR(sum, 1.0, 1e-12) << scoring << " " << a << " " << d;
            }
}

struct Tally {
    double sum = 0, squares = 0;
    int n = 0;
    void add(double x)
    {
        sum += x;
        squares += x * x;
        ++n;
    }
    double mean() const { return sum / n; }
    // Rounding can push the variance of a constant sample slightly below zero, and the square root
    // would then give NaN. At least one value must have been added.
    double standardError() const { return std::sqrt(std::max(0.0, squares / n - mean() * mean()) / n); }
};

void expectWithinThreeStandardErrors(const Tally& t, double exact, const char* what)
{
    // For a fair coin over 100,000 attacks the margin is about 3 * 0.00158 = 0.0047. Where every
    // battle ends alike the standard error is zero, and the small constant still allows for
    // rounding.
    EXPECT_NEAR(t.mean(), exact, 3 * t.standardError() + 1e-12) << what;
}

// 100,000 attacks fought by the real battle rules, and as many attacks
// pressed on until the territory falls or one army is left.
class FoughtBattles : public ::testing::TestWithParam<int> {};

TEST_P(FoughtBattles, AgreeWithTheOdds)
{
    constexpr int kAttacks = 100000;
    const int scoring = GetParam();
    QuietUi ui;
    struct Case {
        Sides setup;
        int a, d;
    };
    for (const Case& c : {Case{Sides::Plain, 2, 1}, Case{Sides::Plain, 3, 2}, Case{Sides::Plain, 6, 6},
                          Case{Sides::Plain, 12, 5}, Case{Sides::Plain, 20, 24}, Case{Sides::Penalty, 6, 6},
                          Case{Sides::Penalty, 12, 5}, Case{Sides::Cheat, 6, 6}, Case{Sides::Cheat, 20, 24},
                          Case{Sides::WeakComputer, 12, 5}}) {
        const int a = c.a;
        const int d = c.d;
        SCOPED_TRACE(::testing::Message() << "setup " << int(c.setup) << ", " << a << " against " << d);
        // The seed is fixed by the scoring and the armies, so a failure repeats exactly on the
        // next run.
        auto g = oddsGame(scoring, c.setup, static_cast<uint32_t>(scoring * 7919 + a * 31 + d));
        const BattleOdds odds = battleOdds(oddsRulesFor(*g), a, d);
        Tally captured, attackerLoss, defenderLoss, capturedByPressing;
        // Both army counts and the owner go back to the start, as a battle may have changed them;
        // without this the next attack would begin from the leftovers of the last.
        auto reset = [&] {
            g->territories[2].armies = a;
            g->territories[3].armies = d;
            g->territories[3].owner = 2;
        };
        for (int i = 0; i < kAttacks; ++i) {
            reset();
            resolveBattle(*g, ui);
            captured.add(g->territories[3].armies < 1 ? 1 : 0);
            // The difference is the loss only while resolveBattle moves no armies into a fallen
            // territory.
            attackerLoss.add(a - g->territories[2].armies);
            defenderLoss.add(d - g->territories[3].armies);
            reset();
            while (g->territories[2].armies >= 2 && g->territories[3].armies >= 1) resolveBattle(*g, ui);
            capturedByPressing.add(g->territories[3].armies < 1 ? 1 : 0);
        }
        expectWithinThreeStandardErrors(captured, odds.captureNext, "capture");
        expectWithinThreeStandardErrors(attackerLoss, odds.attackerLossNext, "attacker's losses");
        expectWithinThreeStandardErrors(defenderLoss, odds.defenderLossNext, "defender's losses");
        expectWithinThreeStandardErrors(capturedByPressing, odds.captureByPressing, "pressing on");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScoring, FoughtBattles, ::testing::ValuesIn(kScorings));

}  // namespace
}  // namespace orv
