#pragma once

// The chance of pressing on under "Wildly Random" with the cheat's coin.

#include <optional>

#include "rules/battle_odds.h"

namespace orv::odds {

// The chance of taking d armies with a (a >= 2, d >= 1) by pressing on, for
// "Wildly Random" scoring, any adjustments; nothing when the rules' lists
// do not have the shape the method needs (then the table serves).
std::optional<double> pressingOnWildWithCoin(const OddsRules& rules, int a, int d);

}  // namespace orv::odds
