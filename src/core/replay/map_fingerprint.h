#pragma once

#include <cstdint>

#include "model/game.h"

namespace orv {

// A hash (64-bit FNV-1a) of what the rules read of the loaded map: the
// territory and continent counts, each territory's continent and neighbours,
// each continent's bonus and members. A map that was changed since a replay
// was recorded gives another value.
uint64_t mapFingerprint(const Game& g);

}  // namespace orv
