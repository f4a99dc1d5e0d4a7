#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::sim {

struct Options {
    std::string map;     // "orvantis", "australia" or a path
    std::string config;  // empty: the defaults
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
    "[--check]\n"
    "       orvantis-sim --map orvantis|australia|PATH [--config FILE] --games N [--seed N] [--jobs J] "
    "[--max-steps N] [--check]\n";

}  // namespace orv::sim
