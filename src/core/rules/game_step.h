#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Performs the next piece of work of the game for the state in gamePhase and
// returns. clicked is the territory the user clicked (0 for a timer tick or a
// click beside every territory). Never re-entered: the shell keeps busy set
// around the call.
void gameStep(Game& g, GameUi& ui, int clicked);

// Passes the turn to the next active player, in slot order or, with "Random
// Player Order", to a random player that has not had its turn this round.
// startTurn 0 only changes currentPlayer (claiming); 1 also starts the turn
// (phase 10) or, when the round is over, a new round (phase 0).
void nextPlayer(Game& g, GameUi& ui, int startTurn);

// Shows a two-line warning in the status panel and beeps; with "Territory
// Selection Warnings" switched off only beeps, unless always is set.
void raiseWarning(Game& g, GameUi& ui, int code, bool always = false);

// Warning codes of the status panel.
enum WarningCode : int {
    WarnNotOwned = 1,
    WarnAttackerTooWeak = 2,
    WarnNoEnemyNeighbour = 3,
    WarnDefenderOwn = 4,
    WarnNotSameContinent = 5,
    WarnNotAdjacent = 6,
    WarnDonorTooWeak = 8,
    WarnNoFirstPlayer = 9,
};

}  // namespace orv
