/*
 * Pins down how many free moves a turn grants and how a person's free move shifts armies.
 * grantFreeMoves writes the allowance into the game state from the rule mode, the current player
 * and the capture flag. humanFreeMove reads donor and recipient from that same state, asks the UI
 * for a count when there is a choice, and hands the move back if nothing was moved.
 */
#include <gtest/gtest.h>

#include "rules/free_moves.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;

struct GrantCase {
    int mode, kind, intelligence, captured, expected;
};
class GrantFreeMoves : public ::testing::TestWithParam<GrantCase> {};

TEST_P(GrantFreeMoves, AllowanceByModePlayerAndCapture)
{
    const GrantCase& c = GetParam();
    auto g = makeGame({2});
    g->playerRecords[1].kind = c.kind;
    g->playerRecords[1].intelligence = c.intelligence;
    g->settings.rules.freeMoveMode = c.mode;
    g->flags.capturedThisTurn = c.captured;
    // No row expects 77, so a row expecting 0 passes because the grant wrote it, not because the
    // field started there.
    g->state.freeMovesLeft = 77;
    grantFreeMoves(*g);
    EXPECT_EQ(g->state.freeMovesLeft, c.expected);
}

// Unlimited means 9999 for a person but 20 for a computer. The IfCaptured modes give 0 without a
// capture, and the mode values 10 and 14 fall back to one move.
INSTANTIATE_TEST_SUITE_P(
    Table, GrantFreeMoves,
    ::testing::Values(
        GrantCase{FreeMovesNone, Human, 8, 1, 0}, GrantCase{FreeMovesOne, Human, 8, 0, 1},
        GrantCase{FreeMovesTwo, Human, 8, 0, 2}, GrantCase{FreeMovesUnlimited, Human, 8, 0, 9999},
        GrantCase{FreeMovesUnlimited, Balanced, 8, 0, 20}, GrantCase{FreeMovesOneIfCaptured, Human, 8, 0, 0},
        GrantCase{FreeMovesOneIfCaptured, Human, 8, 1, 1}, GrantCase{FreeMovesTwoIfCaptured, Human, 8, 1, 2},
        GrantCase{FreeMovesUnlimitedIfCaptured, Aggressive, 8, 1, 20},
        GrantCase{FreeMovesUnlimitedIfCaptured, Human, 8, 0, 0},
        GrantCase{FreeMovesTwo, Defensive, 3, 1, 0},  // weak computers never move
        GrantCase{FreeMovesTwo, Human, 0, 0, 2},      // intelligence binds computers only
        GrantCase{10, Human, 8, 0, 1}, GrantCase{14, Balanced, 8, 0, 1}));

TEST(GrantFreeMoves, DeadPlayerGetsNone)
{
    auto g = makeGame({2});
    g->playerRecords[1].status = StatusDead;
    grantFreeMoves(*g);
    EXPECT_EQ(g->state.freeMovesLeft, 0);
}

TEST(GrantFreeMoves, MultiMoveModesForgetTheComputersLastMove)
{
    for (int mode : {1, 2, 3, 4, 5, 6}) {
        auto g = makeGame({2});
        // With a capture on record, the modes that depend on one grant moves as well.
        g->flags.capturedThisTurn = 1;
        g->settings.rules.freeMoveMode = mode;
        g->computer.lastFreeMoveFrom = 3;
        g->computer.lastFreeMoveTo = 4;
        grantFreeMoves(*g);
        // Modes 1 and 4 leave the remembered move alone; the other four clear both ends to 0.
        const bool kept = mode == 1 || mode == 4;
        EXPECT_EQ(g->computer.lastFreeMoveFrom, kept ? 3 : 0) << mode;
        EXPECT_EQ(g->computer.lastFreeMoveTo, kept ? 4 : 0) << mode;
    }
}

TEST(HumanFreeMove, DonorWithTwoGivesOneWithoutABox)
{
    auto g = makeGame({2});
    testing::setBoard(*g, {{1, 2}, {1, 1}});
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    RecordingUi ui;
    humanFreeMove(*g, ui);
    EXPECT_EQ(g->territories[1].armies, 1);
    EXPECT_EQ(g->territories[2].armies, 2);
    EXPECT_EQ(ui.count("askArmyCount"), 0);
}

TEST(HumanFreeMove, BoxChoosesTheCountAndZeroGivesTheMoveBack)
{
    auto g = makeGame({2});
    testing::setBoard(*g, {{1, 6}, {1, 1}});
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    g->state.freeMovesLeft = 1;
    RecordingUi ui;
    ui.armyCounts = {0, 3};
    humanFreeMove(*g, ui);
    // One army has to stay behind, so a donor with 6 offers 0 to 5.
    EXPECT_EQ(ui.first("askArmyCount")->args, (std::vector<int>{0, 5}));
    EXPECT_EQ(g->state.markedTerritory, 1);
    EXPECT_EQ(g->territories[1].armies, 6);
    EXPECT_EQ(g->state.freeMovesLeft, 2);
    humanFreeMove(*g, ui);
    EXPECT_EQ(g->territories[1].armies, 3);
    EXPECT_EQ(g->territories[2].armies, 4);
    EXPECT_EQ(g->state.armiesToPlace, 2);
    // Still 2 after three armies moved: humanFreeMove gives back a move that came to nothing but
    // does not charge for a real one, so the count has to be reduced elsewhere.
    EXPECT_EQ(g->state.freeMovesLeft, 2);
}

TEST(HumanFreeMove, SelectionFromADamagedFileMovesNothing)
{
    auto g = makeGame({2});
    testing::setBoard(*g, {{1, 6}, {2, 1}});
    RecordingUi ui;
    // No donor, an enemy recipient, a donor that is its own recipient, and a number beyond the
    // two-territory map.
    for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {1, 1}, {1, 300}}) {
        g->state.fromTerritory = from;
        g->state.toTerritory = to;
        g->state.freeMovesLeft = 0;
        humanFreeMove(*g, ui);
        EXPECT_EQ(g->territories[1].armies, 6);
        EXPECT_EQ(g->state.freeMovesLeft, 1);
    }
}

}  // namespace
}  // namespace orv
