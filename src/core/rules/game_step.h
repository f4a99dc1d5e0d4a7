#pragma once

#include "model/game.h"
#include "port/game_ui.h"
#include "rules/phase_entry.h"

namespace orv {

// Performs the next piece of work of the game for the state in gamePhase and
// returns. clicked is the territory the user clicked (0 for a timer tick or a
// click beside every territory). Never re-entered: the shell keeps busy set
// around the call.
void gameStep(Game& g, GameUi& ui, int clicked);

// Changes a game that has just come in (a saved game, a campaign scenario, a
// new game on its map) so that every step can trust it: a current player
// outside the slots is put back on a real one, selections outside the map
// are dropped, and a player kind no dialog gives plays as "Balanced". The
// steps then only assert these.
void repairLoadedGame(Game& g);

// Passes the turn to the next active player, in slot order or, with "Random
// Player Order", to a random player that has not had its turn this round.
// startTurn 0 only changes currentPlayer (claiming); 1 also starts the turn
// (TurnStart) or, when the round is over, a new round (RoundStart).
void nextPlayer(Game& g, GameUi& ui, int startTurn);

// Shows a two-line warning in the status panel and beeps; with "Territory
// Selection Warnings" switched off only beeps, unless always is set.
void raiseWarning(Game& g, GameUi& ui, int code, bool always = false);

// "Pause Game": holds the game in GamePhase::Held and remembers the phase to go
// back to. Pausing a paused game keeps the first phase.
void pauseGame(Game& g);

// A timer tick while the game is paused: on an Exit request the game goes back
// to the phase it was paused in and the panel is refreshed. True when it
// resumed. A game that came paused from a file without that phase starts the
// current player's turn again.
bool resumePausedGame(Game& g, GameUi& ui);

// The step variables for a game continued from a saved position, which holds
// none of them: no warning is showing; a round that begins in RoundStart still
// draws its blockade; an announced blockade keeps its banner for the step
// after; a prompt counts as already shown, so an Exit in SelectAttacker ends the
// attacks at once.
StepState stepStateForLoadedGame(const Game& g);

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
