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

// What one attack step of a computer player did: nothing worth attacking (or
// the game is won), an attack (the next step attacks again), or an
// elimination whose bonus is now to place.
enum class ComputerAttack { NoAttack, Attacked, BonusToPlace };

// Chooses a pair and fights through resolveBattle.
ComputerAttack computerAttackStep(Game& g, GameUi& ui);

// Moves armies between two own territories; true when it moved, false when
// it found no move. Called only while freeMovesLeft is at least 1.
bool computerFreeMove(Game& g, GameUi& ui);

}  // namespace orv
