#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Clears the statistics of the last game, makes every player that took part
// active again, activates slots 1 and 2 when fewer than two play, deals the
// territories by "Territory Selection" ("Each player selects" and "Manual"
// deal nothing) and gives every territory its starting armies. False
// after the start-up error, when the game has already been ended.
bool dealTerritories(Game& g, GameUi& ui);

// The two automatic deals; each starts with currentPlayer and leaves it
// wherever the deal ends.
void dealRandom(Game& g);
void dealSemiRandom(Game& g);

// Once every territory has an owner: counts the players, marks those without
// territory dead, picks the weakest opening position (or asks, under
// "Select Starting Player?" and "Manual") as starting player, and begins
// round 1 with the start snapshot taken; the caller enters RoundStart. False
// when a territory has no owner or the starting player is not active.
bool startFirstRound(Game& g, GameUi& ui);

// "Restart Current Game": the territories as the snapshot holds them, the
// starting player to move, the statistics cleared.
void restoreStartPosition(Game& g, GameUi& ui);

}  // namespace orv
