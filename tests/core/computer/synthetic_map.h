#pragma once

#include <memory>

#include "model/defaults.h"
#include "model/game.h"

namespace orv::testing {

// A grid of width x height territories numbered row by row; every row is cut
// into continents of continentWidth, so a continent's territories are
// consecutive. Neighbours: left, right, up, down and the lower-right
// diagonal. Default players and settings, territories unowned, phase -20.
inline std::unique_ptr<Game> syntheticGame(int width, int height, int continentWidth, uint32_t seed)
{
    auto g = std::make_unique<Game>();
    applyDefaultPlayersAndSettings(*g);
    g->territoryCount = width * height;
    int c = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int t = y * width + x + 1;
            if (x % continentWidth == 0) {
                ++c;
                g->continents[c].firstTerritory = t;
                g->continents[c].memberCount = 0;
                g->continents[c].bonus = 2 + c % 4;
            }
            ++g->continents[c].memberCount;
            Territory& ter = g->territories[t];
            ter.continent = c;
            int n = 0;
            auto add = [&](int nx, int ny) {
                if (nx >= 0 && nx < width && ny >= 0 && ny < height)
                    ter.neighbours[n++] = ny * width + nx + 1;
            };
            add(x - 1, y);
            add(x + 1, y);
            add(x, y - 1);
            add(x, y + 1);
            add(x + 1, y + 1);
            add(x - 1, y - 1);
        }
    }
    g->continentCount = c;
    g->flags.noGame = 0;
    g->state.gamePhase = GamePhase::SetUp;
    g->rng.seed(seed);
    return g;
}

}  // namespace orv::testing
