#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Decides, when a round begins, whether a continent blockade is in force for
// it. A blockade sets BlockadeRound, shows the banner and sounds the warning. The
// connector lines are recoloured only when the state changes.
void drawBlockade(Game& g, GameUi& ui);

// Whether a move or attack from a to b crosses a continent border while a
// blockade is in force.
bool blockedByBlockade(const Game& g, int a, int b);

}  // namespace orv
