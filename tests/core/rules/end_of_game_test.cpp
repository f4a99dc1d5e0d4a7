/*
 * Checks how a game is won and closed down. The tests build a small map, give its territories
 * owners and army counts, call checkForWinner or endGame directly, then compare the game record
 * and the calls kept by a recording UI. The win check reports its result and marks players without
 * land as dead, but leaves the phase change to the state machine. endGame puts the record back to
 * its idle state.
 */
#include <gtest/gtest.h>

#include "rules/end_of_game.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;

TEST(CheckForWinner, TeamWinsWhenItsActiveMembersHoldEverything)
{
    auto g = makeGame({4});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    g->settings.rules.teamPlay = 1;
    g->playerRecords[3].team = 1;
    // Teammates 1 and 3 hold three of the four territories and player 2 the last, so the first
    // check must fail. Handing territory 4 to player 3 completes the team and leaves player 2
    // without land.
    testing::setBoard(*g, {{1, 1}, {3, 1}, {3, 1}, {2, 1}});
    g->state.gamePhase = GamePhase::EndTurn;
    RecordingUi ui;
    EXPECT_FALSE(checkForWinner(*g, ui));
    g->territories[4].owner = 3;
    EXPECT_TRUE(checkForWinner(*g, ui));
    EXPECT_EQ(g->state.gamePhase, GamePhase::EndTurn) << "the state machine enters GameWon";
    EXPECT_EQ(g->state.markedTerritory, 1);
    EXPECT_EQ(g->playerRecords[2].status, StatusDead);

    // The only surviving member holding everything wins for the team.
    auto h = makeGame({2});
    testing::setPlayers(*h, {Human, Balanced});
    h->settings.rules.teamPlay = 1;
    h->playerRecords[2].team = 1;
    testing::setBoard(*h, {{2, 1}, {2, 1}});
    h->state.gamePhase = GamePhase::EndTurn;
    EXPECT_TRUE(checkForWinner(*h, ui));
    EXPECT_EQ(h->playerRecords[1].status, StatusDead);
}

TEST(CheckForWinner, LastHumanGoneShowsTheWholeMapOnce)
{
    auto g = makeGame({3});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    testing::setBoard(*g, {{2, 1}, {3, 1}, {3, 1}});
    g->settings.rules.hideNonAdjacent = 1;
    g->state.currentPlayer = 2;
    g->state.gamePhase = GamePhase::EndTurn;
    RecordingUi ui;
    checkForWinner(*g, ui);
    EXPECT_EQ(g->flags.allHumansDead, 1);
    // The value 2 means hiding is suspended but was switched on; endGame turns 2 back into 1, so
    // the setting survives the game.
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 2);
    EXPECT_EQ(ui.argsOf("refreshTerritoryColors"), std::vector<int>{-1});
    checkForWinner(*g, ui);
    EXPECT_EQ(ui.count("refreshTerritoryColors"), 1);
}

TEST(CheckForWinner, NobodyDiesWhileTerritoriesAreClaimed)
{
    auto g = makeGame({3});
    testing::setPlayers(*g, {Human, Balanced});
    // Player 2 owns nothing yet, which outside the claiming phase would mean death.
    testing::setBoard(*g, {{1, 1}, {0, 1}, {0, 1}});
    g->state.gamePhase = GamePhase::Claiming;
    RecordingUi ui;
    checkForWinner(*g, ui);
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);
}

TEST(EndGame, ResetsTheRecordBeforeTheWindowLeaves)
{
    auto g = makeGame({3});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    g->playerRecords[2].status = StatusDead;
    g->settings.rules.hideNonAdjacent = 2;
    g->flags.allHumansDead = 1;
    RecordingUi ui;
    endGame(*g, ui);
    EXPECT_EQ(g->flags.noGame, 1);
    EXPECT_EQ(g->state.gamePhase, GamePhase::Held);
    EXPECT_EQ(g->state.roundNumber, 0);
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 1);
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);
    // Slot 4 was unused, not dead, so the revival must pass it by.
    EXPECT_EQ(g->playerRecords[4].status, StatusInactive);
    EXPECT_EQ(g->territoryCount, 0);
    EXPECT_EQ(g->flags.allHumansDead, 0);
    EXPECT_EQ(ui.names(), (std::vector<std::string>{"setWindowTitle", "endGame"}));
}

}  // namespace
}  // namespace orv
