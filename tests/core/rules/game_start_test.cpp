/*
 * Covers the way from an empty map to the first turn. dealTerritories clears the last game's
 * records, hands out land unless the players claim it themselves, and sets the armies; dealRandom
 * and dealSemiRandom are the two ways of dealing tested here. startFirstRound then needs a fully
 * owned map, picks the starter and records round one together with a snapshot, which
 * restoreStartPosition uses to bring the opening back. Random draws come from the generator inside
 * the game, so equal seeds give equal deals.
 */
#include <gtest/gtest.h>

#include "model/model_ops.h"
#include "rules/game_start.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;

// Counts from 1 because territories are numbered from 1. Passing 0 for the player counts the
// unowned ones, which the claiming tests rely on.
int ownedBy(const Game& g, int p)
{
    int n = 0;
    for (int t = 1; t <= g.territoryCount; ++t) n += g.territories[t].owner == p;
    return n;
}

TEST(DealTerritories, ClearsTheLastGameAndRevivesItsDeadPlayers)
{
    auto g = makeGame({6, 6});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // From here on the record is filled with leftovers of a finished game, one for each table the
    // deal has to wipe. Without them a deal that cleared nothing would pass too.
    g->playerRecords[2].status = StatusDead;
    g->playerRecords[3].exchangesWon = 9;
    g->playerRecords[3].attacksReceived[1] = 4;
    g->playerHistory[1].armiesByRound[3] = 5;
    g->capturesByRound[7] = 2;
    g->territories[4].ownershipChanges = 3;
    g->settings.rules.bonusArmiesMode = BonusEscalating10;
    RecordingUi ui;
    ASSERT_TRUE(dealTerritories(*g, ui));
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);
    EXPECT_EQ(g->playerRecords[4].status, StatusInactive);
    EXPECT_EQ(g->playerRecords[3].exchangesWon, 0);
    EXPECT_EQ(g->playerRecords[3].attacksReceived[1], 0);
    EXPECT_EQ(g->playerHistory[1].armiesByRound[3], 0);
    EXPECT_EQ(g->capturesByRound[7], 0);
    EXPECT_EQ(g->territories[4].ownershipChanges, 0);
    EXPECT_EQ(g->state.bonusMultiplier, 2);
    EXPECT_EQ(g->state.roundNumber, 1);
    for (int t = 1; t <= 12; ++t) EXPECT_TRUE(g->territories[t].owner >= 1 && g->territories[t].owner <= 3);
    EXPECT_EQ(ownedBy(*g, 1) + ownedBy(*g, 2) + ownedBy(*g, 3), 12);
    // 12 territories dealt in turn to 3 players make exactly 4 for player 1, whatever the order of
    // the draws.
    EXPECT_EQ(ownedBy(*g, 1), 4);  // random deals take turns
}

TEST(DealTerritories, FewerThanTwoPlayersActivateTheFirstTwoSlots)
{
    auto g = makeGame({4});
    testing::setPlayers(*g, {});
    // Slot 5 is the one active player, which is too few. Slots 1 and 2 are switched on beside it,
    // and slot 5 stays in, so three players share the four territories.
    g->playerRecords[5].status = StatusActive;
    RecordingUi ui;
    ASSERT_TRUE(dealTerritories(*g, ui));
    EXPECT_EQ(g->playerRecords[1].status, StatusActive);
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);
    EXPECT_EQ(ownedBy(*g, 1) + ownedBy(*g, 2) + ownedBy(*g, 5), 4);
}

TEST(DealTerritories, ClaimingModesDealNothingButArmies)
{
    for (int mode : {SelectionEachPlayer, SelectionManual}) {
        auto g = makeGame({5});
        g->settings.start.territorySelection = mode;
        RecordingUi ui;
        ASSERT_TRUE(dealTerritories(*g, ui));
        // Owner 0 means unclaimed. Armies are handed out all the same, so the map is ready for
        // claims.
        EXPECT_EQ(ownedBy(*g, 0), 5);
        for (int t = 1; t <= 5; ++t) EXPECT_GE(g->territories[t].armies, 1);
    }
}

