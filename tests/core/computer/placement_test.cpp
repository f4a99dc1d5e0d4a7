/*
 * Runs computerPlaceArmies on small hand-made boards and checks where player 1's armies end up.
 * The tests read three results together: the armies on the territories, state.armiesToPlace, which
 * keeps what found no room, and placedThisTurn, which holds a plan or a mark and can differ from
 * the number of armies that landed. Two builders supply most of the boards, and some tests
 * overwrite single army counts before the call. The total over the board shows that no army is
 * lost or invented on the way.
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

int totalArmies(const Game& g)
{
    int sum = 0;
    for (int t = 1; t <= g.territoryCount; ++t) sum += g.territories[t].armies;
    return sum;
}

// Player 1 holds continent 1 (1, 2, 3) whole; its borders 1 and 3 face
// player 2's continent 2 (4, 5, 6) with 4 and 5 armies.
std::unique_ptr<Game> wholeContinentGame(int armiesToPlace)
{
    auto g = makeGame({3, 3});
    setPlayers(*g, {Balanced, Aggressive});
    setComputer(*g, 1, Balanced, 8);
    // With BonusNone, findEliminationTarget returns 0 without a search, so a chance to eliminate
    // player 2 cannot steer the placement on this board.
    g->settings.rules.bonusArmiesMode = BonusNone;
    g->state.gamePhase = GamePhase::ArmiesComputed;
    g->state.armiesToPlace = armiesToPlace;
    testing::setBoard(*g, {{1, 2}, {1, 1}, {1, 1}, {2, 4}, {2, 5}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 2, 3);
    link(*g, 1, 4);
    link(*g, 3, 5);
    link(*g, 4, 5);
    link(*g, 5, 6);
    return g;
}

TEST(Placement, WholeContinentBordersAreRaisedBeforeAnythingElse)
{
    auto g = wholeContinentGame(20);
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    // Each border needs its neighbour's armies + 2 (continent of fewer than 4)
    // + 3 (intelligence above 7): 9 against 4 and 10 against 5.
    EXPECT_GE(g->territories[1].armies, 9);
    EXPECT_GE(g->territories[3].armies, 10);
    // The two plans take 9 - 2 = 7 and 10 - 1 = 9 of the 20 armies. The other 4 may land on either
    // border, so the checks above are lower bounds, but the inner territory 2 must get none.
    EXPECT_EQ(g->territories[2].armies, 1);
    EXPECT_EQ(g->state.armiesToPlace, 0);
    EXPECT_EQ(totalArmies(*g), 14 + 20);
    EXPECT_TRUE(ui.calls.empty());
}

TEST(Placement, NothingToPlaceStillMarksThePlans)
{
    auto g = wholeContinentGame(0);
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    // The first plan is cut to nothing and ends the placement; the second
    // stays as a mark.
    EXPECT_EQ(g->territories[1].placedThisTurn, 0);
    // Territory 3 wants 5 + 2 + 3 = 10 and has 1, so its plan of 9 remains although no army
    // arrives.
    EXPECT_EQ(g->territories[3].placedThisTurn, 9);
    EXPECT_EQ(totalArmies(*g), 14);
    EXPECT_EQ(g->state.armiesToPlace, 0);
}

TEST(Placement, AboveTheCapTheBorderDropsToItAndTheExcessIsPlacedElsewhere)
{
    auto g = wholeContinentGame(3);
    g->territories[1].armies = 20;  // strong enough: a plan of 1 or 2
    g->territories[3].armies = 1005;
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    EXPECT_EQ(g->territories[3].armies, 999);
    EXPECT_LT(g->territories[3].placedThisTurn, 0);
    EXPECT_EQ(g->state.armiesToPlace, 0);
    // The 14 of the builder with 2 replaced by 20 and 1 by 1005, plus the 3 to place, make 1039.
    // Territory 3 gives up 1005 - 999 = 6, and those must turn up on other territories.
    EXPECT_EQ(totalArmies(*g), 14 - 2 + 20 - 1 + 1005 + 3);
    for (int t = 1; t <= g->territoryCount; ++t) EXPECT_LE(g->territories[t].armies, 999) << t;
}

TEST(Placement, EveryOwnTerritoryAtTheCapLeavesTheRest)
{
    auto g = wholeContinentGame(7);
    for (int t = 1; t <= 3; ++t) g->territories[t].armies = 999;
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    // With no room anywhere the call has to return with all 7 still waiting, so a caller cannot
    // count on armiesToPlace being 0 afterwards.
    EXPECT_EQ(g->state.armiesToPlace, 7);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(g->territories[t].armies, 999);
}

// Player 1's 2 borders 3; 1 lies behind 2.
std::unique_ptr<Game> oneFrontGame(int intelligence)
{
    auto g = makeGame({3, 3});
    setPlayers(*g, {Balanced, Aggressive});
    setComputer(*g, 1, Balanced, intelligence, PrefersWeakPlayers);
    g->state.gamePhase = GamePhase::ArmiesComputed;
    g->state.armiesToPlace = 10;
    // Territory 2 has room for 999 - 995 = 4 armies, fewer than the 10 to place, so filling the
    // front cannot use them all.
    testing::setBoard(*g, {{1, 1}, {1, 995}, {2, 1}, {2, 1}, {2, 1}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 2, 3);
    link(*g, 3, 4);
    link(*g, 4, 5);
    link(*g, 5, 6);
    return g;
}

TEST(Placement, IntelligenceFourFillsTheFirstSourceToTheCapThenTheRestGoesBehind)
{
    auto g = oneFrontGame(4);
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    EXPECT_EQ(g->territories[2].armies, 999);
    EXPECT_EQ(g->territories[2].placedThisTurn, 4 + 1);
    EXPECT_EQ(g->territories[1].armies, 1 + 6);
    // The mark is 1 although 6 armies landed here: placedThisTurn does not count armies that are
    // put down as the rest.
    EXPECT_EQ(g->territories[1].placedThisTurn, 1);
    EXPECT_EQ(g->state.armiesToPlace, 0);
}

TEST(Placement, WithNoPairEverythingGoesToTheFirstTerritoryWithRoom)
{
    auto g = makeGame({3});
    setPlayers(*g, {Balanced, Aggressive});
    g->settings.rules.teamPlay = 1;
    // Player 1's one foreign neighbour is now a teammate and no target, which leaves the list of
    // pairs empty.
    g->playerRecords[2].team = g->playerRecords[1].team;
    testing::setBoard(*g, {{1, 999}, {1, 2}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 2, 3);
    g->state.gamePhase = GamePhase::ArmiesComputed;
    g->state.armiesToPlace = 7;
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    EXPECT_EQ(g->state.candidatePairCount, 0);
    EXPECT_EQ(g->territories[2].armies, 9);
    EXPECT_EQ(g->territories[2].placedThisTurn, 1);
    EXPECT_EQ(g->state.armiesToPlace, 0);
}

TEST(Placement, TheLastEliminationSourceKeepsItsPlanAsAMarkOnly)
{
    // Player 2 holds 4 and 5, both reachable: 4 from 1 and 5 from 2.
    auto g = makeGame({6});
    setPlayers(*g, {Balanced, Aggressive, Defensive});
    g->state.gamePhase = GamePhase::ArmiesComputed;
    g->state.armiesToPlace = 3;
    testing::setBoard(*g, {{1, 3}, {1, 2}, {1, 5}, {2, 2}, {2, 4}, {3, 1}});
    link(*g, 1, 4);
    link(*g, 2, 5);
    link(*g, 3, 6);
    link(*g, 4, 5);
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    EXPECT_EQ(g->territories[2].armies, 2);
    // The plan stays readable in placedThisTurn, but all 3 armies went to territory 1.
    EXPECT_EQ(g->territories[2].placedThisTurn, 7) << "5 - (2 - 4)";
    EXPECT_EQ(g->territories[1].armies, 6);
    EXPECT_EQ(g->state.armiesToPlace, 0);
}

class NoIntelligence : public ::testing::TestWithParam<int> {};

TEST_P(NoIntelligence, PlacesWithoutDrawingForItsPreference)
{
    auto g = oneFrontGame(0);
    g->playerRecords[1].favorsAttacking = GetParam();
    // Lowered from 995 so that all 10 armies fit on the front: 3 + 10 = 13.
    g->territories[2].armies = 3;
    const uint32_t before = g->rng.state;
    RecordingUi ui;
    computerPlaceArmies(*g, ui);
    EXPECT_EQ(g->rng.state, before);
    EXPECT_EQ(g->territories[2].armies, 13);
    EXPECT_EQ(g->state.armiesToPlace, 0);
}

// Range leaves out its upper end, so the preferences run from 0 to 5.
INSTANTIATE_TEST_SUITE_P(EveryPreference, NoIntelligence, ::testing::Range(0, 6));

}  // namespace
}  // namespace orv
