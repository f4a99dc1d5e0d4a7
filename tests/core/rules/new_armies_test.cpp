/*
 * Checks how many armies a player receives and how they are put on the board. computeNewArmies
 * divides the territories held, adds the bonus of whole continents, shares the sum within a team
 * and applies the limits. placeArmiesOn works on markedTerritory and armiesToPlace, asks for a
 * number through the recording UI and moves that many armies. The tests write owners, teams and
 * rules straight into a small generated game before each call.
 */
#include <gtest/gtest.h>

#include "rules/new_armies.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;

struct NewArmiesCase {
    // Used as the test's name, so it must be unique and may not contain spaces.
    const char* name;
    int ownedInFirst;    // territories of continent 1 (size 5, bonus 5) player 1 owns
    int ownedElsewhere;  // further territories player 1 owns in continent 2 (size 15)
    int minNew, maxNew, perArmy;
    int expected;
};

// Only the parameterised test uses this class. The plain TESTs below share its name but run
// without it.
class NewArmies : public ::testing::TestWithParam<NewArmiesCase> {};

TEST_P(NewArmies, CountsTerritoriesAndWholeContinents)
{
    const NewArmiesCase& c = GetParam();
    auto g = makeGame({5, 15});
    // Everything goes to player 2 first, so player 1 holds exactly what the case gives it.
    for (int t = 1; t <= 20; ++t) g->territories[t].owner = 2;
    for (int t = 1; t <= c.ownedInFirst; ++t) g->territories[t].owner = 1;
    // Continent 2 covers 6 to 20. The cases take at most 10 of its 15 territories, so its bonus
    // never enters the sum.
    for (int t = 6; t < 6 + c.ownedElsewhere; ++t) g->territories[t].owner = 1;
    g->settings.rules.minNewArmies = c.minNew;
    g->settings.rules.maxNewArmies = c.maxNew;
    g->settings.rules.territoriesPerArmy = c.perArmy;
    EXPECT_EQ(computeNewArmies(*g, 1), c.expected);
}

