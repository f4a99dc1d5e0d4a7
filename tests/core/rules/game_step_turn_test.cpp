#include "game_step_fixture.h"

#include <algorithm>

#include "model/model_ops.h"

namespace orv {
namespace {

using testing::GameStepTest;

TEST_F(GameStepTest, HumanPlacesNewArmiesInPortionsThenAttacks)
{
    at(PhaseTurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->flags.capturedThisTurn = 1;
    step();
    EXPECT_EQ(g->state.armiesToPlace, 3 + 1);  // continent 1 whole plus 3 / 3
    EXPECT_EQ(g->flags.capturedThisTurn, 0);
    EXPECT_EQ(phase(), PhasePlaceSelect);  // fast speed: 15 worked in the same step
    step(4);                               // the click enters 25 and is used there
    EXPECT_EQ(phase(), PhasePlaceSelect);
    EXPECT_EQ(g->step.pendingWarning, WarnNotOwned);
    ui.armyCounts = {3};
    exitAndStep(2);  // an Exit while placing is thrown away
    EXPECT_EQ(armies(2), 4);
    EXPECT_EQ(g->state.armiesToPlace, 1);
    EXPECT_EQ(phase(), PhasePlaceSelect);
    EXPECT_FALSE(ui.exitRequested);
    step(3);
    EXPECT_EQ(armies(3), 2);
    EXPECT_EQ(phase(), PhaseSelectAttacker);
    EXPECT_EQ(g->step.phaseEntered, 1);
}

TEST_F(GameStepTest, ZeroNewArmiesStillNeedAClickAndAnEmptyBox)
{
    at(PhaseTurnStart, {{1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->settings.rules.minNewArmies = 0;
    step();
    EXPECT_EQ(g->state.armiesToPlace, 0);
    EXPECT_EQ(phase(), PhasePlaceSelect);
    step(1);
    EXPECT_EQ(ui.first("askArmyCount")->args, (std::vector<int>{0, 0}));
    EXPECT_EQ(phase(), PhaseSelectAttacker);
}

TEST_F(GameStepTest, SlowSpeedsStopAfterTheNewArmiesAndPauseBeforePlacement)
{
    g->display.stepIntervalMs = 400;
    at(PhaseTurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    step();
    EXPECT_EQ(phase(), PhaseArmiesComputed);
    step();
    EXPECT_EQ(phase(), PhasePlaceSelect);
    EXPECT_EQ(ui.argsOf("pause"), std::vector<int>{500});
    // A click goes straight through to the placement.
    at(PhaseTurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    ui.armyCounts = {1};
    step(1);
    EXPECT_EQ(armies(1), 2);
    EXPECT_EQ(phase(), PhasePlaceSelect);
}

TEST_F(GameStepTest, RoundBannerStaysTwoStepsUnlessClicked)
{
    g->state.gamePhase = PhaseRoundStart;
    g->step.phaseEntered = 1;
    g->settings.rules.blockadeMode = BlockadeEverySecond;
    g->state.roundNumber = 2;
    at(PhaseRoundStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->step.phaseEntered = 1;
    step();
    EXPECT_EQ(phase(), PhaseBlockadeRound);
    EXPECT_EQ(g->state.blockadeActive, 1);
    EXPECT_EQ(ui.count("updateConnectorColour"), 1);
    step();
    EXPECT_EQ(phase(), PhaseBlockadeRound);
    step();
    EXPECT_EQ(phase(), PhasePlaceSelect);  // the turn began

    at(PhaseRoundStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->step.phaseEntered = 1;
    g->state.roundNumber = 3;
    step(5);
    EXPECT_EQ(phase(), PhasePlaceSelect);
    EXPECT_EQ(g->state.blockadeActive, 0);
}

TEST_F(GameStepTest, ComputerTurnRunsThroughItsPhases)
{
    // Slot 2 is a computer; only the state machine's part is checked here.
    g->playerRecords[2].kind = Balanced;
    g->state.currentPlayer = 2;
    at(PhaseTurnStart, {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.currentPlayer = 2;
    step();
    EXPECT_EQ(phase(), PhasePlaceSelect);
    int placed = 0, shown = 0;
    for (int t = 1; t <= 6; ++t) placed += g->territories[t].placedThisTurn != 0;
    for (int i = 0; i < 10 && phase() == PhasePlaceSelect; ++i) {
        step();
        if (phase() == PhasePlaceSelect) {
            ++shown;
            EXPECT_EQ(g->state.markedTerritory, ui.argsOf("flashTerritoryAndPause").back());
        }
    }
    EXPECT_EQ(shown, placed);
    EXPECT_EQ(phase(), PhaseAttack);
    EXPECT_EQ(g->state.markedTerritory, 0);
    // Whatever the computer does, its turn ends and player 1 moves next.
    for (int i = 0; i < 100 && g->state.currentPlayer == 2 && phase() != PhaseGameWon; ++i) step();
    EXPECT_EQ(g->state.currentPlayer, 1);
    EXPECT_EQ(phase(), PhaseRoundStart);  // passing slot 1, the starting player
}

TEST_F(GameStepTest, ComputerWithoutFreeMovesIsNotAskedForOne)
{
    g->playerRecords[2].kind = Balanced;
    at(PhaseFreeMove, {{1, 1}, {1, 1}, {1, 1}, {2, 5}, {2, 5}, {2, 1}});
    g->state.currentPlayer = 2;
    g->state.freeMovesLeft = 0;
    const uint32_t before = g->rng.state;
    step();
    EXPECT_EQ(phase(), PhaseEndTurn);
    EXPECT_EQ(g->rng.state, before);
    EXPECT_EQ(armies(4), 5);
}

TEST_F(GameStepTest, ComputerInAHumansPhaseIsSentOn)
{
    g->playerRecords[1].kind = Balanced;
    const std::pair<int, int> table[] = {{PhaseSelectAttacker, PhaseAttack},
                                         {PhaseSelectDefender, PhaseAttack},
                                         {PhaseContinueAttack, PhaseAttack},
                                         {PhaseSelectReceiver, PhaseFreeMove}};
    for (auto [from, to] : table) {
        at(from, {{1, 3}, {2, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
        step();
        EXPECT_EQ(phase(), to) << from;
    }
    at(PhaseSelectDonor, {{1, 3}, {2, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.freeMovesLeft = 1;
    step();
    EXPECT_EQ(phase(), PhaseFreeMove);
}

TEST_F(GameStepTest, FreeMoveFromDonorToAdjacentReceiver)
{
    at(PhaseSelectAttacker, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    exitAndStep();
    ASSERT_EQ(phase(), PhaseSelectDonor);
    step(4);
    EXPECT_EQ(g->step.pendingWarning, WarnNotOwned);
    step(2);  // dismisses and is used: too weak
    EXPECT_EQ(g->step.pendingWarning, WarnDonorTooWeak);
    step(1);
    EXPECT_EQ(phase(), PhaseSelectReceiver);
    step(1);  // the donor again is ignored
    EXPECT_EQ(phase(), PhaseSelectReceiver);
    ui.armyCounts = {3};
    step(2);
    EXPECT_EQ(phase(), PhaseFreeMove);
    step();
    EXPECT_EQ(armies(1), 2);
    EXPECT_EQ(armies(2), 4);
    EXPECT_EQ(phase(), PhaseEndTurn);  // "One per turn" used up
    step();
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(phase(), PhaseTurnStart);
}

TEST_F(GameStepTest, DonorWarningsShowEvenWhenWarningsAreOff)
{
    g->display.selectionWarningsOff = 1;
    at(PhaseSelectDonor, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.freeMovesLeft = 1;
    step(2);
    EXPECT_EQ(g->step.pendingWarning, WarnDonorTooWeak);
    step(4);
    EXPECT_EQ(g->step.pendingWarning, WarnNotOwned);
}

struct ReceiverCase {
    int mode, blockade, clicked, warning;
};
class ReceiverRules : public GameStepTest, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(ReceiverRules, AdjacencyAndBlockadeUnlessMovesGoAnywhere)
{
    const ReceiverCase& c = GetParam();
    at(PhaseSelectReceiver, {{1, 1}, {1, 1}, {1, 5}, {1, 1}, {1, 1}, {2, 1}});
    g->state.fromTerritory = 3;
    g->state.freeMovesLeft = 1;
    g->settings.rules.freeMoveMode = c.mode;
    g->state.blockadeActive = c.blockade;
    step(c.clicked);
    EXPECT_EQ(g->step.pendingWarning, c.warning);
    EXPECT_EQ(phase(), c.warning == 0 ? PhaseFreeMove : PhaseSelectReceiver);
}

INSTANTIATE_TEST_SUITE_P(Table, ReceiverRules,
                         ::testing::Values(ReceiverCase{1, 0, 6, 1},   // not own
                                           ReceiverCase{1, 0, 5, 6},   // not adjacent
                                           ReceiverCase{1, 1, 4, 5},   // other continent, blockade
                                           ReceiverCase{1, 0, 4, 0},   // other continent, no blockade
                                           ReceiverCase{10, 0, 5, 0},  // anywhere
                                           ReceiverCase{10, 1, 4, 0}));

TEST_F(GameStepTest, ExitWhileChoosingTheReceiverDropsTheDonor)
{
    at(PhaseSelectReceiver, {{1, 1}, {1, 1}, {1, 5}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 3;
    g->state.freeMovesLeft = 1;
    exitAndStep();
    EXPECT_EQ(phase(), PhaseSelectDonor);
    EXPECT_EQ(g->state.fromTerritory, 0);
}

TEST_F(GameStepTest, ChoosingZeroKeepsTheFreeMove)
{
    at(PhaseFreeMove, {{1, 1}, {1, 1}, {1, 5}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 3;
    g->state.toTerritory = 2;
    g->state.freeMovesLeft = 1;
    ui.armyCounts = {0};
    step();
    EXPECT_EQ(phase(), PhaseSelectDonor);
    EXPECT_EQ(g->state.freeMovesLeft, 1);
    EXPECT_EQ(g->state.fromTerritory, 0);
}

TEST_F(GameStepTest, SuccessfulAttackModeWithoutCaptureEndsTheTurnAtOnce)
{
    g->settings.rules.freeMoveMode = FreeMovesOneIfCaptured;
    at(PhaseSelectAttacker, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    exitAndStep();
    EXPECT_EQ(phase(), PhaseSelectDonor);
    EXPECT_EQ(g->state.freeMovesLeft, 0);
    step();
    EXPECT_EQ(phase(), PhaseEndTurn);
    step();
    EXPECT_EQ(g->state.currentPlayer, 2);

    // With a capture this turn the move is granted.
    g->state.currentPlayer = 1;
    g->flags.capturedThisTurn = 1;
    at(PhaseSelectAttacker, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    exitAndStep();
    EXPECT_EQ(g->state.freeMovesLeft, 1);
}

TEST_F(GameStepTest, ExitWhileChoosingADonorEndsTheTurn)
{
    at(PhaseSelectDonor, {{1, 5}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->state.freeMovesLeft = 1;
    exitAndStep();
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(phase(), PhaseTurnStart);
    EXPECT_EQ(g->step.phaseEntered, 1);
}

TEST_F(GameStepTest, SequentialOrderStartsARoundWhenPassingTheStarterEvenIfDead)
{
    testing::setPlayers(*g, {Human, Human, Human});
    g->flags.startingPlayer = 2;
    g->playerRecords[2].status = StatusDead;
    at(PhaseEndTurn, {{1, 1}, {1, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}});
    g->state.roundNumber = 4;
    step();
    EXPECT_EQ(g->state.currentPlayer, 3);
    EXPECT_EQ(phase(), PhaseRoundStart);
    EXPECT_EQ(g->state.roundNumber, 5);
    EXPECT_EQ(g->playerHistory[3].territoriesByRound[5], 4);
    EXPECT_EQ(ui.first("setWindowTitle")->text, "Orvantis Round: 5");
    EXPECT_EQ(ui.sounds(), std::vector<int>{SoundNewRound});

    ui.clear();
    g->state.gamePhase = PhaseEndTurn;
    step();
    EXPECT_EQ(g->state.currentPlayer, 1);
    EXPECT_EQ(phase(), PhaseTurnStart);
    EXPECT_EQ(g->state.roundNumber, 5);
}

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
        std::sort(turns.begin(), turns.end());
        if (round == 0) {
            EXPECT_EQ(turns, (std::vector<int>{2, 4}));
        } else {
            EXPECT_EQ(turns.size(), 2u);  // the rest of the round after its first player
        }
    }
}

TEST_F(GameStepTest, AllComputersPlayOnAfterTheLastHumanDies)
{
    for (int p : {1, 2}) g->playerRecords[p].kind = Balanced;
    g->settings.rules.hideNonAdjacent = 1;
    at(PhaseEndTurn, {{1, 3}, {1, 3}, {1, 3}, {2, 3}, {2, 3}, {2, 3}});
    step();
    EXPECT_EQ(g->flags.allHumansDead, 1);
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 2);
    EXPECT_EQ(g->state.currentPlayer, 2);
    for (int i = 0; i < 20; ++i) step();
    EXPECT_NE(phase(), PhaseHeld);
}

}  // namespace
}  // namespace orv
