#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// The four decisions of a computer player, asked by the turn state machine
// for the current player, one per step.

// An unowned territory to claim, or 0 when there is none. The caller gives it
// to the current player.
int computerClaimTerritory(Game& g, GameUi& ui);

// Places all of armiesToPlace on own territories and marks each receiver in
// placedThisTurn (cleared for every territory first).
void computerPlaceArmies(Game& g, GameUi& ui);

// Chooses a pair and fights through resolveBattle; 1 when it fought, 0 when
// nothing is worth attacking. May set ArmiesComputed (bonus armies to
// place) or end the game (GameWon).
int computerAttackStep(Game& g, GameUi& ui);

// Moves armies between two own territories; 1 when it moved, 0 when it found
// no move. Called only while freeMovesLeft is at least 1.
int computerFreeMove(Game& g, GameUi& ui);

}  // namespace orv
