#pragma once

#include <cstdint>
#include <string>

#include "model/game.h"

namespace orv {

// One line of the simulator's trace: "<step> <round> <player> <phase>
// <armies to place> <owner>:<armies> ..." for every territory, no newline.
std::string positionLine(const Game& g, int64_t step);

}  // namespace orv
