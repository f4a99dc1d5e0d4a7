#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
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
    std::string saveFailure;   // empty when the game was saved or no save was asked for
};

// A save to make between two steps: after step afterStep (counted from 1),
// save is called; a non-empty answer is a failure that ends the game.
struct SavePoint {
    int64_t afterStep = 0;  // 0: none
    std::function<std::string(Game&)> save;
};

// Plays g from its current state with one gameStep(0) per timer tick until
// the game is won or maxSteps steps were made. With trace set, writes one
// line per step and the end line. With check set (always in a build with
// assertions on), stops at the first step after which an invariant fails. A save point the game does not
// reach is a save failure.
GameResult playGame(Game& g, int64_t maxSteps, std::FILE* trace, bool check, const SavePoint& savePoint = {});

// The invariants of a game in progress; an empty string when they hold.
std::string checkInvariants(const Game& g);

}  // namespace orv::sim
