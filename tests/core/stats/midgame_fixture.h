#pragma once

#include <memory>
#include <string>

#include "map/map_files.h"
#include "map/map_image.h"
#include "model/defaults.h"
#include "model/game.h"
#include "model/model_ops.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "port/quiet_ui.h"

namespace orv::testing {

// A game between four computer players on the built-in Orvantis map, saved
// at the end of player 1's turn in round 15; player 3 was eliminated in round
// 11. Loaded as Load Game loads it, then recounted as the views recount.
struct SavedMidGame {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    MapImage image;
    bool loaded = false;
};

inline SavedMidGame loadMidGame()
{
    SavedMidGame m;
    Game& g = *m.game;
    applyDefaultPalette(g);
    applyDefaults(g);
    QuietUi ui;
    const std::string path = std::string(ORVANTIS_SOURCE_DIR) + "/tests/data/midgame.sav";
    if (readSavedGameFile(g, path, ui) != LoadOutcome::Loaded) return m;
    const int32_t saved = g.territoryCount;
    if (!loadMap(g, m.image, ui) || g.territoryCount != saved) return m;
    deriveMapTables(g, m.image);
    g.flags.noGame = 0;
    recountPlayers(g);
    m.loaded = true;
    return m;
}

}  // namespace orv::testing
