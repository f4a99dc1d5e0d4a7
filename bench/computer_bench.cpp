// Speed of the computer players and of whole games: one attack step and one
// placement on a 200-territory map with eight players, whole games of the
// four default players on the built-in maps, and the slowest single step of
// whole eight-player games on the 200-territory map.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench_games.h"
#include "computer/computer_turn.h"
#include "model/model_ops.h"
#include "port/quiet_ui.h"
#include "rules/game_step.h"

namespace orv {
namespace {

// Nobody watches: no call changes the game.

constexpr int kStepLimit = 1000000;

// The 200-territory map in the middle of a game: random owners with 1..12
// armies, round 8, player 1 to move.
std::unique_ptr<Game> midGame(uint32_t seed)
{
    auto g = bench::gridGameOfEight();
    g->rng.seed(seed);
    for (int t = 1; t <= g->territoryCount; ++t) {
        g->territories[t].owner = g->rng.rand() % kPlayerSlots + 1;
        g->territories[t].armies = g->rng.rand() % 12 + 1;
    }
    g->flags.noGame = 0;
    g->state.roundNumber = 8;
    g->state.currentPlayer = 1;
    recountPlayers(*g);
    return g;
}

void BM_ComputerAttackStep(benchmark::State& state)
{
    const auto prepared = midGame(7);
    prepared->state.gamePhase = GamePhase::Attack;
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
    const auto prepared = midGame(7);
    prepared->state.gamePhase = GamePhase::ArmiesComputed;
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
// Balanced computer) from New Game to the win, one timer step after another,
// a new seed each game. The map is loaded once, outside the timing.
void BM_WholeGame(benchmark::State& state)
{
    const auto prepared = bench::newGameOnInternalMap(static_cast<MapSource>(state.range(0)));
    if (!prepared) {
        state.SkipWithError("the built-in map does not load");
        return;
    }
    auto g = std::make_unique<Game>();
    QuietUi ui;
    uint32_t seed = 1;
    int64_t steps = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *g = *prepared;
        g->rng.seed(seed++);
        state.ResumeTiming();
        int i = 0;
        for (; i < kStepLimit && g->state.gamePhase != GamePhase::GameWon; ++i) gameStep(*g, ui, 0);
        steps += i;
        rounds += g->state.roundNumber;
        if (g->state.gamePhase != GamePhase::GameWon) {
            state.SkipWithError("a game was not won within the step limit");
            break;
        }
    }
    state.counters["steps/game"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.counters["rounds/game"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);

// Whole eight-player games on the 200-territory map, from New Game to the
// win, each step timed on its own. The benchmark's time is that of a whole
// game; the counters give the slowest step and the 99th percentile of all
// steps of all games run, in microseconds.
void BM_SlowestStep200(benchmark::State& state)
{
    auto prepared = bench::gridGameOfEight();
    bench::startNewGame(*prepared);
    auto g = std::make_unique<Game>();
    QuietUi ui;
    uint32_t seed = 1;
    std::vector<float> stepMicros;
    for (auto _ : state) {
        state.PauseTiming();
        *g = *prepared;
        g->rng.seed(seed++);
        state.ResumeTiming();
        int i = 0;
        for (; i < kStepLimit && g->state.gamePhase != GamePhase::GameWon; ++i) {
            const auto start = std::chrono::steady_clock::now();
            gameStep(*g, ui, 0);
            const auto end = std::chrono::steady_clock::now();
            stepMicros.push_back(std::chrono::duration<float, std::micro>(end - start).count());
        }
        if (g->state.gamePhase != GamePhase::GameWon) {
            state.SkipWithError("a game was not won within the step limit");
            break;
        }
    }
    if (stepMicros.empty()) return;
    const size_t p99 = stepMicros.size() * 99 / 100;
    std::nth_element(stepMicros.begin(), stepMicros.begin() + static_cast<std::ptrdiff_t>(p99),
                     stepMicros.end());
    state.counters["p99_step_us"] = stepMicros[p99];
    state.counters["max_step_us"] = *std::max_element(stepMicros.begin(), stepMicros.end());
    state.counters["steps/game"] =
        benchmark::Counter(static_cast<double>(stepMicros.size()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SlowestStep200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
