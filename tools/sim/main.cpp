// orvantis-sim: plays all-computer games headless on the real engine, as New
// Game would with the window's timer ticking.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "sim_options.h"
#include "sim_run.h"
#include "sim_setup.h"
#include "sim_summary.h"

namespace {

using namespace orv;
using namespace orv::sim;

int fail(const std::string& message)
{
    std::fprintf(stderr, "orvantis-sim: %s\n", message.c_str());
    return 2;
}

int playOne(const Options& o, Game& g)
{
    g.rng.seed(*o.seed);
    const GameResult r = playGame(g, o.maxSteps, o.trace ? stdout : nullptr, o.check);
    if (!r.checkFailure.empty()) {
        std::fprintf(stderr, "orvantis-sim: check failed at step %lld: %s\n", static_cast<long long>(r.steps),
                     r.checkFailure.c_str());
        return 1;
    }
    if (!o.trace) {
        std::printf("END %s steps=%lld round=%d winner=%d\n", r.won ? "won" : "max-steps",
                    static_cast<long long>(r.steps), r.round, r.winner);
    }
    return 0;
}

void drawProgress(int64_t done, int64_t total)
{
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(done * kWidth / total);
    std::fprintf(stderr, "\r[%s%s] %lld/%lld", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), static_cast<long long>(done),
                 static_cast<long long>(total));
    std::fflush(stderr);
}

int playMany(const Options& o, const Game& prepared)
{
    const int64_t games = *o.games;
    const uint32_t firstSeed = o.seed.value_or(1);
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (jobs > games) jobs = static_cast<int>(games);

    std::vector<GameResult> results(static_cast<size_t>(games));
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        auto g = std::make_unique<Game>();
        for (int64_t i = next++; i < games; i = next++) {
            *g = prepared;
            // Seeds wrap around like the generator's state.
            g->rng.seed(static_cast<uint32_t>(firstSeed + static_cast<uint64_t>(i)));
            results[static_cast<size_t>(i)] = playGame(*g, o.maxSteps, nullptr, o.check);
            ++done;
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    const bool terminal = isatty(STDERR_FILENO) == 1;
    while (terminal && done < games) {
        drawProgress(done, games);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (auto& t : threads) t.join();
    if (terminal) {
        drawProgress(games, games);
        std::fputc('\n', stderr);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int status = 0;
    for (int64_t i = 0; i < games; ++i) {
        const GameResult& r = results[static_cast<size_t>(i)];
        if (!r.checkFailure.empty()) {
            std::fprintf(stderr, "orvantis-sim: seed %u: check failed at step %lld: %s\n",
                         static_cast<uint32_t>(firstSeed + static_cast<uint64_t>(i)),
                         static_cast<long long>(r.steps), r.checkFailure.c_str());
            status = 1;
        }
    }
    std::printf("map %s, seeds %u.., %d threads%s\n", o.map.c_str(), firstSeed, jobs,
                o.check ? ", checked" : "");
    printSummary(stdout, results, seconds);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) {
        if (args.empty()) std::fputs(kUsage, stderr);
        return fail(error);
    }
    auto game = prepareGame(*options, error);
    if (!game) return fail(error);
    return options->games ? playMany(*options, *game) : playOne(*options, *game);
}
