#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Fights one attack of fromTerritory on toTerritory for currentPlayer:
// scores the exchanges, applies them until the defender has no army left or
// the attacker is down to one, books the statistics and sounds, and on a
// capture hands the territory (with 0 armies) to the attacker, looks for a
// winner and marks an eliminated player. Returns 1 when the attack was
// fought, 0 without any change when the pair is no legal attack (a territory
// outside the map, an attacker not owned by currentPlayer, a defender owned
// by currentPlayer or by no player). Adjacency and the blockade are the
// callers' business.
int resolveBattle(Game& g, GameUi& ui);

// One attack of the human current player: the battle, the army-count box for
// moving in after a capture, and the bonus for an elimination (then
// PlaceSelect). Leaves Attack when the attack can go on, else SelectAttacker.
void humanAttack(Game& g, GameUi& ui);

// After an elimination: if the bonus is pending and bonusArmiesMode is not
// "None", clears the flag, sets armiesToPlace to 5 x bonusMultiplier, raises
// the multiplier for the escalating modes and returns 1; else returns 0.
int awardEliminationBonus(Game& g);

}  // namespace orv
