// Speed of the computer player's decisions: one attack step and one placement
// on a full-size map with eight players, and whole games on the built-in maps.

#include <benchmark/benchmark.h>

#include <memory>

#include "computer/computer_turn.h"
#include "map/map_files.h"
#include "map/map_image.h"
#include "model/defaults.h"
#include "model/model_ops.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"
#include "rules/game_step.h"

namespace orv {
namespace {

// Nobody watches: no call changes the game.

// 20 x 10 territories numbered row by row, continents of 5 along each row,
// grid neighbours plus both diagonals of one direction; eight computer
// players of every personality holding random territories with 1..12 armies.
std::unique_ptr<Game> largeGame(uint32_t seed)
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
                g->continents[c].bonus = 2 + c % 5;
            }
            ++g->continents[c].memberCount;
            Territory& ter = g->territories[t];
            ter.continent = c;
            int n = 0;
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
    g->rng.seed(seed);
    for (int t = 1; t <= g->territoryCount; ++t) {
        g->territories[t].owner = g->rng.rand() % kPlayerSlots + 1;
        g->territories[t].armies = g->rng.rand() % 12 + 1;
    }
    g->flags.noGame = 0;
    g->state.roundNumber = 8;
    g->state.currentPlayer = 1;
    g->display.stepIntervalMs = 100;
    recountPlayers(*g);
    return g;
}

void BM_ComputerAttackStep(benchmark::State& state)
{
    const auto prepared = largeGame(7);
    prepared->state.gamePhase = PhaseAttack;
    auto g = std::make_unique<Game>();
    QuietUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        *g = *prepared;
        state.ResumeTiming();
        benchmark::DoNotOptimize(computerAttackStep(*g, ui));
    }
}
BENCHMARK(BM_ComputerAttackStep);

void BM_ComputerPlaceArmies(benchmark::State& state)
{
    const auto prepared = largeGame(7);
    prepared->state.gamePhase = PhaseArmiesComputed;
    prepared->state.armiesToPlace = 25;
    auto g = std::make_unique<Game>();
    QuietUi ui;
    for (auto _ : state) {
        state.PauseTiming();
        *g = *prepared;
        state.ResumeTiming();
        computerPlaceArmies(*g, ui);
        benchmark::DoNotOptimize(g->state.armiesToPlace);
    }
}
BENCHMARK(BM_ComputerPlaceArmies);

// A whole game of the four default players (the human slot played as a
// Balanced computer), from New Game to the win.
void BM_WholeGame(benchmark::State& state)
{
    auto prepared = std::make_unique<Game>();
    applyDefaultPalette(*prepared);
    applyDefaults(*prepared);
    prepared->playerRecords[1].kind = Balanced;
    prepared->state.mapSource = static_cast<int32_t>(state.range(0));
    QuietUi ui;
    MapImage image;
    if (!loadMap(*prepared, image, ui)) {
        state.SkipWithError("the built-in map does not load");
        return;
    }
    deriveMapTables(*prepared, image);
    for (int t = 1; t <= prepared->territoryCount; ++t) prepared->territories[t].owner = 0;
    prepared->flags.noGame = 0;
    prepared->state.gamePhase = PhaseSetUp;

    auto g = std::make_unique<Game>();
    uint32_t seed = 1;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *g = *prepared;
        g->rng.seed(seed++);
        state.ResumeTiming();
        for (int i = 0; i < 200000 && g->state.gamePhase != PhaseGameWon; ++i, ++steps) gameStep(*g, ui, 0);
    }
    state.counters["steps/game"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
