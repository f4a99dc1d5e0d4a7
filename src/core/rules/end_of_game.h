#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Recounts the players (marking those without territory dead once rounds are
// played) and looks for a winner: the current player, or with team play its
// team, owning every territory. On a win (true) it gives a just-captured
// territory without armies one army from fromTerritory and sets
// markedTerritory to 1 until the win is announced; the caller enters
// GameWon. Also notices when no active human is left.
bool checkForWinner(Game& g, GameUi& ui);

// The game record's side of leaving a game: no game, phase Held, round 0,
// hidden territories no longer suspended, every player that took part active
// again, no map.
void resetAfterGame(Game& g);

// Leaves the game: resetAfterGame, the plain window title, then the window's
// side (which in a campaign loads the next scenario).
void endGame(Game& g, GameUi& ui);

}  // namespace orv
