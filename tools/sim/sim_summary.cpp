/*
 * Adds up the results of a run and prints them as a short text report. One pass over the results
 * collects the steps, the rounds and the wins by slot and personality. The rounds are then sorted,
 * which gives both the median and the maximum.
 */
#include "sim_summary.h"

#include <algorithm>
#include <array>

#include "model/model_ops.h"

namespace orv::sim {

namespace {

const char* kindName(int kind)
{
    switch (kind) {
        case Human:
            return "Human";
        case Aggressive:
            return "Aggressive";
        case Defensive:
            return "Defensive";
        case Balanced:
            return "Balanced";
        default:
            return "other";
    }
}

}  // namespace

void printSummary(std::FILE* out, const std::vector<GameResult>& results, double seconds)
{
    // Slots count from 1, so one extra element lets a slot be its own index.
    std::array<int64_t, kPlayerSlots + 1> bySlot{};
    std::array<int64_t, 6> byKind{};  // 0: any other kind
    std::vector<int32_t> rounds;
    int64_t won = 0, capped = 0, steps = 0;
    for (const GameResult& r : results) {
        steps += r.steps;
        rounds.push_back(r.round);
        // A game without a win has already added its steps and round, but counts for no slot or
        // personality.
        if (!r.won) {
            ++capped;
            continue;
        }
        ++won;
        if (isPlayerSlot(r.winner)) ++bySlot[r.winner];
        // Kinds outside 1..4 share element 0, printed as "other", which also keeps the index
        // inside the array.
        ++byKind[r.winnerKind >= 1 && r.winnerKind <= 4 ? r.winnerKind : 0];
    }
    std::sort(rounds.begin(), rounds.end());

    std::fprintf(out, "games %zu: won %lld, reached max-steps %lld\n", results.size(),
                 static_cast<long long>(won), static_cast<long long>(capped));
    std::fprintf(out, "wins by slot:");
    for (int p = 1; p <= kPlayerSlots; ++p)
        std::fprintf(out, " %d:%lld", p, static_cast<long long>(bySlot[p]));
    std::fprintf(out, "\nwins by personality:");
    // The three computer personalities are printed even with no wins; Human and "other" appear
    // only when they have some.
    for (int k : {int{Aggressive}, int{Defensive}, int{Balanced}, int{Human}, 0})
        if (byKind[k] > 0 || (k >= Aggressive && k <= Balanced))
            std::fprintf(out, " %s:%lld", kindName(k), static_cast<long long>(byKind[k]));
    std::fprintf(out, "\n");
    if (!rounds.empty()) {
        const size_t n = rounds.size();
        // For an even count the two middle values are averaged, and dividing by 2.0 keeps the
        // half: 14 and 17 give 15.5.
        const double median = n % 2 ? rounds[n / 2] : (rounds[n / 2 - 1] + rounds[n / 2]) / 2.0;
        std::fprintf(out, "rounds: median %g, max %d\n", median, rounds.back());
    }
    // A run timed at zero seconds prints a speed of 0 instead of dividing by zero.
    std::fprintf(out, "steps: %lld in %.2f s, %.0f steps/s\n", static_cast<long long>(steps), seconds,
                 seconds > 0 ? static_cast<double>(steps) / seconds : 0.0);
}

}  // namespace orv::sim
