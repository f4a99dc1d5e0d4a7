#pragma once

#include <cstdint>

#include "computer/computer_turn.h"
#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// The computer player's attack decisions, all about the pair in
// fromTerritory / toTerritory of the current player.

// Whether stage 1..6 of the attack step attacks the pair.
bool shouldAttack(Game& g, int stage);

// The final odds test of the general stage.
bool oddsAreGood(Game& g);

// Fights on the pair while shouldAttack(stage) holds. Attacked when it fought
// and stopped (a capture, or the decision turned), BonusToPlace after an
// elimination with a bonus, NoAttack when the battle refused the pair or the
// game was won.
ComputerAttack pressAttack(Game& g, GameUi& ui, int stage);

// Shares the source's armies between it and the territory just captured.
void computerMoveAfterCapture(Game& g);

// Human-owned territories among t and its neighbours; 0 before the first
// round and for a t that is no territory.
int32_t humanPresence(const Game& g, int t);

}  // namespace orv
