#pragma once

#include <memory>
#include <string>

#include "map/map_image.h"
#include "model/game.h"
#include "sim_options.h"

namespace orv::sim {

// A game ready for its first step and the map's colour table, which a saved
// game stores; the picture itself is dropped.
struct PreparedGame {
    std::unique_ptr<Game> game;
    MapImage colours;  // colourTable only, no pixels
    std::string mapName;
    int seat = 0;  // from a campaign: the slot of the human the scenario was made for
};

// A game ready for its first step. As New Game leaves it: the defaults, the
// configuration file if one was given, the map, every territory unowned, a
// game loaded and phase SetUp. With options.load, as Load Game leaves it: the
// saved game read over the defaults, no game pending and not busy, and the
// map it names loaded again. The generator is seeded by the caller. An empty
// game, with a one-line reason in error, when a file is missing, unreadable
// or unfit for a game without humans. With options.campaign, as the
// campaign's loader starts that scenario, its human replaced by a balanced
// computer player of options.seatIntelligence.
PreparedGame prepareGame(const Options& options, std::string& error);

}  // namespace orv::sim