// The limits act on the finished sum: 5 + 14 / 3 = 9 is cut to 6 by the maximum, and 4 / 3 = 1 is
// raised to 2 by the minimum. A divisor of 0 is taken as 1, which gives 5 + 5 / 1 = 10.
INSTANTIATE_TEST_SUITE_P(Examples, NewArmies,
                         ::testing::Values(
                             // 14 territories and one whole continent worth 5: 5 + 14 / 3.
                             NewArmiesCase{"WholeContinentAndTerritories", 5, 9, 2, 9999, 3, 9},
                             NewArmiesCase{"FourTerritoriesRaisedToMinimum", 4, 0, 2, 9999, 3, 2},
                             NewArmiesCase{"TwoTerritoriesGiveNothingButTheMinimum", 2, 0, 2, 9999, 3, 2},
                             NewArmiesCase{"MinimumZeroGivesZero", 2, 0, 0, 9999, 3, 0},
                             NewArmiesCase{"MaximumCapsContinentBonusToo", 5, 9, 2, 6, 3, 6},
                             NewArmiesCase{"ContinentCountsOnlyWhenWhole", 4, 10, 2, 9999, 3, 4},
                             NewArmiesCase{"ZeroTerritoriesPerArmyFromAFileCountsAsOne", 5, 0, 0, 9999, 0,
                                           10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sum is divided only after the whole team has been counted: 17 / 3 = 5. Counting the inactive
// slot 7 as a member would give 17 / 4 = 4.
TEST(NewArmies, TeamShareIsTheTeamTotalSplitAmongActiveMembers)
{
    // Three active members hold 30 territories, continents worth 7: (7 + 10) / 3.
    auto g = makeGame({3, 4, 24, 9});  // territory 31 keeps continent 3 from the team
    g->continents[1].bonus = 3;
    g->continents[2].bonus = 4;
    g->settings.rules.teamPlay = 1;
    g->settings.rules.minNewArmies = 0;
    for (int p = 1; p <= 6; ++p) {
        g->playerRecords[p].status = StatusActive;
        g->playerRecords[p].team = p <= 3 ? 9 : p;
    }
    g->playerRecords[7].status = StatusInactive;  // same team number, not in the game
    g->playerRecords[7].team = 9;
    for (int t = 1; t <= 40; ++t) g->territories[t].owner = t <= 30 ? (t % 3) + 1 : 4;
    EXPECT_EQ(computeNewArmies(*g, 2), 5);

    // A dead member is no longer counted.
    g->playerRecords[3].status = StatusDead;
    // The dead member's territories still belong to the team's total, and only the divisor
    // shrinks: 17 / 2 = 8. Leaving out its 10 territories would also break up both continents.
    EXPECT_EQ(computeNewArmies(*g, 2), 8);
}

// Neither member holds continent 1 alone, yet the team does. Odd territories belong to player 1
// and even ones to player 2.
TEST(NewArmies, ContinentSplitBetweenTeamMembersCountsForBoth)
{
    auto g = makeGame({4, 4});
    g->settings.rules.teamPlay = 1;
    g->playerRecords[2].team = 1;
    for (int t = 1; t <= 4; ++t) g->territories[t].owner = t % 2 ? 1 : 2;
    for (int t = 5; t <= 8; ++t) g->territories[t].owner = 3;
    // (bonus 4 + 4 / 3) / 2 members
    EXPECT_EQ(computeNewArmies(*g, 1), 2);
    EXPECT_EQ(computeNewArmies(*g, 2), 2);
    // A result of 2 could also come from a minimum. With the minimum at 0 and a bonus of 10, only
    // the shared continent explains (10 + 4 / 3) / 2 = 5.
    g->settings.rules.minNewArmies = 0;
    g->continents[1].bonus = 10;
    EXPECT_EQ(computeNewArmies(*g, 1), 5);
    EXPECT_EQ(computeNewArmies(*g, 2), 5);
}

// Player 1 holds the whole continent, so each 0 comes from the check under test and not from an
// empty board. noGame is reset before territoryCount is cleared so that each condition is tested
// alone.
TEST(NewArmies, NothingWithoutAGameOrForANonPlayer)
{
    auto g = makeGame({3});
    for (int t = 1; t <= 3; ++t) g->territories[t].owner = 1;
    EXPECT_EQ(computeNewArmies(*g, 0), 0);
    EXPECT_EQ(computeNewArmies(*g, 9), 0);
    g->flags.noGame = 1;
    EXPECT_EQ(computeNewArmies(*g, 1), 0);
    g->flags.noGame = 0;
    g->territoryCount = 0;
    EXPECT_EQ(computeNewArmies(*g, 1), 0);
}

// The minimum must not hand armies to a player who is out of the game.
TEST(NewArmies, MinimumAppliesOnlyToAnActivePlayer)
{
    auto g = makeGame({3});
    g->playerRecords[5].status = StatusDead;
    EXPECT_EQ(computeNewArmies(*g, 5), 0);
}

// Traces one stock of 7: 4 go on territory 3 (1 + 4 = 5) and 3 stay, 0 changes nothing, and 50 is
// cut to the 3 left (5 + 3 = 8). Armies on the board and armies to place must always change by the
// same amount.
TEST(PlaceArmies, BoxOffersAllAndKeepsTheRest)
{
    auto g = makeGame({3});
    testing::setBoard(*g, {{1, 2}, {2, 1}, {1, 1}});
    g->state.armiesToPlace = 7;
    g->state.markedTerritory = 3;
    RecordingUi ui;
    ui.armyCounts = {4};
    placeArmiesOn(*g, ui);
    EXPECT_EQ(ui.calls.back(), (RecordingUi::Call{"askArmyCount", {0, 7}, ""}));
    EXPECT_EQ(g->territories[3].armies, 5);
    EXPECT_EQ(g->state.armiesToPlace, 3);

    ui.armyCounts = {0};
    placeArmiesOn(*g, ui);
    EXPECT_EQ(g->territories[3].armies, 5);
    EXPECT_EQ(g->state.armiesToPlace, 3);

    // An answer outside the box's range is never taken as it stands.
    ui.armyCounts = {50};
    placeArmiesOn(*g, ui);
    EXPECT_EQ(g->territories[3].armies, 8);
    EXPECT_EQ(g->state.armiesToPlace, 0);
}

TEST(PlaceArmies, ForeignTerritoryOnlyBeeps)
{
    auto g = makeGame({3});
    testing::setBoard(*g, {{1, 2}, {2, 1}, {1, 1}});
    g->state.armiesToPlace = 7;
    // An opponent's territory, no territory and a number past the end of the board are refused
    // alike, before the box is opened.
    for (int marked : {2, 0, 4}) {
        g->state.markedTerritory = marked;
        RecordingUi ui;
        placeArmiesOn(*g, ui);
        EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::Error});
        EXPECT_EQ(ui.count("askArmyCount"), 0);
        EXPECT_EQ(g->state.armiesToPlace, 7);
    }
}

}  // namespace
}  // namespace orv
