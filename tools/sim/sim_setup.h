#pragma once

#include <memory>
#include <string>

#include "model/game.h"
#include "sim_options.h"

namespace orv::sim {

// A game ready for its first step, as New Game leaves it: the defaults, the
// configuration file if one was given, the map, every territory unowned, a
// game loaded and phase -20. The generator is seeded by the caller. Empty,
// with a one-line reason in error, when a file is missing, unreadable or
// unfit for a game without humans.
std::unique_ptr<Game> prepareGame(const Options& options, std::string& error);

}  // namespace orv::sim
