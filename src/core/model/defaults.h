#pragma once

#include "game.h"

namespace orv {

// A player slot as a fresh configuration has it (slot 0 included: it holds
// the colour of unowned territories).
Player defaultPlayer(int slot);

// The default colour of each slot 0..8.
Rgb defaultPlayerColour(int slot);

// Every player slot and both settings blocks to their defaults.
void applyDefaultPlayersAndSettings(Game& g);

}  // namespace orv
