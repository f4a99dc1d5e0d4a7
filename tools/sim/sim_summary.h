#pragma once

#include <cstdio>
#include <vector>

#include "sim_run.h"

namespace orv::sim {

// Wins per slot and per personality, rounds (median, max), games that
// reached max-steps, and the speed over the wall time of the whole run.
void printSummary(std::FILE* out, const std::vector<GameResult>& results, double seconds);

}  // namespace orv::sim
