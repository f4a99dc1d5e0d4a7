#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Decides, when a round begins, whether a continent blockade is in force for
// it (blockadeActive). Lifting one recolours the connector lines.
enum class BlockadeDraw { None, Begins, GoesOn };
BlockadeDraw drawBlockade(Game& g, GameUi& ui);

// Announces a blockade drawn for the round, once the phase says so: the
// banner and the warning, and new connector colours when it begins.
void announceBlockade(GameUi& ui, BlockadeDraw draw);

// Whether a move or attack from a to b crosses a continent border while a
// blockade is in force.
bool blockedByBlockade(const Game& g, int a, int b);

}  // namespace orv
