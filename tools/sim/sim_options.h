#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::sim {

struct Options {
    std::string map;           // "orvantis", "australia" or a path; empty with load
    std::string config;        // empty: the defaults
    std::string load;          // a saved game to start from instead of New Game
    std::string campaign;      // a campaign file whose scenario to start from
    std::string replay;        // a replay file to play instead of a game of computers
    int scenario = 1;          // counted from 1
    int seatIntelligence = 7;  // the computer player that takes the human's seat
    int64_t saveAfter = 0;     // 0: never save
    std::string savePath;
    std::optional<uint32_t> seed;
    int64_t maxSteps = 200000;
    bool trace = false;
    bool check = false;
    std::optional<int64_t> games;
    int jobs = 0;  // 0: one per hardware thread
};

// The options, or an empty result with a one-line reason in error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kUsage =
    "Usage: orvantis-sim --map orvantis|australia|PATH [--config FILE] --seed N [--max-steps N] [--trace] "
    "[--check] [--save-after N FILE]\n"
    "       orvantis-sim --map orvantis|australia|PATH [--config FILE] --games N [--seed N] [--jobs J] "
    "[--max-steps N] [--check]\n"
    "       --load FILE in place of --map and --config starts from a saved game; --seed then sets the\n"
    "       generator after loading\n"
    "       --campaign FILE --scenario N [--seat-intelligence K] starts from scenario N (from 1) of a\n"
    "       campaign, the human's seat taken by a balanced computer player of intelligence K (default 7)\n"
    "       orvantis-sim --replay FILE [--trace] plays a recorded game again, humans' answers and all\n";

// What --help prints: the usage, every option and examples.
inline constexpr const char* kHelp =
    "Plays all-computer games of Orvantis on the real rules and computer players, without a window.\n"
    "\n"
    "Options:\n"
    "  --map orvantis|australia|PATH  the built-in map or a .MAP file to play on\n"
    "  --config FILE         the settings and players of a configuration file (.CNF); default: the\n"
    "                        built-in defaults\n"
    "  --load FILE           start from a saved game (.SAV) instead of a new game\n"
    "  --seed N              seed the generator with N (0..4294967295); with --games, the first seed\n"
    "  --games N             play N games, on seeds --seed, --seed + 1, ... (from 1 without --seed),\n"
    "                        and print wins per slot and personality, rounds and speed\n"
    "  --jobs J              with --games: threads to use (default one per processor)\n"
    "  --max-steps N         stop a game after N steps (default 200000)\n"
    "  --trace               print one line per step and an END line\n"
    "  --check               check the game's invariants after every step\n"
    "  --save-after N FILE   save the game to FILE after step N\n"
    "  --campaign FILE       start from a scenario of a campaign (.CMP) instead of a new game\n"
    "  --scenario N          with --campaign: the scenario, from 1\n"
    "  --seat-intelligence K with --campaign: the intelligence of the balanced computer player that\n"
    "                        takes the human's seat (default 7); --games then reports how often it wins\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "Exit status: 0 done, 1 an invariant was broken, 2 a bad command line or file.\n"
    "\n"
    "Examples:\n"
    "  orvantis-sim --map orvantis --seed 7 --trace\n"
    "  orvantis-sim --map australia --games 1000 --check\n";

}  // namespace orv::sim
