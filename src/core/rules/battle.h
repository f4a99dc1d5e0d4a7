#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// What one battle came to. Refused: the pair is no legal attack and nothing
// changed. Fought: no capture. Captured: the defender's territory changed
// hands. Eliminated: that capture took the defender's last territory (the
// elimination is recorded, its bonus pending). Won: the capture won the game.
enum class BattleResult { Refused, Fought, Captured, Eliminated, Won };

// Fights one attack of fromTerritory on toTerritory for currentPlayer:
// scores the exchanges, applies them until the defender has no army left or
// the attacker is down to one, books the statistics and sounds, and on a
// capture hands the territory (with 0 armies) to the attacker, looks for a
// winner and records an eliminated player (the phase shows Eliminating while
// its sound plays). A pair is refused when a territory lies outside the map,
// the attacker is not owned by currentPlayer, or the defender is owned by
// currentPlayer or by no player. Adjacency and the blockade are the callers'
// business.
BattleResult resolveBattle(Game& g, GameUi& ui);

// What a human's attack leaves: Refused and Over end this attack, MayContinue
// leaves an attacker that can fight on, BonusToPlace an elimination bonus in
// armiesToPlace, Won a won game.
enum class HumanAttack { Refused, Over, MayContinue, BonusToPlace, Won };

// One attack of the human current player: the battle, the army-count box for
// moving in after a capture, and the bonus for an elimination.
HumanAttack humanAttack(Game& g, GameUi& ui);

// After an elimination: if the bonus is pending and bonusArmiesMode is not
// "None", clears the flag, sets armiesToPlace to 5 x bonusMultiplier, raises
// the multiplier for the escalating modes and returns true.
bool awardEliminationBonus(Game& g);

}  // namespace orv
