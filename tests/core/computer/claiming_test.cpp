/*
 * Checks which territory a computer player claims and how many random numbers the choice uses.
 * Several tests copy the game's generator before the call, make the expected draws on the copy in
 * the same order and compare the two states afterwards, so an extra or missing draw fails even
 * when the territory is right.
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

std::unique_ptr<Game> claimingGame(std::initializer_list<int> sizes, uint32_t seed = 1)
{
    auto g = makeGame(sizes, seed);
    g->state.gamePhase = GamePhase::Claiming;
    g->state.currentPlayer = 2;  // slot 1 is the one human of the defaults
    return g;
}

TEST(Claiming, FirstClaimTakesARandomTerritoryOfARandomContinent)
{
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        auto g = claimingGame({3, 3, 2}, seed);
        RecordingUi ui;
        // This is a copy, so drawing from it does not disturb the game. The continent must be
        // drawn before the offset.
        Rng expected = g->rng;
        const int c = expected.rand() % 3 + 1;
        const int offset = expected.rand() % g->continents[c].memberCount;

        EXPECT_EQ(computerClaimTerritory(*g, ui), g->continents[c].firstTerritory + offset);
        EXPECT_EQ(g->rng.state, expected.state) << "two draws, seed " << seed;
        EXPECT_TRUE(ui.calls.empty());
    }
}

TEST(Claiming, AHumanWithHalfAContinentMakesItContested)
{
    auto g = claimingGame({4, 4});
    g->territories[5].owner = 1;
    g->territories[6].owner = 1;
    RecordingUi ui;
    Rng expected = g->rng;
    const int offset = expected.rand() % 4;
    // Offsets 0, 1 and 2 point at 5, 6 and 7, and the search walks past the taken ones to 7;
    // offset 3 gives 8.
    const int firstFree = offset <= 2 ? 7 : 5 + offset;  // 5 and 6 are taken

    EXPECT_EQ(computerClaimTerritory(*g, ui), firstFree);
    EXPECT_EQ(g->rng.state, expected.state) << "no continent draw when one is contested";
    // The first entry is the count, 2 territories, and the second its percentage of the 4.
    EXPECT_EQ(g->continents[2].claimShare[0], 2);
    EXPECT_EQ(g->continents[2].claimShare[1], 50);
}

TEST(Claiming, FourActiveHumansContestTheLowestContinentWithLandLeft)
{
    auto g = claimingGame({2, 3, 3});
    for (int p = 1; p <= 4; ++p) g->playerRecords[p].kind = Human;
    testing::setComputer(*g, 5, Balanced, 8);
    g->state.currentPlayer = 5;
    // Continent 1 is now full, which makes 3 to 5 the lowest continent with land left.
    g->territories[1].owner = 2;
    g->territories[2].owner = 3;
    RecordingUi ui;
    const int t = computerClaimTerritory(*g, ui);
    EXPECT_GE(t, 3);
    EXPECT_LE(t, 5);
}

TEST(Claiming, TakesAnUnownedNeighbourOfItsOwnLandInTheChosenContinent)
{
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        auto g = claimingGame({4, 4}, seed);
        g->territories[2].owner = 2;
        // 6 is linked first and 1 is free too, yet 3 is expected for each of the ten seeds.
        link(*g, 2, 6);  // another continent: not taken
        link(*g, 2, 3);
        link(*g, 1, 2);
        RecordingUi ui;
        EXPECT_EQ(computerClaimTerritory(*g, ui), 3) << "seed " << seed;
    }
}

TEST(Claiming, AStartContinentWithoutLandLeftFallsBackToAnyUnownedTerritory)
{
    // Seed 3 draws continent 1, which is full; no other continent beats its share.
    auto g = claimingGame({2, 2}, 3);
    g->territories[1].owner = 3;
    g->territories[2].owner = 3;
    RecordingUi ui;
    Rng expected = g->rng;
    // Stops the test if the seed no longer leads to the full continent.
    ASSERT_EQ(expected.rand() % 2 + 1, 1);
    expected.rand();  // offset inside continent 1
    expected.rand();  // start of the search next to own land (none)
    const int start = expected.rand() % 4;
    const int t = computerClaimTerritory(*g, ui);
    // Starts 0 and 1 land on the taken 1 and 2 and move on to 3; start 2 gives 3 and start 3 gives
    // 4.
    EXPECT_EQ(t, start + 1 <= 2 || start + 1 > 4 ? 3 : start + 1);
    EXPECT_EQ(g->rng.state, expected.state);
}

TEST(Claiming, NothingLeftGivesZero)
{
    auto g = claimingGame({2, 2});
    for (int t = 1; t <= 4; ++t) g->territories[t].owner = 1 + t % 2;
    RecordingUi ui;
    // Territories count from 1, so 0 is free to mean that none was found.
    EXPECT_EQ(computerClaimTerritory(*g, ui), 0);
}

}  // namespace
}  // namespace orv
