#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// New armies of player for a turn: one per territoriesPerArmy territories
// held plus the bonus of every continent held whole, within minNewArmies ..
// maxNewArmies. With team play the team's holdings count and the total is
// shared among the team's active members. 0 without a map or game, and for a
// slot that is no player.
int computeNewArmies(const Game& g, int player);

// The human current player puts a chosen part of armiesToPlace on
// markedTerritory through the army-count box (0..armiesToPlace), while the
// phase is PlaceAmount.
void placeArmiesOn(Game& g, GameUi& ui);

}  // namespace orv
