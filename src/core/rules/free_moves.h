#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Sets freeMovesLeft for the current player when its attacks end, from the
// "Free move" setting: none for a computer below intelligence 4, none in the
// "if successful attack" modes without a capture this turn, "Unlimited" is
// 9999 for a human and 20 for a computer. Values 10 and above (only files
// hold them) give one move. The modes of two or more moves also clear the
// computer's memory of its last free move.
void grantFreeMoves(Game& g);

// Moves armies from fromTerritory to toTerritory for the human current
// player: one army from a donor with two, else the count chosen in the box
// (0..armies - 1). Choosing 0 moves nothing and gives the move back.
void humanFreeMove(Game& g, GameUi& ui);

// Free moves that ignore adjacency and the blockade ("Free move" 10 and above).
inline bool freeMovesAnywhere(const Game& g)
{
    return g.settings.rules.freeMoveMode >= 10;
}

}  // namespace orv
