#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/game.h"

namespace orv::soak {

// One rule combination: the settings and players of a configuration file,
// the built-in map to play it on and a one-line description.
struct SoakConfig {
    std::unique_ptr<Game> game;  // the defaults with this combination over them
    std::string map;             // "orvantis" or "australia"
    std::string description;
};

// count combinations in which every value of every varied setting occurs
// equally often (within one), spread over the combinations by a fixed
// shuffle, so that the same count always gives the same plan.
std::vector<SoakConfig> makeSoakPlan(int count);

}  // namespace orv::soak