TEST(StartingArmies, StayWithinTheRangeAndSometimesLoseOne)
{
    auto g = makeGame({100});
    g->settings.start.minStartingArmies = 1;
    g->settings.start.maxStartingArmies = 1;
    RecordingUi ui;
    dealTerritories(*g, ui);
    // With a range of 1 to 1 the possible loss of one army must not apply, or a territory would
    // start empty.
    for (int t = 1; t <= 100; ++t) EXPECT_EQ(g->territories[t].armies, 1);

    // A 2 drawn first ends as 1 when the second draw is 0.
    g = makeGame({100}, 3);
    g->settings.start.minStartingArmies = 2;
    g->settings.start.maxStartingArmies = 2;
    dealTerritories(*g, ui);
    int ones = 0;
    for (int t = 1; t <= 100; ++t) {
        EXPECT_TRUE(g->territories[t].armies == 1 || g->territories[t].armies == 2);
        ones += g->territories[t].armies == 1;
    }
    // The wide band allows for chance but rules out a reduction that does not happen at all or
    // happens nearly every time.
    EXPECT_GT(ones, 5);
    EXPECT_LT(ones, 35);

    // A range a damaged file turned upside down draws and gives the minimum.
    g = makeGame({10});
    g->settings.start.minStartingArmies = 3;
    g->settings.start.maxStartingArmies = 1;
    dealTerritories(*g, ui);
    // The possible loss of one applies to the minimum of 3 as well, hence 3 or 2.
    for (int t = 1; t <= 10; ++t) EXPECT_TRUE(g->territories[t].armies == 3 || g->territories[t].armies == 2);
}

TEST(SemiRandom, RunsOfThreeThenSinglesFromARandomPlayer)
{
    auto g = makeGame({12});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    g->state.currentPlayer = 1;
    dealSemiRandom(*g);
    // One pass of runs of three: every player holds three consecutive
    // territories (cyclically) plus one single.
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(ownedBy(*g, p), 4) << p;
    int runs = 0;
    for (int t = 1; t <= 12; ++t) {
        const int o = g->territories[t].owner;
        // The index arithmetic wraps round the map: for t = 12 the next two territories are 12 %
        // 12 + 1 = 1 and 13 % 12 + 1 = 2.
        if (g->territories[t % 12 + 1].owner == o && g->territories[(t + 1) % 12 + 1].owner == o) ++runs;
    }
    // More than 3 is possible, because a single dealt next to its owner's run makes four in a row,
    // which counts as two starting points.
    EXPECT_GE(runs, 3);
}

TEST(SemiRandom, TooFewTerritoriesPerPlayerDealsAtRandom)
{
    // 11 / 3 = 3: the same deal, draw for draw, as the random one.
    auto a = makeGame({11}, 9);
    auto b = makeGame({11}, 9);
    for (auto* g : {a.get(), b.get()}) testing::setPlayers(*g, {Human, Balanced, Balanced});
    dealSemiRandom(*a);
    dealRandom(*b);
    EXPECT_EQ(a->territories, b->territories);
    // Equal generator states show that the fallback made no extra draws before it gave up on runs.
    EXPECT_EQ(a->rng.state, b->rng.state);
}

TEST(SemiRandom, SkipsAnInactiveSlotBetweenActiveOnes)
{
    auto g = makeGame({16});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // The gap lies between two active slots, so a deal that just counted up to the number of
    // players would give land to slot 2 and none to slot 3.
    g->playerRecords[2].status = StatusInactive;
    dealSemiRandom(*g);
    EXPECT_EQ(ownedBy(*g, 2), 0);
    EXPECT_EQ(ownedBy(*g, 1) + ownedBy(*g, 3), 16);
}

