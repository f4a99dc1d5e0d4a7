#pragma once

#include "model/game.h"

namespace orv {

// The map colours a fresh program starts with (the configuration may change them).
void applyStartupPalette(Game& g);

}  // namespace orv
