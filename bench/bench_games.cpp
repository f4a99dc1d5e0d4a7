/*
 * Builds games for the benchmarks to start from. gridGameOfEight computes a board and eight
 * computer players by arithmetic alone and leaves owners and game phase to the caller, while
 * newGameOnInternalMap loads a built-in map and ends in startNewGame. startNewGame needs the
 * territory count already set, since it clears owners up to that number.
 */
#include "bench_games.h"

#include <utility>

#include "map/map_files.h"
#include "map/map_image.h"
#include "model/defaults.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"

namespace orv::bench {

std::unique_ptr<Game> gridGameOfEight()
{
    constexpr int kWidth = 20, kHeight = 10, kContinentWidth = 5;
    auto g = std::make_unique<Game>();
    applyDefaultPlayersAndSettings(*g);
    g->territoryCount = kWidth * kHeight;
    int c = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int t = y * kWidth + x + 1;
            if (x % kContinentWidth == 0) {
                ++c;
                g->continents[c].firstTerritory = t;
                // Four continents to a row make 40 in all, with a bonus of 2 to 6: c = 1 gives 3,
                // c = 5 gives 2.
                g->continents[c].bonus = 2 + c % 5;
            }
            ++g->continents[c].memberCount;
            Territory& ter = g->territories[t];
            ter.continent = c;
            int n = 0;
            // Each offset appears with its opposite, so adjacency is mutual, and those off the
            // board are dropped: territory 1 at (0, 0) gets 2, 21 and 22.
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < kWidth && ny >= 0 && ny < kHeight)
                    ter.neighbours[n++] = ny * kWidth + nx + 1;
            }
        }
    }
    g->continentCount = c;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g->playerRecords[p];
        player.status = StatusActive;
        player.kind = Aggressive + (p - 1) % 3;
        player.intelligence = 10 - (p - 1) % 3;
        player.favorsAttacking = (p - 1) % 6;
        player.strategy = (p - 1) % 3;
    }
    g->display.stepIntervalMs = 100;
    return g;
}

void startNewGame(Game& g)
{
    GameStateBlock& s = g.state;
    s.currentPlayer = s.roundNumber = s.blockadeActive = s.markedTerritory = s.armiesToPlace = 0;
    s.fromTerritory = s.toTerritory = 0;
    s.campaignActive = 0;
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].owner = 0;
    g.flags.busy = 0;
    g.flags.noGame = 0;
    s.gamePhase = GamePhase::SetUp;
}

std::unique_ptr<Game> newGameOnInternalMap(MapSource mapSource)
{
    auto g = std::make_unique<Game>();
    applyDefaultPalette(*g);
    applyDefaults(*g);
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g->playerRecords[p].kind == Human) g->playerRecords[p].kind = Balanced;
    g->state.mapSource = mapSource;
    QuietUi ui;
    MapImage image;
    if (!loadMap(*g, image, ui)) return nullptr;
    // The tables must be derived here, while the picture exists: image is dropped on return.
    deriveMapTables(*g, image);
    startNewGame(*g);
    return g;
}

}  // namespace orv::bench
