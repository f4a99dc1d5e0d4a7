/*
 * Exercises the computer player's decision to attack, the battle step built on it and the move of
 * armies after a capture. Tests build a tiny board by hand, call one function directly and read
 * the outcome from the game state, with RecordingUi collecting the interface calls. The from and
 * to territories in the state carry the chosen pair between functions, so tests that skip the
 * search must set them first. The battle tests use ScoringPureLogic and check exact army counts.
 */
#include <gtest/gtest.h>

#include "computer/attack.h"
#include "computer/candidate_pairs.h"
#include "computer/computer_turn.h"
#include "pairs_fixture.h"
#include "support/recording_ui.h"

namespace orv {
namespace {

using testing::link;
using testing::makeGame;
using testing::RecordingUi;
using testing::setComputer;
using testing::setPlayers;

// Player 1 attacks from 1 into 2 (player 2); 3 belongs to player 3.
struct DecisionCase {
    // kind and intelligence describe player 1; a and d are the armies on territories 1 and 2.
    const char* name;
    int kind, intelligence, a, d, stage;
    bool expected;
};

class Decision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(Decision, DecidesBeforeAnyDraw)
{
    const auto& c = GetParam();
    auto g = makeGame({3});
    setPlayers(*g, {c.kind, Balanced, Defensive});
    setComputer(*g, 1, c.kind, c.intelligence);
    // The pairs are owner and armies, listed from territory 1 upward.
    testing::setBoard(*g, {{1, c.a}, {2, c.d}, {3, 1}});
    link(*g, 1, 2);
    link(*g, 2, 3);
    // The target's owner is deliberately not the weakest player, which is what the stage 1 refusal
    // of a Balanced player depends on.
    g->state.weakestPlayer = 3;
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    // An unchanged generator state shows that the answer came without a random draw, so the
    // expected values hold for any seed.
    const uint32_t before = g->rng.state;
    EXPECT_EQ(shouldAttack(*g, c.stage), c.expected);
    EXPECT_EQ(g->rng.state, before);
}

// The same 5 against 4 in stage 1 is accepted for an Aggressive player of intelligence 2 and
// refused for a Balanced one of intelligence 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decision,
    ::testing::Values(DecisionCase{"OneArmyNeverAttacks", Aggressive, 2, 1, 0, 6, 0},
                      DecisionCase{"FullSourceAttacksAStrongerTargetStage1", Defensive, 8, 999, 5000, 1, 1},
                      DecisionCase{"FullSourceAttacksAStrongerTargetStage4", Defensive, 8, 999, 5000, 4, 1},
                      DecisionCase{"FullSourceAttacksAStrongerTargetStage6", Balanced, 8, 999, 5000, 6, 1},
                      DecisionCase{"NotStrongerIsNo", Aggressive, 2, 5, 5, 6, 0},
                      DecisionCase{"WeakAggressiveAttacksAnyWeakerStage1", Aggressive, 2, 5, 4, 1, 1},
                      DecisionCase{"WeakAggressiveAttacksAnyWeakerStage2", Aggressive, 2, 5, 4, 2, 1},
                      DecisionCase{"WeakAggressiveAttacksAnyWeakerStage5", Aggressive, 2, 5, 4, 5, 1},
                      DecisionCase{"OtherwiseStage1OnlyTheWeakest", Balanced, 8, 5, 4, 1, 0},
                      DecisionCase{"LargeMarginInTheGeneralStage", Balanced, 8, 20, 5, 6, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Player 1 holds continent 1 (1, 2); 1 faces 3 in continent 2.
std::unique_ptr<Game> borderGame(int blockade)
{
    auto g = makeGame({2, 2});
    setPlayers(*g, {Balanced, Aggressive});
    setComputer(*g, 1, Balanced, 8);
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->state.gamePhase = GamePhase::Attack;
    g->state.blockadeActive = blockade;
    // Territory 2 is player 1's own, so the only enemy next to the 50 armies is 3, across the
    // border. A blockade therefore leaves no attack at all.
    testing::setBoard(*g, {{1, 50}, {1, 1}, {2, 1}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 1, 3);
    link(*g, 3, 4);
    return g;
}

TEST(AttackStep, BlockadeKeepsEveryStageFromCrossingABorder)
{
    auto g = borderGame(1);
    RecordingUi ui;
    EXPECT_EQ(computerAttackStep(*g, ui), ComputerAttack::NoAttack);
    EXPECT_EQ(g->territories[3].armies, 1);
    EXPECT_EQ(ui.count("playSound"), 0);

    // The same board without the blockade is the control: it shows that the blockade, and not the
    // balance of armies, stopped the attack above.
    auto open = borderGame(0);
    RecordingUi openUi;
    EXPECT_EQ(computerAttackStep(*open, openUi), ComputerAttack::Attacked);
    EXPECT_EQ(open->territories[3].owner, 1);
}

TEST(AttackStep, NothingWorthAttackingFightsNoBattle)
{
    auto g = borderGame(0);
    // Now both of player 1's territories hold a single army, and one army cannot attack.
    g->territories[1].armies = 1;
    RecordingUi ui;
    EXPECT_EQ(computerAttackStep(*g, ui), ComputerAttack::NoAttack);
    EXPECT_EQ(ui.count("playSound"), 0);
    EXPECT_EQ(g->territories[3].armies, 1);
}

TEST(AttackStep, TakingTheLastEnemyTerritoryWinsInsideTheBattle)
{
    auto g = makeGame({2});
    setPlayers(*g, {Balanced, Aggressive});
    setComputer(*g, 1, Balanced, 8);
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->state.gamePhase = GamePhase::Attack;
    testing::setBoard(*g, {{1, 10}, {2, 1}});
    link(*g, 1, 2);
    RecordingUi ui;
    // The winning battle reports NoAttack as well, so a caller cannot tell a win from an idle step
    // by the return value; markedTerritory tells it.
    EXPECT_EQ(computerAttackStep(*g, ui), ComputerAttack::NoAttack);
    EXPECT_EQ(g->state.markedTerritory, 1) << "the win is recorded; the state machine enters GameWon";
    EXPECT_EQ(g->state.gamePhase, GamePhase::Attack);
    // 10 against 1 loses one army first; the win moves exactly one in.
    EXPECT_EQ(g->territories[1].armies, 8);
    EXPECT_EQ(g->territories[2].armies, 1);
}

// Player 1 on 1 (interior once 2 falls); 2 is player 2's only territory;
// player 3 holds the rest of the line 3..8.
std::unique_ptr<Game> captureGame(int kind)
{
    auto g = makeGame({8});
    setPlayers(*g, {kind, Aggressive, Defensive});
    setComputer(*g, 1, kind, 8);
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->state.gamePhase = GamePhase::Attack;
    // Starting from 1 makes the bonus of 5 and the step to multiplier 2 below predictable.
    g->state.bonusMultiplier = 1;
    testing::setBoard(*g, {{1, 10}, {2, 1}, {3, 20}, {3, 20}, {3, 20}, {3, 20}, {3, 20}, {3, 20}});
    testing::linkChain(*g);
    return g;
}

TEST(AttackStep, CaptureFromAnInteriorSourceLeavesOneBehindAndAnEliminationBonusIsPlacedNext)
{
    auto g = captureGame(Balanced);
    RecordingUi ui;
    EXPECT_EQ(computerAttackStep(*g, ui), ComputerAttack::BonusToPlace);
    EXPECT_EQ(g->territories[2].owner, 1);
    // 10 armies lose one in the battle; of the 9 left, 8 move in and one stays.
    EXPECT_EQ(g->territories[1].armies, 1);
    EXPECT_EQ(g->territories[2].armies, 8);
    EXPECT_EQ(g->state.armiesToPlace, 5);
    EXPECT_EQ(g->state.bonusMultiplier, 2);
    // The pair is cleared so that the next step does not carry on with a finished attack.
    EXPECT_EQ(g->state.fromTerritory, 0);
    EXPECT_EQ(g->state.toTerritory, 0);
}

TEST(AttackStep, ADefensivePlayerWithLessThanHalfTheMapMovesHalfIn)
{
    auto g = captureGame(Defensive);
    // pressAttack works on the pair already in the state, so the test sets it in place of the
    // candidate search.
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    RecordingUi ui;
    EXPECT_EQ(pressAttack(*g, ui, 6), ComputerAttack::BonusToPlace);
    // Integer division sends 4 of the 9 survivors on and keeps 5 behind.
    EXPECT_EQ(g->territories[2].armies, 4);  // 9 / 2
    EXPECT_EQ(g->territories[1].armies, 5);
}

class WeakestOnly : public ::testing::TestWithParam<int> {};

TEST_P(WeakestOnly, WithoutBonusStageOneGoesForTheFewestTerritories)
{
    // Player 2 holds 2 and 5, player 3 only 3: player 3 is the weakest.
    auto g = makeGame({5});
    setPlayers(*g, {Balanced, Aggressive, Defensive});
    setComputer(*g, 1, Balanced, GetParam());
    g->settings.rules.bonusArmiesMode = BonusNone;
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->state.gamePhase = GamePhase::Attack;
    // Territories 2 and 3 hold one army each and both border 1, so strength cannot decide between
    // them. Player 2 could also be attacked from 4, yet player 3 must be chosen.
    testing::setBoard(*g, {{1, 9}, {2, 1}, {3, 1}, {1, 9}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 1, 3);
    link(*g, 4, 5);
    RecordingUi ui;
    EXPECT_EQ(computerAttackStep(*g, ui), ComputerAttack::Attacked);
    // The index inside attacksReceived is the attacker, here player 1.
    EXPECT_GT(g->playerRecords[3].attacksReceived[1], 0);
    EXPECT_EQ(g->playerRecords[2].attacksReceived[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Intelligence, WeakestOnly, ::testing::Values(3, 8));

TEST(MoveAfterCapture, BothInsideOwnLandMovesTowardTheBusierSide)
{
    // 1 and 2 have no enemy neighbour once 2 is taken; 2's neighbour 3 does.
    auto g = makeGame({4});
    setPlayers(*g, {Balanced, Aggressive});
    // Territory 2 has an owner but no armies: this is the moment after a capture, before anything
    // has moved in.
    testing::setBoard(*g, {{1, 9}, {1, 0}, {1, 1}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 2, 3);
    link(*g, 3, 4);
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    computerMoveAfterCapture(*g);
    EXPECT_EQ(g->territories[2].armies, 8);
    EXPECT_EQ(g->territories[1].armies, 1);

    // With no enemy anywhere near both maxima stay 0.
    g->state.fromTerritory = 3;
    g->territories[3].armies = 9;
    g->territories[2].armies = 0;
    g->territories[4].owner = 1;
    computerMoveAfterCapture(*g);
    EXPECT_EQ(g->territories[2].armies, 8) << "0 against 0: all but one move";
}

TEST(MoveAfterCapture, HumanPresenceIsZeroBeforeTheFirstRound)
{
    auto g = makeGame({2});
    setPlayers(*g, {Human, Balanced});
    testing::setBoard(*g, {{1, 1}, {2, 1}});
    link(*g, 1, 2);
    EXPECT_EQ(humanPresence(*g, 2), 1);
    EXPECT_EQ(humanPresence(*g, 1), 1);
    EXPECT_EQ(humanPresence(*g, 3), 0);
    // Nothing but the round number changes, so the drop from 1 to 0 for the same argument comes
    // from it alone.
    g->state.roundNumber = 0;
    EXPECT_EQ(humanPresence(*g, 1), 0);
}

}  // namespace
}  // namespace orv
