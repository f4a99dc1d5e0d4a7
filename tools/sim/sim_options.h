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
    "usage: orvantis-sim --map orvantis|australia|PATH [--config FILE] --seed N [--max-steps N] [--trace] "
    "[--check] [--save-after N FILE]\n"
    "       orvantis-sim --map orvantis|australia|PATH [--config FILE] --games N [--seed N] [--jobs J] "
    "[--max-steps N] [--check]\n"
    "       --load FILE in place of --map and --config starts from a saved game; --seed then sets the\n"
    "       generator after loading\n"
    "       --campaign FILE --scenario N [--seat-intelligence K] starts from scenario N (from 1) of a\n"
    "       campaign, the human's seat taken by a balanced computer player of intelligence K (default 7)\n"
    "       orvantis-sim --replay FILE [--trace] plays a recorded game again, humans' answers and all\n";

}  // namespace orv::sim
