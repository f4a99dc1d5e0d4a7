#pragma once

#include <QString>

#include "model/game.h"
#include "port/game_log.h"

namespace orv {

// One line of the battle log in words, with the map's territory names
// (mapNames()), e.g. "Round 3: Napoleon (Northmarch, 7 armies) attacks
// Genghis (Territory 14, 3 armies): dice 6 4 2 against 5 3; 2 won, 0 lost;
// 7 against 1."
QString battleLogLine(const Game& g, const GameLogEntry& entry);

}  // namespace orv
