// orvantis-sim: plays all-computer games headless on the real engine, as New
// Game would with the window's timer ticking.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "map/palette_ops.h"
#include "persistence/saved_game.h"
#include "port/quiet_ui.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "sim_options.h"
#include "sim_run.h"
#include "sim_setup.h"
#include "sim_summary.h"

namespace {

using namespace orv;
using namespace orv::sim;

// Returns the exit status for a bad command line or file, so that callers can report and leave in
// one statement.
int fail(const std::string& message)
{
    std::fprintf(stderr, "orvantis-sim: %s\n", message.c_str());
    return 2;
}

// Save Game between two steps: the live colour table as the window would
// hold it, busy while the file is written. The generator's state is reported
// so that a --load of the file can be given it as its --seed and play on as
// this game does.
SavePoint savePointOf(const Options& o, MapImage& colours)
{
    // Without --save-after the default SavePoint is passed on, with no callback of its own.
    if (o.saveAfter == 0) return {};
    // Both captures are references, so the options and the colour table must outlive the playGame
    // call that uses them. An empty result means the file was written; any other text becomes the
    // failure message.
    return {o.saveAfter, [&o, &colours](Game& g) -> std::string {
                recolourTerritories(g, colours, -1);
                applyConnectorColour(g, colours);
                QuietUi ui;
                g.flags.busy = 1;
                const int written = writeSavedGame(g, colours.colourTable, o.savePath, ui);
                g.flags.busy = 0;
                if (written != 1)
                    return ui.firstMessage.empty() ? "cannot save " + o.savePath : ui.firstMessage;
                std::fprintf(stderr, "orvantis-sim: saved after step %lld to %s, generator state %u\n",
                             static_cast<long long>(o.saveAfter), o.savePath.c_str(), g.rng.state);
                return {};
            }};
}

// Returns the exit status: 2 when the save failed, 1 when an invariant broke, otherwise 0.
int playOne(const Options& o, PreparedGame& prepared)
{
    Game& g = *prepared.game;
    // parseOptions insists on --seed when --games is absent, so the value is present. Seeding
    // comes after the game was prepared and replaces whatever generator state that left.
    g.rng.seed(*o.seed);
    const GameResult r =
        playGame(g, o.maxSteps, o.trace ? stdout : nullptr, o.check, savePointOf(o, prepared.colours));
    if (!r.saveFailure.empty()) {
        // Trace lines may still be buffered; flushing puts them ahead of the error when both
        // streams share an output.
        std::fflush(stdout);
        return fail(r.saveFailure);
    }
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

// The carriage return and the fixed bar width make each call overwrite the one before. At 250 of
// 1000 games, 250 * 40 / 1000 fills 10 places. total must not be 0, which holds because --games is
// at least 1.
void drawProgress(int64_t done, int64_t total)
{
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(done * kWidth / total);
    std::fprintf(stderr, "\r[%s%s] %lld/%lld", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), static_cast<long long>(done),
                 static_cast<long long>(total));
    std::fflush(stderr);
}

// Worker threads take game numbers from a shared counter and each writes only the result with that
// number. No lock is needed, and results stand in seed order however the threads were timed. The
// prepared game is only read: each worker plays on its own copy.
int playMany(const Options& o, const Game& prepared, int seat)
{
    const int64_t games = *o.games;
    const uint32_t firstSeed = o.seed.value_or(1);
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (jobs > games) jobs = static_cast<int>(games);

    std::vector<GameResult> results(static_cast<size_t>(games));
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        auto g = std::make_unique<Game>();
        // The atomic increment gives each number to one worker. A worker stops when it draws a
        // number past the end, so next runs beyond games; progress is therefore read from done,
        // which counts finished games.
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
    // This thread only draws while the workers play; when stderr is not a terminal it goes
    // straight to the joins.
    while (terminal && done < games) {
        drawProgress(done, games);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The results may be read only after the joins, which also make the workers' writes visible to
    // this thread.
    for (auto& t : threads) t.join();
    if (terminal) {
        // The loop above can end without having drawn the final count, so the full bar is drawn
        // here.
        drawProgress(games, games);
        std::fputc('\n', stderr);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int status = 0;
    // A broken invariant ends neither the run nor this report: each failing seed gets its line,
    // and the summary still follows. The seed is worked out as in the worker, so with a first seed
    // of 4294967295 the second game shows seed 0.
    for (int64_t i = 0; i < games; ++i) {
        const GameResult& r = results[static_cast<size_t>(i)];
        if (!r.checkFailure.empty()) {
            std::fprintf(stderr, "orvantis-sim: seed %u: check failed at step %lld: %s\n",
                         static_cast<uint32_t>(firstSeed + static_cast<uint64_t>(i)),
                         static_cast<long long>(r.steps), r.checkFailure.c_str());
            status = 1;
        }
    }
    const std::string from = !o.campaign.empty()
                                 ? "campaign " + o.campaign + " scenario " + std::to_string(o.scenario)
                             : o.load.empty() ? "map " + o.map
                                              : "saved game " + o.load;
    std::printf("%s, seeds %u.., %d threads%s\n", from.c_str(), firstSeed, jobs, o.check ? ", checked" : "");
    printSummary(stdout, results, seconds);
    // Player slots count from 1, so 0 means there is no seat to report on.
    if (seat != 0) {
        int64_t seatWins = 0;
        for (const GameResult& r : results) seatWins += r.won && r.winner == seat;
        std::printf("seat %d (intelligence %d): won %lld of %lld\n", seat, o.seatIntelligence,
                    static_cast<long long>(seatWins), static_cast<long long>(games));
    }
    return status;
}

// A recorded game played again; its trace ends on the position the game
// stood in when its replay was saved.
int playReplay(const Options& o)
{
    std::ifstream in(o.replay, std::ios::binary);
    if (!in) return fail("cannot read replay " + o.replay);
    // The file is opened as binary and read whole, so the parser sees its bytes unchanged.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replay replay;
    std::string reason;
    if (!parseReplay(text, replay, reason))
        return fail(o.replay + ": " + replayRefusal("it is damaged (" + reason + ")"));
    ReplaySummary summary;
    const std::string failure = playWholeReplay(replay, o.trace ? stdout : nullptr, &summary);
    // Whatever was traced before a failure is written out ahead of the message.
    std::fflush(stdout);
    if (!failure.empty()) return fail(o.replay + ": " + replayRefusal(failure));
    if (!o.trace)
        std::printf("END replayed steps=%lld rounds=%d\n", static_cast<long long>(summary.steps),
                    summary.lastRound);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // These two are looked for before parsing, so they are answered even when the rest of the line
    // is wrong.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs("\n", stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orvantis-sim %s\n", ORVANTIS_VERSION);
            return 0;
        }
    }
    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) {
        // A wrong value gets its one line; an unknown option, or none at
        // all, the usage too.
        if (args.empty() || error.rfind("unknown option", 0) == 0) std::fputs(kUsage, stderr);
        return fail(error);
    }
    // This has to come first: parseOptions accepts a replay without a map or a seed, and playOne
    // reads the seed without testing for it.
    if (!options->replay.empty()) return playReplay(*options);
    auto prepared = prepareGame(*options, error);
    if (!prepared.game) return fail(error);
    return options->games ? playMany(*options, *prepared.game, prepared.seat) : playOne(*options, prepared);
}
