/*
 * Drives a computer player's turn through gameStep, where the other tests of its moves call single
 * functions. A board is set up in the middle of a turn, steps run until the phase or the player
 * changes, and the armies left on the map show what was done. The loops have a step limit, so a
 * turn that gets stuck ends in a failed expectation.
 */
#include <gtest/gtest.h>

#include "pairs_fixture.h"
#include "rules/game_step.h"
#include "support/recording_ui.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;
using testing::setComputer;
using testing::setPlayers;

// Player 1 holds the line 1..30 with 50 armies on 1 and one army elsewhere;
// 31 is player 2's and far too strong to attack. Each territory's first
// neighbour is the next one toward 31.
std::unique_ptr<Game> longLineGame(int intelligence, int freeMoveMode)
{
    auto g = makeGame({31});
    setPlayers(*g, {Aggressive, Defensive});
    setComputer(*g, 1, Aggressive, intelligence);
    for (int t = 1; t <= 31; ++t) {
        g->territories[t].owner = t <= 30 ? 1 : 2;
        g->territories[t].armies = t == 1 ? 50 : t == 31 ? 5000 : 1;
        // The order of the two entries matters: the forward neighbour has to come first for the
        // armies to travel toward 31.
        int n = 0;
        if (t < 31) g->territories[t].neighbours[n++] = t + 1;
        if (t > 1) g->territories[t].neighbours[n++] = t - 1;
    }
    g->settings.rules.freeMoveMode = freeMoveMode;
    g->state.gamePhase = GamePhase::Attack;
    g->display.stepIntervalMs = 100;
    return g;
}

// Gives up after 100 steps, so callers must still check that the phase is EndTurn.
int stepsUntilTurnEnds(Game& g, RecordingUi& ui)
{
    int steps = 0;
    while (g.state.gamePhase != GamePhase::EndTurn && steps < 100) {
        gameStep(g, ui, 0);
        ++steps;
    }
    return steps;
}

TEST(ComputerTurn, UnlimitedFreeMovesStopAfterTwenty)
{
    auto g = longLineGame(8, FreeMovesUnlimited);
    RecordingUi ui;
    stepsUntilTurnEnds(*g, ui);
    ASSERT_EQ(g->state.gamePhase, GamePhase::EndTurn);
    // Each move leaves one army and joins the one ahead, so 49 + 1 = 50 arrive every time. Twenty
    // moves from 1 end on 21.
    EXPECT_EQ(g->territories[21].armies, 50);
    EXPECT_EQ(g->territories[20].armies, 1);
    EXPECT_EQ(g->territories[22].armies, 1);
}

class LowIntelligence : public ::testing::TestWithParam<int> {};

TEST_P(LowIntelligence, NeverMakesAFreeMove)
{
    auto g = longLineGame(GetParam(), FreeMovesUnlimited);
    RecordingUi ui;
    stepsUntilTurnEnds(*g, ui);
    ASSERT_EQ(g->state.gamePhase, GamePhase::EndTurn);
    EXPECT_EQ(g->territories[1].armies, 50);
    EXPECT_EQ(g->territories[2].armies, 1);
}

// Range leaves out its end, so this covers 0 to 3.
INSTANTIATE_TEST_SUITE_P(Intelligence, LowIntelligence, ::testing::Range(0, 4));

TEST(ComputerTurn, AnEliminationBonusIsPlacedAndTheAttacksGoOn)
{
    // 2 is player 2's last territory; player 3 keeps the game going.
    auto g = makeGame({4});
    setPlayers(*g, {Balanced, Aggressive, Defensive});
    setComputer(*g, 1, Balanced, 8);
    testing::setBoard(*g, {{1, 10}, {2, 1}, {1, 1}, {3, 40}});
    testing::linkChain(*g);
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->state.bonusMultiplier = 1;
    g->state.gamePhase = GamePhase::Attack;
    g->display.stepIntervalMs = 100;
    RecordingUi ui;

    // One step both captures 2 and eliminates player 2, which leads back to placing armies in the
    // middle of the attacks.
    gameStep(*g, ui, 0);
    ASSERT_EQ(g->territories[2].owner, 1);
    ASSERT_EQ(g->state.gamePhase, GamePhase::ArmiesComputed);
    EXPECT_EQ(g->state.armiesToPlace, 5);
    int before = 0;
    // These three territories are all of player 1's land; 4 belongs to player 3.
    for (int t = 1; t <= 3; ++t) before += g->territories[t].armies;

    for (int i = 0; i < 10 && g->state.gamePhase != GamePhase::Attack; ++i) gameStep(*g, ui, 0);
    EXPECT_EQ(g->state.gamePhase, GamePhase::Attack);
    EXPECT_EQ(g->state.currentPlayer, 1);
    int after = 0;
    for (int t = 1; t <= 3; ++t) after += g->territories[t].armies;
    // The loop stops as soon as the Attack phase returns, before another battle can cost armies,
    // so the sum grows by exactly the bonus.
    EXPECT_EQ(after, before + 5);
}

TEST(ComputerTurn, DislikingHumansChangesNoDecision)
{
    // Both runs start from the same seed and board, so dislikes is the only difference between
    // them.
    auto play = [](int dislikes) {
        auto g = makeGame({3, 3}, 9);
        setPlayers(*g, {Balanced, Human, Defensive});
        setComputer(*g, 1, Balanced, 9, PrefersHumanPlayers);
        g->playerRecords[1].dislikesHumans = dislikes;
        testing::setBoard(*g, {{1, 9}, {2, 3}, {3, 2}, {1, 6}, {2, 2}, {3, 4}});
        testing::linkChain(*g);
        testing::link(*g, 1, 5);
        g->state.gamePhase = GamePhase::TurnStart;
        g->display.stepIntervalMs = 100;
        RecordingUi ui;
        for (int i = 0; i < 40 && g->state.currentPlayer == 1; ++i) gameStep(*g, ui, 0);
        // The generator state reveals a differing number of draws, and the recorded calls reveal a
        // differing action.
        return std::make_pair(g->rng.state, ui.calls);
    };
    EXPECT_EQ(play(0), play(1));
}

}  // namespace
}  // namespace orv
