#pragma once

#include <vector>

#include "model/game.h"

namespace orv {

// The territories a click of the human to move would be taken for in the
// current phase, in number order: what the keyboard's focus ring visits.
// Own territories while placing, attackers that can attack, the targets of
// the chosen attacker, donors with a receiver in reach, the receivers of the
// chosen donor; unclaimed territories while claiming (every territory under
// "Manual"). Empty while a computer is to move or the phase takes no click.
std::vector<int> acceptedTerritories(const Game& g);

// The neighbours of t that armies from t can reach now: all of them but
// those behind a continent border while a blockade is in force.
std::vector<int> reachableNeighbours(const Game& g, int t);

}  // namespace orv
