/*
 * Tests the computer player's free move, which shifts armies from land away from the enemy toward
 * the front. Boards are small and owners, armies and links are set by hand, so the source and the
 * destination can be worked out on paper. A test calls computerFreeMove directly and looks at
 * whether it moved, how many armies arrived and which pair of territories was recorded.
 */
#include <gtest/gtest.h>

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

std::unique_ptr<Game> freeMoveGame(std::initializer_list<int> sizes, int kind)
{
    auto g = makeGame(sizes);
    setPlayers(*g, {kind, Aggressive});
    setComputer(*g, 1, kind, 8);
    g->state.gamePhase = GamePhase::FreeMove;
    return g;
}

TEST(FreeMove, NoneWhenEveryTerritoryBordersAnEnemy)
{
    auto g = freeMoveGame({3}, Aggressive);
    // Both of player 1's territories touch 2, so no armies stand idle behind the front.
    testing::setBoard(*g, {{1, 9}, {2, 1}, {1, 9}});
    testing::linkChain(*g);
    RecordingUi ui;
    EXPECT_FALSE(computerFreeMove(*g, ui));
}

// A line 1..10 of own land ending in an enemy: from 2 the enemy is 8 steps away.
class FarFromTheFront : public ::testing::TestWithParam<int> {};

// With 5 armies on 1, four join the one on 2 and make 5 there; with 4 armies nothing moves.
TEST_P(FarFromTheFront, FallsBackToTheFirstNeighbourOnlyWithFiveArmies)
{
    const int armies = GetParam();
    auto g = freeMoveGame({10}, Aggressive);
    for (int t = 1; t <= 9; ++t) g->territories[t].owner = 1, g->territories[t].armies = 1;
    g->territories[10].owner = 2;
    g->territories[10].armies = 1;
    g->territories[1].armies = armies;
    testing::linkChain(*g);
    RecordingUi ui;
    const bool moved = computerFreeMove(*g, ui);
    if (armies > 4) {
        EXPECT_TRUE(moved);
        EXPECT_EQ(g->territories[1].armies, 1);
        EXPECT_EQ(g->territories[2].armies, armies);
    } else {
        EXPECT_FALSE(moved);
        EXPECT_EQ(g->territories[1].armies, armies);
    }
}

INSTANTIATE_TEST_SUITE_P(Armies, FarFromTheFront, ::testing::Values(4, 5));

TEST(FreeMove, NeverMovesStraightBack)
{
    auto g = freeMoveGame({10}, Aggressive);
    for (int t = 1; t <= 9; ++t) g->territories[t].owner = 1, g->territories[t].armies = 1;
    g->territories[10].owner = 2;
    // Six armies clear the minimum of five, so the first move is certain to happen.
    g->territories[1].armies = 6;
    testing::linkChain(*g);
    RecordingUi ui;
    ASSERT_TRUE(computerFreeMove(*g, ui));
    ASSERT_EQ(g->territories[2].armies, 6);
    // 2 is now the strongest back territory and its first neighbour is 1.
    EXPECT_FALSE(computerFreeMove(*g, ui));
    EXPECT_EQ(g->territories[2].armies, 6);
    // The refused call leaves the record of the first move in place.
    EXPECT_EQ(g->computer.lastFreeMoveFrom, 1);
    EXPECT_EQ(g->computer.lastFreeMoveTo, 2);
}

// Source 1 in continent 1 (1, 2, 3); 2 leads to the enemy 5 in two steps,
// 4 across the border touches it directly.
struct BorderCase {
    // moved counts the armies sent, not those that end up on the destination.
    const char* name;
    int kind;
    int blockade;
    int destination;
    int moved;
};

class BorderChoice : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BorderChoice, ChoosesTheNearestFrontItMayReach)
{
    const auto& c = GetParam();
    auto g = freeMoveGame({3, 2}, c.kind);
    // 10 armies on 1 are the only ones worth moving; the single army on each other own territory
    // explains the 1 + in the expectation.
    testing::setBoard(*g, {{1, 10}, {1, 1}, {1, 1}, {1, 1}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 1, 4);
    link(*g, 2, 3);
    // 3 borders the enemy as well, which makes 2 a useful way to the front without leaving the
    // continent.
    link(*g, 3, 5);
    link(*g, 4, 5);
    g->state.blockadeActive = c.blockade;
    RecordingUi ui;
    ASSERT_TRUE(computerFreeMove(*g, ui));
    EXPECT_EQ(g->state.fromTerritory, 1);
    EXPECT_EQ(g->state.toTerritory, c.destination);
    EXPECT_EQ(g->territories[c.destination].armies, 1 + c.moved);
    // The arguments are the source and then the destination.
    EXPECT_EQ(ui.argsOf("flashTerritoryAndPause"), (std::vector<int>{1, c.destination}));
}

// Sending 9 leaves one army behind, while the Defensive player sends 8 and keeps two. Only the
// Aggressive player without a blockade goes to 4, which lies in the other continent.
INSTANTIATE_TEST_SUITE_P(Cases, BorderChoice,
                         ::testing::Values(BorderCase{"AggressiveCrossesToTheEnemyNextDoor", Aggressive, 0, 4,
                                                      9},
                                           BorderCase{"DefensiveStaysInItsContinent", Defensive, 0, 2, 8},
                                           BorderCase{"BlockadeKeepsToTheContinent", Aggressive, 1, 2, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
