#pragma once

#include <optional>
#include <string>

#include "model/game.h"

namespace orv {

struct StatusLines {
    std::string first;
    std::string second;
};

// The prompt for the current phase; empty for a phase that leaves the panel as it is.
std::optional<StatusLines> promptFor(const Game& g);

// The two lines of a selection warning; unknown codes (0 included) ask for Exit.
StatusLines warningFor(int code);

}  // namespace orv
