/*
 * Checks the model operations that work on a whole Game: reading neighbour lists, recounting what
 * the players hold, finding the sole owners of continents and copying the start position. The
 * tests build a small board with gameWithTerritories, set the owners, armies or phase that matter,
 * run an operation and look at what it left in the Game. Territories, continents and player slots
 * count from 1; a 0 ends a neighbour list or means that no one owns a continent alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/defaults.h"
#include "model/model_ops.h"

namespace orv {
namespace {

// The one continent spans territories 1 to count, stated twice: by its first id and length and by
// the continent field of each member. A test that regroups the board has to change both.
std::unique_ptr<Game> gameWithTerritories(int count)
{
    auto g = std::make_unique<Game>();
    applyDefaultPlayersAndSettings(*g);
    g->territoryCount = count;
    g->continentCount = 1;
    g->continents[1].firstTerritory = 1;
    g->continents[1].memberCount = count;
    for (int t = 1; t <= count; ++t) g->territories[t].continent = 1;
    return g;
}

TEST(Adjacency, AFullListOfSixteenHasNoTerminatorAndIsReadToTheEnd)
{
    auto g = gameWithTerritories(20);
    for (int i = 0; i < 16; ++i) g->territories[1].neighbours[i] = i + 2;  // 2..17
    // The next record's field must not be taken for a seventeenth entry.
    g->territories[1].labelX = 18;
    EXPECT_TRUE(isAdjacent(*g, 1, 17));
    EXPECT_FALSE(isAdjacent(*g, 1, 18));

    g->state.currentPlayer = 1;
    // The even ids 2, 4 and on to 16 are foreign to current player 1, which makes eight; the odd
    // ones are its own.
    for (int t = 2; t <= 17; ++t) g->territories[t].owner = t % 2 ? 1 : 2;
    EXPECT_EQ(enemyNeighbourCount(*g, 1), 8);
}

TEST(Adjacency, ListEndsAtFirstZero)
{
    auto g = gameWithTerritories(5);
    g->territories[1].neighbours = {2, 0, 3};
    EXPECT_TRUE(isAdjacent(*g, 1, 2));
    EXPECT_FALSE(isAdjacent(*g, 1, 3));
}

TEST(Adjacency, EntriesThatAreNoTerritoryEndTheList)
{
    auto g = gameWithTerritories(5);
    // With five territories, 6 is out of range and stops the read just as a 0 would, so the valid
    // 3 behind it is not seen.
    g->territories[1].neighbours = {2, 6, 3};
    EXPECT_FALSE(isAdjacent(*g, 1, 3));
    g->territories[1].neighbours = {2, -4, 3};
    EXPECT_EQ(neighboursOf(*g, 1).size(), 1u);
    EXPECT_TRUE(neighboursOf(*g, 0).empty());
    EXPECT_TRUE(neighboursOf(*g, 6).empty());
}

TEST(Adjacency, EnemyNeighbourCountOfANonTerritoryIsZero)
{
    auto g = gameWithTerritories(3);
    // Record 0 gets a filled list, so the zero has to come from the id being refused and not from
    // an empty list.
    g->territories[0].neighbours = {1, 2, 3};
    EXPECT_EQ(enemyNeighbourCount(*g, 0), 0);
    EXPECT_EQ(enemyNeighbourCount(*g, 4), 0);
}

struct RecountFixture : ::testing::Test {
    std::unique_ptr<Game> g = gameWithTerritories(6);
    // Fills territories from 1 upwards in list order, without a bounds check; the lists hold six
    // pairs to match the board.
    void own(std::initializer_list<std::pair<int, int>> ownerArmies)
    {
        int t = 1;
        for (auto [owner, armies] : ownerArmies) {
            g->territories[t].owner = owner;
            g->territories[t].armies = armies;
            ++t;
        }
    }
};

TEST_F(RecountFixture, CountsTerritoriesAndArmiesPerOwner)
{
    own({{1, 3}, {1, 2}, {2, 7}, {3, 1}, {4, 1}, {4, 1}});
    g->state.gamePhase = GamePhase::TurnStart;
    recountPlayers(*g);
    EXPECT_EQ(g->playerRecords[1].ownedTerritories, 2);
    EXPECT_EQ(g->playerRecords[1].ownedArmies, 5);
    EXPECT_EQ(g->playerRecords[2].ownedArmies, 7);
    EXPECT_EQ(g->leaderByTerritories(), 1);  // tie with slot 4 keeps the lower slot
    EXPECT_EQ(g->leaderByArmies(), 2);
    EXPECT_EQ(g->state.weakestPlayer, 2);  // first of the players holding one territory
}

TEST_F(RecountFixture, LeaderSearchStartsAtSlotOneEvenWhenItIsNotPlaying)
{
    g->playerRecords[1].status = StatusInactive;
    own({{2, 1}, {2, 1}, {3, 1}, {3, 1}, {4, 1}, {4, 1}});
    g->state.gamePhase = GamePhase::TurnStart;
    recountPlayers(*g);
    EXPECT_EQ(g->leaderByTerritories(), 2);  // slot 1 holds nothing, slot 2 has more

    own({{1, 9}, {1, 9}, {1, 9}, {3, 1}, {4, 1}, {4, 1}});
    recountPlayers(*g);
    // Slot 1 is inactive but the search starts there, and nobody has more.
    EXPECT_EQ(g->leaderByTerritories(), 1);
    EXPECT_EQ(g->leaderByArmies(), 1);
    EXPECT_EQ(g->state.weakestPlayer, 2);  // active, with 0 territories
}

TEST_F(RecountFixture, MarksPlayersWithoutTerritoryDeadOnlyOnceRoundsBegan)
{
    own({{1, 1}, {1, 1}, {1, 1}, {3, 1}, {4, 1}, {4, 1}});
    // Player 2 holds nothing in both passes, so the phase alone decides whether it dies.
    g->state.gamePhase = GamePhase::Claiming;
    recountPlayers(*g);
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);

    g->state.gamePhase = GamePhase::RoundStart;
    recountPlayers(*g);
    EXPECT_EQ(g->playerRecords[2].status, StatusDead);
    // Still counted as the weakest in the pass that eliminated it.
    EXPECT_EQ(g->state.weakestPlayer, 2);
}

TEST_F(RecountFixture, LeavesWeakestUnchangedWhenNobodyIsActive)
{
    for (int p = 1; p <= kPlayerSlots; ++p) g->playerRecords[p].status = StatusDead;
    g->state.weakestPlayer = 5;
    recountPlayers(*g);
    EXPECT_EQ(g->state.weakestPlayer, 5);
}

TEST(SoleOwners, AContinentHasASoleOwnerOnlyWhenEveryTerritoryAgrees)
{
    auto g = gameWithTerritories(5);
    g->continentCount = 2;
    g->continents[1] = Continent{.firstTerritory = 1, .memberCount = 3};
    g->continents[2] = Continent{.firstTerritory = 4, .memberCount = 2};
    for (int t = 1; t <= 5; ++t) g->territories[t].continent = t <= 3 ? 1 : 2;
    // The leading 0 is filler that lets territory ids index the array. Territories 4 and 5 go to
    // players 3 and 1, so continent 2 has no single owner.
    const int owners[] = {0, 2, 2, 2, 3, 1};
    for (int t = 1; t <= 5; ++t) g->territories[t].owner = owners[t];
    computeSoleOwners(*g);
    EXPECT_EQ(g->continents[1].soleOwner, 2);
    EXPECT_EQ(g->continents[2].soleOwner, 0);
}

TEST(StartSnapshot, CopiesOwnersAndArmies)
{
    auto g = gameWithTerritories(3);
    g->territories[2] = Territory{.owner = 4, .armies = 12};
    snapshotStartPosition(*g);
    EXPECT_EQ(g->startSnapshot[2].owner, 4);
    EXPECT_EQ(g->startSnapshot[2].armies, 12);
}

}  // namespace
}  // namespace orv
