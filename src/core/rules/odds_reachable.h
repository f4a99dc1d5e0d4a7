#pragma once

// The chance of pressing on, found from only the states the start can reach.

#include "rules/battle_odds.h"

namespace orv::odds {

// The chance of taking d armies with a (a >= 2, d >= 1) by attacking until
// the territory falls or one army is left; any scoring mode but "Wildly
// Random", whose outcomes change with every attacker count.
double pressingOnByReachableDiagonals(const OddsRules& rules, int a, int d);

}  // namespace orv::odds
