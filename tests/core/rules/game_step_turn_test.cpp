/*
 * Drives the turn state machine one step at a time on a board of six territories. A test puts the
 * game in a phase with at(), whose pairs are owner and army count, queues box answers in
 * ui.armyCounts, then calls step() with or without a clicked territory, or exitAndStep() for an
 * Exit. It then checks the phase, the army counts, the pending warning and the calls the recording
 * UI has kept. Settings and answers must be in place before the step that uses them, and the state
 * a step leaves behind is the start of the next one.
 */
#include "game_step_fixture.h"

#include <algorithm>

#include "model/model_ops.h"

namespace orv {
namespace {

using testing::GameStepTest;

// Player 1 gets 4 armies and places them in two portions, 3 on territory 2 and 1 on territory 3.
// The phase may move on to SelectAttacker only when armiesToPlace reaches 0.
TEST_F(GameStepTest, HumanPlacesNewArmiesInPortionsThenAttacks)
{
    at(GamePhase::TurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->flags.capturedThisTurn = 1;
    step();
    EXPECT_EQ(g->state.armiesToPlace, 3 + 1);  // continent 1 whole plus 3 / 3
    EXPECT_EQ(g->flags.capturedThisTurn, 0);
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);  // fast speed: 15 worked in the same step
    step(4);                                     // the click enters 25 and is used there
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    EXPECT_EQ(g->step.pendingWarning, WarnNotOwned);
    ui.armyCounts = {3};
    // The Exit request is cleared but the click made with it still counts: territory 2 goes from 1
    // to 4 armies and 4 - 3 = 1 is left to place.
    exitAndStep(2);  // an Exit while placing is thrown away
    EXPECT_EQ(armies(2), 4);
    EXPECT_EQ(g->state.armiesToPlace, 1);
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    EXPECT_FALSE(ui.exitRequested);
    step(3);
    EXPECT_EQ(armies(3), 2);
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    // A step that switches phases leaves phaseEntered at 1, so the following step can tell that
    // the phase is new.
    EXPECT_EQ(g->step.phaseEntered, 1);
}

// Two territories give 2 / 3 = 0 armies and neither player holds continent 1 whole. With the
// minimum at 0 nothing raises the result, yet the turn waits in PlaceSelect until an owned
// territory is clicked and the box, with a range of 0 to 0, has been answered.
TEST_F(GameStepTest, ZeroNewArmiesStillNeedAClickAndAnEmptyBox)
{
    at(GamePhase::TurnStart, {{1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->settings.rules.minNewArmies = 0;
    step();
    EXPECT_EQ(g->state.armiesToPlace, 0);
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    step(1);
    EXPECT_EQ(ui.first("askArmyCount")->args, (std::vector<int>{0, 0}));
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
}

// With an interval of 400 ms the computed armies stay visible for a step of their own, and the
// pause of 500 comes before placement. At the fixture's own speed both phases pass within one
// step, as the first test shows.
TEST_F(GameStepTest, SlowSpeedsStopAfterTheNewArmiesAndPauseBeforePlacement)
{
    g->display.stepIntervalMs = 400;
    at(GamePhase::TurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    step();
    EXPECT_EQ(phase(), GamePhase::ArmiesComputed);
    step();
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    EXPECT_EQ(ui.argsOf("pause"), std::vector<int>{500});
    // A click goes straight through to the placement.
    at(GamePhase::TurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    // One of the 4 armies goes on territory 1, so 3 remain and the phase has to stay PlaceSelect.
    ui.armyCounts = {1};
    step(1);
    EXPECT_EQ(armies(1), 2);
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
}

// Round 2 is a blockade round under BlockadeEverySecond, so the connectors are recoloured once.
// Without a click the banner is still there after the second step and the third begins the turn.
TEST_F(GameStepTest, RoundBannerStaysTwoStepsUnlessClicked)
{
    g->state.gamePhase = GamePhase::RoundStart;
    g->step.phaseEntered = 1;
    g->settings.rules.blockadeMode = BlockadeEverySecond;
    g->state.roundNumber = 2;
    at(GamePhase::RoundStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->step.phaseEntered = 1;
    step();
    EXPECT_EQ(phase(), GamePhase::BlockadeRound);
    EXPECT_EQ(g->state.blockadeActive, 1);
    EXPECT_EQ(ui.count("updateConnectorColour"), 1);
    step();
    EXPECT_EQ(phase(), GamePhase::BlockadeRound);
    step();
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);  // the turn began

    at(GamePhase::RoundStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->step.phaseEntered = 1;
    g->state.roundNumber = 3;
    // Round 3 has no blockade. The click ends the banner early, so a single step reaches
    // PlaceSelect; territory 5 belongs to player 2 and the click places nothing.
    step(5);
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    EXPECT_EQ(g->state.blockadeActive, 0);
}

// The computer has chosen its placements by the end of the first step. PlaceSelect then only shows
// them, one marked territory per step, before the turn goes on to Attack.
TEST_F(GameStepTest, ComputerTurnRunsThroughItsPhases)
{
    // Slot 2 is a computer; only the state machine's part is checked here.
    g->playerRecords[2].kind = Balanced;
    g->state.currentPlayer = 2;
    at(GamePhase::TurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.currentPlayer = 2;
    step();
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    int placed = 0, shown = 0;
    for (int t = 1; t <= 6; ++t) placed += g->territories[t].placedThisTurn != 0;
    // The step that leaves PlaceSelect shows nothing and is not counted, so shown must equal the
    // number of territories that received armies. The limit of 10 keeps a phase that never ends
    // from hanging the test.
    for (int i = 0; i < 10 && phase() == GamePhase::PlaceSelect; ++i) {
        step();
        if (phase() == GamePhase::PlaceSelect) {
            ++shown;
            EXPECT_EQ(g->state.markedTerritory, ui.argsOf("flashTerritoryAndPause").back());
        }
    }
    EXPECT_EQ(shown, placed);
    EXPECT_EQ(phase(), GamePhase::Attack);
    EXPECT_EQ(g->state.markedTerritory, 0);
    // Whatever the computer does, its turn ends and player 1 moves next.
    for (int i = 0; i < 100 && g->state.currentPlayer == 2 && phase() != GamePhase::GameWon; ++i) step();
    EXPECT_EQ(g->state.currentPlayer, 1);
    EXPECT_EQ(phase(), GamePhase::RoundStart);  // passing slot 1, the starting player
}

// With no free moves left the phase must end before the computer's choice is made. An unchanged
// generator state shows that no random number was drawn for it.
TEST_F(GameStepTest, ComputerWithoutFreeMovesIsNotAskedForOne)
{
    g->playerRecords[2].kind = Balanced;
    at(GamePhase::FreeMove, {{1, 1}, {1, 1}, {1, 1}, {2, 5}, {2, 5}, {2, 1}});
    g->state.currentPlayer = 2;
    g->state.freeMovesLeft = 0;
    const uint32_t before = g->rng.state;
    step();
    EXPECT_EQ(phase(), GamePhase::EndTurn);
    EXPECT_EQ(g->rng.state, before);
    EXPECT_EQ(armies(4), 5);
}

// A computer player must not wait for clicks in a phase meant for a human. The attack phases lead
// to Attack and the free move phases to FreeMove, each within one step.
TEST_F(GameStepTest, ComputerInAHumansPhaseIsSentOn)
{
    g->playerRecords[1].kind = Balanced;
    const std::pair<GamePhase, GamePhase> table[] = {{GamePhase::SelectAttacker, GamePhase::Attack},
                                                     {GamePhase::SelectDefender, GamePhase::Attack},
                                                     {GamePhase::ContinueAttack, GamePhase::Attack},
                                                     {GamePhase::SelectReceiver, GamePhase::FreeMove}};
    for (auto [from, to] : table) {
        at(from, {{1, 3}, {2, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
        step();
        EXPECT_EQ(phase(), to) << from;
    }
    at(GamePhase::SelectDonor, {{1, 3}, {2, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    // SelectDonor is set up apart from the table because it needs a free move in hand: with none
    // left, that phase leads to EndTurn.
    g->state.freeMovesLeft = 1;
    step();
    EXPECT_EQ(phase(), GamePhase::FreeMove);
}

// Follows one free move from the end of the attacks to the next player's turn. A refused click
// leaves a warning pending, and the next click both removes it and is judged as a choice.
TEST_F(GameStepTest, FreeMoveFromDonorToAdjacentReceiver)
{
    at(GamePhase::SelectAttacker, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    exitAndStep();
    ASSERT_EQ(phase(), GamePhase::SelectDonor);
    step(4);
    EXPECT_EQ(g->step.pendingWarning, WarnNotOwned);
    step(2);  // dismisses and is used: too weak
    EXPECT_EQ(g->step.pendingWarning, WarnDonorTooWeak);
    step(1);
    EXPECT_EQ(phase(), GamePhase::SelectReceiver);
    step(1);  // the donor again is ignored
    EXPECT_EQ(phase(), GamePhase::SelectReceiver);
    // Choosing the receiver only leads to FreeMove. The step after it moves the armies, 5 - 3 = 2
    // on territory 1 and 1 + 3 = 4 on territory 2.
    ui.armyCounts = {3};
    step(2);
    EXPECT_EQ(phase(), GamePhase::FreeMove);
    step();
    EXPECT_EQ(armies(1), 2);
    EXPECT_EQ(armies(2), 4);
    EXPECT_EQ(phase(), GamePhase::EndTurn);  // "One per turn" used up
    step();
    EXPECT_EQ(g->state.currentPlayer, 2);
    // Player 2 follows the starting player directly, so the round goes on and the phase is
    // TurnStart, not RoundStart.
    EXPECT_EQ(phase(), GamePhase::TurnStart);
}

// selectionWarningsOff does not silence the donor checks: territory 2 has a single army and
// territory 4 belongs to player 2, and both still give their warning.
TEST_F(GameStepTest, DonorWarningsShowEvenWhenWarningsAreOff)
{
    g->display.selectionWarningsOff = 1;
    at(GamePhase::SelectDonor, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.freeMovesLeft = 1;
    step(2);
    EXPECT_EQ(g->step.pendingWarning, WarnDonorTooWeak);
    step(4);
    EXPECT_EQ(g->step.pendingWarning, WarnNotOwned);
}

// One click on a receiver: the free move mode, whether a blockade is active, the territory clicked
// and the warning expected, where 0 means the click is accepted.
struct ReceiverCase {
    int mode, blockade, clicked, warning;
};
// GameStepTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class ReceiverRules : public GameStepTest, public ::testing::WithParamInterface<ReceiverCase> {};

// Territory 3 is the donor. Player 1 also owns 4, which is adjacent but in the other continent,
// and 5, which is not adjacent, so each click can break one rule alone. A refused click has to
// leave the phase at SelectReceiver for another try.
TEST_P(ReceiverRules, AdjacencyAndBlockadeUnlessMovesGoAnywhere)
{
    const ReceiverCase& c = GetParam();
    at(GamePhase::SelectReceiver, {{1, 1}, {1, 1}, {1, 5}, {1, 1}, {1, 1}, {2, 1}});
    g->state.fromTerritory = 3;
    g->state.freeMovesLeft = 1;
    g->settings.rules.freeMoveMode = c.mode;
    g->state.blockadeActive = c.blockade;
    step(c.clicked);
    EXPECT_EQ(g->step.pendingWarning, c.warning);
    EXPECT_EQ(phase(), c.warning == 0 ? GamePhase::FreeMove : GamePhase::SelectReceiver);
}

// Mode 1 requires adjacency and respects the blockade; mode 10 lifts both. Territory 4 is
// therefore refused in mode 1 under a blockade but accepted in mode 10.
INSTANTIATE_TEST_SUITE_P(Table, ReceiverRules,
                         ::testing::Values(ReceiverCase{1, 0, 6, 1},   // not own
                                           ReceiverCase{1, 0, 5, 6},   // not adjacent
                                           ReceiverCase{1, 1, 4, 5},   // other continent, blockade
                                           ReceiverCase{1, 0, 4, 0},   // other continent, no blockade
                                           ReceiverCase{10, 0, 5, 0},  // anywhere
                                           ReceiverCase{10, 1, 4, 0}));

// Exit goes back one choice and does not end the turn. fromTerritory has to be cleared, or the
// dropped donor would still be set while a new one is chosen.
TEST_F(GameStepTest, ExitWhileChoosingTheReceiverDropsTheDonor)
{
    at(GamePhase::SelectReceiver, {{1, 1}, {1, 1}, {1, 5}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 3;
    g->state.freeMovesLeft = 1;
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectDonor);
    EXPECT_EQ(g->state.fromTerritory, 0);
}

// An answer of 0 in the box cancels the move: freeMovesLeft stays 1 and the player is back at
// choosing a donor.
TEST_F(GameStepTest, ChoosingZeroKeepsTheFreeMove)
{
    at(GamePhase::FreeMove, {{1, 1}, {1, 1}, {1, 5}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 3;
    g->state.toTerritory = 2;
    g->state.freeMovesLeft = 1;
    ui.armyCounts = {0};
    step();
    EXPECT_EQ(phase(), GamePhase::SelectDonor);
    EXPECT_EQ(g->state.freeMovesLeft, 1);
    EXPECT_EQ(g->state.fromTerritory, 0);
}

// Without a capture the mode grants 0 moves. SelectDonor is still entered, but the next step
// leaves it for EndTurn without waiting for a click.
TEST_F(GameStepTest, SuccessfulAttackModeWithoutCaptureEndsTheTurnAtOnce)
{
    g->settings.rules.freeMoveMode = FreeMovesOneIfCaptured;
    at(GamePhase::SelectAttacker, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectDonor);
    EXPECT_EQ(g->state.freeMovesLeft, 0);
    step();
    EXPECT_EQ(phase(), GamePhase::EndTurn);
    step();
    EXPECT_EQ(g->state.currentPlayer, 2);

    // With a capture this turn the move is granted.
    g->state.currentPlayer = 1;
    g->flags.capturedThisTurn = 1;
    at(GamePhase::SelectAttacker, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    exitAndStep();
    EXPECT_EQ(g->state.freeMovesLeft, 1);
}

// Exit with a move still in hand gives it up, and the same step already hands the turn to player
// 2.
TEST_F(GameStepTest, ExitWhileChoosingADonorEndsTheTurn)
{
    at(GamePhase::SelectDonor, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.freeMovesLeft = 1;
    exitAndStep();
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(phase(), GamePhase::TurnStart);
    EXPECT_EQ(g->step.phaseEntered, 1);
}

// The order goes from 1 past the dead starter 2 to 3, so round 5 begins there. The history entry
// must use the new round number: player 3 holds 4 territories in round 5.
TEST_F(GameStepTest, SequentialOrderStartsARoundWhenPassingTheStarterEvenIfDead)
{
    testing::setPlayers(*g, {Human, Human, Human});
    g->flags.startingPlayer = 2;
    g->playerRecords[2].status = StatusDead;
    at(GamePhase::EndTurn, {{1, 1}, {1, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}});
    g->state.roundNumber = 4;
    step();
    EXPECT_EQ(g->state.currentPlayer, 3);
    EXPECT_EQ(phase(), GamePhase::RoundStart);
    EXPECT_EQ(g->state.roundNumber, 5);
    EXPECT_EQ(g->playerHistory[3].territoriesByRound[5], 4);
    EXPECT_EQ(ui.first("setWindowTitle")->text, "Orvantis Round: 5");
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::NewRound});

    ui.clear();
    // From 3 the order wraps to 1 without passing slot 2, so the round number must not rise again.
    g->state.gamePhase = GamePhase::EndTurn;
    step();
    EXPECT_EQ(g->state.currentPlayer, 1);
    EXPECT_EQ(phase(), GamePhase::TurnStart);
    EXPECT_EQ(g->state.roundNumber, 5);
}

// Slots 1, 2 and 4 are active and 1 has had its turn, so 2 and 4 remain in the first round. Later
// rounds are opened by the call that ended the previous one, which again leaves two turns to
// count.
TEST_F(GameStepTest, RandomOrderGivesEveryActivePlayerOneTurnPerRound)
{
    testing::setPlayers(*g, {Human, Human, Human, Human});
    g->playerRecords[3].status = StatusDead;
    g->settings.rules.randomPlayerOrder = 1;
    testing::setBoard(*g, {{1, 1}, {2, 1}, {4, 1}, {1, 1}, {2, 1}, {4, 1}});
    g->playerRecords[1].hadTurnThisRound = 1;
    for (int round = 0; round < 5; ++round) {
        std::vector<int> turns;
        int roundAtStart = g->state.roundNumber;
        do {
            nextPlayer(*g, ui, 1);
            turns.push_back(g->state.currentPlayer);
        } while (g->state.roundNumber == roundAtStart);
        // The first player of the new round closes this list.
        turns.pop_back();
        // The order within a round is random, so only the sorted list can be compared.
        std::sort(turns.begin(), turns.end());
        if (round == 0) {
            EXPECT_EQ(turns, (std::vector<int>{2, 4}));
        } else {
            EXPECT_EQ(turns.size(), 2u);  // the rest of the round after its first player
        }
    }
}

// No human is left, so the end of a turn sets allHumansDead and changes hideNonAdjacent from 1 to
// 2. Play must then go on by itself and not stop in Held.
TEST_F(GameStepTest, AllComputersPlayOnAfterTheLastHumanDies)
{
    for (int p : {1, 2}) g->playerRecords[p].kind = Balanced;
    g->settings.rules.hideNonAdjacent = 1;
    at(GamePhase::EndTurn, {{1, 3}, {1, 3}, {1, 3}, {2, 3}, {2, 3}, {2, 3}});
    step();
    EXPECT_EQ(g->flags.allHumansDead, 1);
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 2);
    EXPECT_EQ(g->state.currentPlayer, 2);
    for (int i = 0; i < 20; ++i) step();
    EXPECT_NE(phase(), GamePhase::Held);
}

}  // namespace
}  // namespace orv