TEST(StartFirstRound, WeakestOpeningStartsAndRoundOneIsRecorded)
{
    auto g = makeGame({4});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // The strength is armies times territories: player 1 has (3 + 1) * 2 = 8, player 2 has 3 * 1
    // and player 3 has 2 * 1, so player 3 starts.
    testing::setBoard(*g, {{1, 3}, {2, 3}, {3, 2}, {1, 1}});  // products 8, 3, 2
    g->state.roundNumber = 1;
    RecordingUi ui;
    ASSERT_TRUE(startFirstRound(*g, ui));
    EXPECT_EQ(g->state.currentPlayer, 3);
    EXPECT_EQ(g->flags.startingPlayer, 3);
    EXPECT_EQ(g->playerRecords[3].hadTurnThisRound, 1);
    EXPECT_EQ(g->playerHistory[1].armiesByRound[1], 4);
    EXPECT_EQ(g->playerHistory[1].territoriesByRound[1], 2);
    EXPECT_EQ(g->startSnapshot[2].owner, 2);
    EXPECT_EQ(ui.count("chooseStartingPlayer"), 0);
}

TEST(StartFirstRound, TieKeepsTheLowerSlotAndPlayersWithoutLandDie)
{
    auto g = makeGame({4});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // Player 2 has (2 + 2) * 2 and player 3 has (4 + 0) * 2. Player 1 owns nothing, so it has to
    // be ruled out as dead before its product of 0 could win the comparison.
    testing::setBoard(*g, {{2, 2}, {2, 2}, {3, 4}, {3, 0}});  // 8 and 8
    RecordingUi ui;
    ASSERT_TRUE(startFirstRound(*g, ui));
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(g->playerRecords[1].status, StatusDead);
}

TEST(StartFirstRound, DialogChoiceOrRandomKeep)
{
    auto g = makeGame({4});
    testing::setPlayers(*g, {Human, Balanced});
    // Player 1 is the weaker with 2 * 2 = 4 against 6 * 2 = 12, so a start by player 2 can come
    // only from the dialog.
    testing::setBoard(*g, {{1, 1}, {2, 3}, {1, 1}, {2, 3}});
    g->settings.start.selectStartingPlayer = 1;
    RecordingUi ui;
    ui.startingPlayers = {2};
    ASSERT_TRUE(startFirstRound(*g, ui));
    EXPECT_EQ(g->state.currentPlayer, 2);
    ASSERT_TRUE(startFirstRound(*g, ui));  // "Select a Random Player" keeps the weakest
    EXPECT_EQ(g->state.currentPlayer, 1);
    ui.startingPlayers = {5};  // not in the game
    EXPECT_FALSE(startFirstRound(*g, ui));
}

TEST(StartFirstRound, UnownedTerritoryFails)
{
    auto g = makeGame({3});
    testing::setBoard(*g, {{1, 1}, {0, 1}, {2, 1}});
    g->state.gamePhase = GamePhase::Claiming;
    RecordingUi ui;
    EXPECT_FALSE(startFirstRound(*g, ui));
    // A refused start leaves the phase untouched, so the claiming can go on.
    EXPECT_EQ(g->state.gamePhase, GamePhase::Claiming);
}

TEST(RestoreStartPosition, BringsBackTheSnapshotAndTheStarter)
{
    auto g = makeGame({3});
    testing::setBoard(*g, {{1, 2}, {2, 3}, {2, 1}});
    g->flags.startingPlayer = 2;
    snapshotStartPosition(*g);
    // Owners, armies, change counts, a death and statistics are all altered after the snapshot, so
    // each check below proves that something was really put back.
    testing::setBoard(*g, {{1, 9}, {1, 1}, {1, 1}});
    g->territories[2].ownershipChanges = 1;
    g->playerRecords[2].status = StatusDead;
    g->playerRecords[1].exchangesWon = 5;
    RecordingUi ui;
    restoreStartPosition(*g, ui);
    EXPECT_EQ(g->territories[1].armies, 2);
    EXPECT_EQ(g->territories[2].owner, 2);
    EXPECT_EQ(g->territories[2].ownershipChanges, 0);
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);
    EXPECT_EQ(g->playerRecords[1].exchangesWon, 0);
    EXPECT_EQ(ui.calls.back().text, "Orvantis");
}

}  // namespace
}  // namespace orv
