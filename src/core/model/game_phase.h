#pragma once

namespace orv {

// Stored in saved games, so the values are fixed.
enum GamePhase : int {
    PhaseRestart = -30,
    PhaseSetUp = -20,
    PhaseClaiming = -15,
    PhaseRoundStart = 0,
    PhaseBlockadeRound = 1,
    PhaseTurnStart = 10,
    PhaseRebellion = 11,
    PhasePlague = 12,
    PhaseArmiesComputed = 15,
    PhasePlaceSelect = 20,
    PhasePlaceAmount = 25,
    PhaseSelectAttacker = 30,
    PhaseSelectDefender = 35,
    PhaseAttack = 40,
    PhaseContinueAttack = 42,
    PhaseSelectDonor = 45,
    PhaseSelectReceiver = 50,
    PhaseFreeMove = 55,
    PhaseEndTurn = 60,
    PhaseGameWon = 100,
    PhaseHeld = 200,
    PhaseEliminating = 300,
};

}  // namespace orv
