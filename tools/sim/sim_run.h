#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/game.h"

namespace orv::sim {

struct GameResult {
    bool won = false;
    int64_t steps = 0;
    int32_t round = 0;
    int32_t winner = 0;        // slot, 0 when the game reached max-steps
    int32_t winnerKind = 0;    // the winner's personality
    std::string checkFailure;  // empty when every check held
};

// Plays g from its current state with one gameStep(0) per timer tick until
// the game is won or maxSteps steps were made. With trace set, writes one
// line per step and the end line. With check set, stops at the first step
// after which an invariant fails.
GameResult playGame(Game& g, int64_t maxSteps, std::FILE* trace, bool check);

// The invariants of a game in progress; an empty string when they hold.
std::string checkInvariants(const Game& g);

}  // namespace orv::sim
