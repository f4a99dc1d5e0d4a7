/*
 * Follows the phases before the first turn, again through gameStep. SetUp either deals the land
 * and goes straight to RoundStart, or enters Claiming, where clicks, computers and Exit share out
 * the map until a later step finds it full. Restart goes back to the stored opening instead.
 * Dialog answers are queued in the recording UI beforehand and used up in order, so they must be
 * set before the step that asks. The player who begins is random, so tests read it from the state.
 */
#include "game_step_fixture.h"

#include "model/model_ops.h"

namespace orv {
namespace {

using testing::GameStepTest;

// Turns the fixture's board into an unstarted game. The base SetUp has to run first, since it
// creates the game that the rest changes.
class SetUpTest : public GameStepTest {
protected:
    void SetUp() override
    {
        GameStepTest::SetUp();
        for (int t = 1; t <= 6; ++t) g->territories[t].owner = 0;
        g->state.gamePhase = GamePhase::SetUp;
        g->state.roundNumber = 0;
    }
};

TEST_F(SetUpTest, RandomDealStartsRoundOneWithItsBlockadeDraw)
{
    // Twice the fixture's interval, slow enough for the round banner to hold the phase. It takes
    // three steps to reach ArmiesComputed.
    g->display.stepIntervalMs = 400;
    step();
    EXPECT_EQ(phase(), GamePhase::RoundStart);
    EXPECT_EQ(g->step.phaseEntered, 1);
    for (int t = 1; t <= 6; ++t) EXPECT_TRUE(owner(t) == 1 || owner(t) == 2);
    EXPECT_EQ(g->startSnapshot[1].owner, owner(1));
    const int starter = g->state.currentPlayer;
    EXPECT_EQ(g->flags.startingPlayer, starter);
    step();  // banner drawn
    step();
    EXPECT_EQ(phase(), GamePhase::RoundStart);
    step();
    EXPECT_EQ(phase(), GamePhase::ArmiesComputed);
    EXPECT_EQ(g->state.currentPlayer, starter);
}

TEST_F(SetUpTest, FailedFirstPlayerShowsWarningNineWhichTheNextStepClears)
{
    g->settings.start.selectStartingPlayer = 1;
    ui.startingPlayers = {6};  // not in the game
    step();
    EXPECT_EQ(g->step.pendingWarning, WarnNoFirstPlayer);
    EXPECT_EQ(ui.warnings(), std::vector<int>{WarnNoFirstPlayer});
    EXPECT_TRUE(ui.sounds().empty());
    ui.clear();
    step(3);
    EXPECT_EQ(g->step.pendingWarning, 0);
    // The step that clears this warning does nothing else: the click is not used and no UI call is
    // made.
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(SetUpTest, EachPlayerSelectsClaimsByTurns)
{
    g->settings.start.territorySelection = SelectionEachPlayer;
    g->settings.rules.hideNonAdjacent = 1;
    step();
    EXPECT_EQ(phase(), GamePhase::Claiming);
    // Hiding is suspended with the value 2 while land is claimed, and comes back as 1 when the
    // round starts.
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 2);
    const int first = g->state.currentPlayer;
    step(2);
    EXPECT_EQ(owner(2), first);
    EXPECT_NE(g->state.currentPlayer, first);
    step(2);  // taken: nothing happens
    EXPECT_NE(g->state.currentPlayer, first);
    for (int t : {1, 3, 4, 5, 6}) step(t);
    // The last claim does not end the phase; the next step notices that no territory is free.
    EXPECT_EQ(phase(), GamePhase::Claiming);
    step();
    EXPECT_EQ(phase(), GamePhase::RoundStart);
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 1);
    EXPECT_EQ(ui.count("askYesNo"), 0);
    for (int p : {1, 2}) EXPECT_EQ(g->playerRecords[p].status, StatusActive);
}

TEST_F(SetUpTest, ComputerClaimsByItselfUnderEachPlayerSelects)
{
    g->settings.start.territorySelection = SelectionEachPlayer;
    for (int p : {1, 2}) g->playerRecords[p].kind = Defensive;
    step();
    const int first = g->state.currentPlayer;
    // No click is passed, so the claim comes from the computer, which takes one territory and
    // hands on the turn.
    step();
    int claimed = 0;
    for (int t = 1; t <= 6; ++t) claimed += owner(t) == first;
    EXPECT_EQ(claimed, 1);
    EXPECT_NE(g->state.currentPlayer, first);
}

TEST_F(SetUpTest, ManualPlacementChoosesArmiesUntilExitAndOffersToSave)
{
    g->settings.start.territorySelection = SelectionManual;
    g->settings.start.minStartingArmies = 2;
    g->settings.start.maxStartingArmies = 5;
    g->playerRecords[2].kind = Aggressive;  // under "Manual" a person places for everyone
    step();
    ASSERT_EQ(phase(), GamePhase::Claiming);
    const int first = g->state.currentPlayer;
    // Three answers for three clicks: territory 1 gets 3, territory 2 gets 4, and the second click
    // on 1 replaces its 3 with 2.
    ui.armyCounts = {3, 4, 2};
    step(1);
    step(2);
    step(1);  // taken over again with a new count
    EXPECT_EQ(ui.first("askArmyCount")->args, (std::vector<int>{2, 5}));
    EXPECT_EQ(owner(1), first);
    EXPECT_EQ(armies(1), 2);
    EXPECT_EQ(armies(2), 4);
    // Placing does not pass the turn in this mode; the Exit below does.
    EXPECT_EQ(g->state.currentPlayer, first);
    exitAndStep();
    const int second = g->state.currentPlayer;
    EXPECT_NE(second, first);
    ui.armyCounts = {5, 5, 5, 5};
    for (int t : {3, 4, 5, 6}) step(t);
    EXPECT_EQ(owner(6), second);

    // Queued for the chooser that opens once the map is full, followed by the answer to the save
    // question.
    ui.startingPlayers = {2};
    ui.yesNoAnswers = {true};
    step();
    EXPECT_EQ(phase(), GamePhase::RoundStart);
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(ui.first("askYesNo")->text,
              "Do you want to save this game before you start playing?|Game Save");
    EXPECT_EQ(ui.count("saveGameInteractively"), 1);
    EXPECT_EQ(g->flags.busy, 0);
}

TEST_F(SetUpTest, ClaimingThatCannotChooseAFirstPlayerEndsTheGame)
{
    g->settings.start.territorySelection = SelectionManual;
    step();
    for (int t = 1; t <= 6; ++t) step(t);
    // Slot 7 is not in the game, so no starter can be found. After claiming, that closes the game
    // instead of leaving a warning to retry from.
    ui.startingPlayers = {7};
    step();
    EXPECT_EQ(ui.warnings(), std::vector<int>{WarnNoFirstPlayer});
    EXPECT_EQ(ui.count("endGame"), 1);
    EXPECT_EQ(g->flags.noGame, 1);
}

TEST_F(GameStepTest, RestartBringsBackTheStartAndDrawsTheBlockadeAgain)
{
    testing::setBoard(*g, {{1, 3}, {1, 2}, {1, 1}, {2, 4}, {2, 1}, {2, 1}});
    snapshotStartPosition(*g);
    g->flags.startingPlayer = 1;
    // Territory 4 has changed hands and the round is set to 12, so the checks below can tell the
    // stored opening from the board in play.
    testing::setBoard(*g, {{1, 9}, {1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}});
    g->state.gamePhase = GamePhase::Restart;
    g->state.roundNumber = 12;
    g->step.phaseEntered = 0;
    g->settings.rules.blockadeMode = BlockadeRandomHigh;
    step();
    EXPECT_EQ(phase(), GamePhase::RoundStart);
    EXPECT_EQ(g->state.roundNumber, 1);
    EXPECT_EQ(armies(1), 3);
    EXPECT_EQ(owner(4), 2);
    EXPECT_EQ(g->step.phaseEntered, 1);
    // Taken after the restart step, so the difference comes from the RoundStart step, where the
    // random blockade mode draws.
    const uint32_t before = g->rng.state;
    step();
    EXPECT_NE(g->rng.state, before);  // the blockade draw of round 1
}

TEST_F(GameStepTest, RestartWithoutASnapshotRetriesQuietly)
{
    // No snapshot has been taken in this game, so there is no opening to return to and the phase
    // stays where it is, step after step.
    g->state.gamePhase = GamePhase::Restart;
    step();
    EXPECT_EQ(phase(), GamePhase::Restart);
    step();
    EXPECT_EQ(phase(), GamePhase::Restart);
}

}  // namespace
}  // namespace orv
