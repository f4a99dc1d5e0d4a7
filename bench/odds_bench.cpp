// Speed of the battle odds, worked out afresh on every selection: every
// scoring mode with every mix of the adjustments (the new-continent penalty,
// a cheating attacker against a human, the weak computer's handicap), at 999
// armies against 999 and at 50 against 50. "Weighted" scores as "Even
// Chances" does and is left out. The odds keep what they work out from a
// set of rules for the thread's later calls: "odds_first" times the first
// call of a fresh thread (the thread's own start is timed alone as
// "odds_first/thread_only"). "Wildly Random" with the cheat works out only
// the states that can move its answer; "odds_even_chance" times it from the
// start with 999 armies on one side where pressing on is about an even
// chance, where most of its table matters.

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "rules/battle_odds.h"

namespace orv {
namespace {

void odds(benchmark::State& state, OddsRules rules, int a, int d)
{
    battleOdds(rules, a, d);  // the dice lists are worked out once per program
    for (auto _ : state) benchmark::DoNotOptimize(battleOdds(rules, a, d));
}

void firstOdds(benchmark::State& state, OddsRules rules, int armies)
{
    battleOdds(rules, armies, armies);  // the dice lists are worked out once per program
    for (auto _ : state) {
        std::thread fresh([&] { benchmark::DoNotOptimize(battleOdds(rules, armies, armies)); });
        fresh.join();
    }
}

void threadOnly(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread fresh([] {});
        fresh.join();
    }
}

std::string adjustName(const BattleAdjustments& adjust)
{
    std::string name;
    auto add = [&](bool on, const char* what) {
        if (!on) return;
        if (!name.empty()) name += '+';
        name += what;
    };
    add(adjust.newContinentPenalty, "penalty");
    add(adjust.cheat, "cheat");
    add(adjust.weakComputer, "weak");
    return name.empty() ? "plain" : name;
}

const bool kRegistered = [] {
    const std::pair<int32_t, const char*> scorings[] = {{ScoringEvenChances, "even"},
                                                        {ScoringDice, "dice"},
                                                        {ScoringWildlyRandom, "wild"},
                                                        {ScoringPureLogic, "pure_logic"}};
    for (int armies : {999, 50})
        for (const auto& [scoring, scoringName] : scorings)
            for (int mix = 0; mix < 8; ++mix) {
                OddsRules rules;
                rules.attackScoring = scoring;
                rules.adjust = {(mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0};
                const std::string name =
                    "odds/" + std::to_string(armies) + "/" + scoringName + "/" + adjustName(rules.adjust);
                benchmark::RegisterBenchmark(name.c_str(), odds, rules, armies, armies)
                    ->Unit(benchmark::kMicrosecond);
                if (armies == 999)
                    benchmark::RegisterBenchmark(("odds_first" + name.substr(4)).c_str(), firstOdds, rules,
                                                 armies)
                        ->Unit(benchmark::kMicrosecond)
                        ->UseRealTime();  // the work is another thread's
            }
    // Where the chance of pressing on is nearest one half (0.50-0.51) with 999 armies on one side.
    struct EvenStart {
        bool penalty, weak;
        int a, d;
    };
    for (const EvenStart& even : {EvenStart{false, false, 715, 999}, EvenStart{true, false, 999, 798},
                                  EvenStart{false, true, 999, 635}, EvenStart{true, true, 999, 420}}) {
        OddsRules rules;
        rules.attackScoring = ScoringWildlyRandom;
        rules.adjust = {even.penalty, true, even.weak};
        const std::string name = "odds_even_chance/" + std::to_string(even.a) + "x" + std::to_string(even.d) +
                                 "/wild/" + adjustName(rules.adjust);
        benchmark::RegisterBenchmark(name.c_str(), odds, rules, even.a, even.d)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("odds_first/thread_only", threadOnly)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    return true;
}();

}  // namespace
}  // namespace orv
