// Speed of the battle odds, worked out afresh on every selection: 999 armies
// against 999 under each scoring mode, with the new-continent penalty, and
// with a cheating attacker against a human (the one case where the battles
// are not a row of alike exchanges and every state of the table is visited).

#include <benchmark/benchmark.h>

#include "rules/battle_odds.h"

namespace orv {
namespace {

void oddsAt999(benchmark::State& state, int32_t scoring, BattleAdjustments adjust)
{
    OddsRules rules;
    rules.attackScoring = scoring;
    rules.adjust = adjust;
    battleOdds(rules, 999, 999);  // the dice lists are worked out once per program
    for (auto _ : state) benchmark::DoNotOptimize(battleOdds(rules, 999, 999));
}

const BattleAdjustments kNone{};
const BattleAdjustments kPenalty{true, false, false};
const BattleAdjustments kCheat{false, true, false};

BENCHMARK_CAPTURE(oddsAt999, weighted, ScoringWeighted, kNone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, dice, ScoringDice, kNone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, dice_penalty, ScoringDice, kPenalty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, even, ScoringEvenChances, kNone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, even_penalty, ScoringEvenChances, kPenalty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, wild, ScoringWildlyRandom, kNone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, pure_logic, ScoringPureLogic, kNone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, pure_logic_penalty, ScoringPureLogic, kPenalty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, even_cheat, ScoringEvenChances, kCheat)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oddsAt999, dice_cheat, ScoringDice, kCheat)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
