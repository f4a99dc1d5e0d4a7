#pragma once

#include <cstdint>
#include <memory>

#include "model/game.h"

namespace orv::bench {

// A 200-territory map without a picture: 20 x 10 territories numbered row by
// row, continents of 5 along each row, grid neighbours plus both diagonals of
// one direction; eight computer players of every personality.
std::unique_ptr<Game> gridGameOfEight();

// The game as New Game leaves it on g's map: no round, nobody to move, every
// territory unowned, a game loaded and phase -20.
void startNewGame(Game& g);

// One of the built-in maps (0 "Orvantis", 1 "Australia") with the default
// players and rules, the human slot played by a Balanced computer, at New
// Game; empty when the map does not load.
std::unique_ptr<Game> newGameOnInternalMap(MapSource mapSource);

}  // namespace orv::bench
