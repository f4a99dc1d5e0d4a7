#pragma once

// The chance of pressing on by the whole table of attacker and defender
// armies: every state up to the start is worked out. The reference the
// faster ways are checked against.

#include "rules/odds_lists.h"

namespace orv::odds {

// Row by row of attacker armies, each row from the nine below it.
double pressingOnByTable(OutcomeTables& tables, int maxA, int maxD);

// By diagonals of equal a + d, each from the nine before it.
double pressingOnByDiagonals(OutcomeTables& tables, int maxA, int maxD);

}  // namespace orv::odds
