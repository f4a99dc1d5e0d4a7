/*
 * Turns the command line into Options in two passes. The loop reads each option with its value and
 * checks number ranges; the rules after it check which options go together. The first problem ends
 * parsing with an empty result and a one-line reason in error. Later code relies on these rules: a
 * single game has its seed, and at most one starting source is set.
 */
#include "sim_options.h"

#include <charconv>

#include "model/limits.h"

namespace orv::sim {

namespace {

// Plain decimal digits only, within lo..hi.
std::optional<int64_t> number(const std::string& text, int64_t lo, int64_t hi)
{
    // Twelve characters fit int64_t with room to spare, so the conversion cannot overflow.
    if (text.empty() || text.size() > 12) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use: "12x" yields 12 with end at the x, so
    // end must be compared with the end of the text. It also accepts a minus sign, and "-0" would
    // pass a lower bound of 0, hence the test for signs.
    if (ec != std::errc{} || end != text.data() + text.size() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    bool sawJobs = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so that the loop does not read
        // it as an option. a stays bound to the option itself, and messages can still name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--trace") {
            o.trace = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--map") {
            if (!value(o.map)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.config)) return std::nullopt;
        } else if (a == "--load") {
            if (!value(o.load)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--campaign") {
            if (!value(o.campaign)) return std::nullopt;
        } else if (a == "--scenario" || a == "--seat-intelligence") {
            if (!value(v)) return std::nullopt;
            const bool scenario = a == "--scenario";
            const auto n = number(v, 1, scenario ? 251 : 10);
            // The comma stores the message first and then yields nullopt as the result; the
            // returns below use the same form.
            if (!n) return error = a + (scenario ? " wants 1..251" : " wants 1..10"), std::nullopt;
            (scenario ? o.scenario : o.seatIntelligence) = static_cast<int>(*n);
        } else if (a == "--save-after") {
            // Two values follow this option, and testing for both here keeps the two increments
            // below within args.
            if (i + 2 >= args.size()) return error = "--save-after needs a step and a file", std::nullopt;
            const auto n = number(args[++i], 1, 1000000000000LL);
            if (!n) return error = "--save-after wants a step number of at least 1", std::nullopt;
            o.saveAfter = *n;
            o.savePath = args[++i];
            // Save Game refuses a path the game record cannot hold whole.
            if (o.savePath.empty() || o.savePath.size() >= static_cast<size_t>(kPathSize))
                return error = "--save-after wants a file path of 1.." + std::to_string(kPathSize - 1) +
                               " characters",
                       std::nullopt;
        } else if (a == "--seed" || a == "--max-steps" || a == "--games" || a == "--jobs") {
            if (!value(v)) return std::nullopt;
            if (a == "--seed") {
                // The upper bound is the largest uint32_t, so the cast loses nothing.
                const auto n = number(v, 0, 4294967295LL);
                if (!n) return error = "--seed wants a whole number 0..4294967295", std::nullopt;
                o.seed = static_cast<uint32_t>(*n);
            } else if (a == "--max-steps") {
                const auto n = number(v, 1, 1000000000000LL);
                if (!n) return error = "--max-steps wants a whole number of at least 1", std::nullopt;
                o.maxSteps = *n;
            } else if (a == "--games") {
                const auto n = number(v, 1, 100000000LL);
                if (!n) return error = "--games wants a whole number of at least 1", std::nullopt;
                o.games = *n;
            } else {
                const auto n = number(v, 1, 1024);
                if (!n) return error = "--jobs wants a whole number 1..1024", std::nullopt;
                o.jobs = static_cast<int>(*n);
                sawJobs = true;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Returns before the rules below, which would ask for a map and a seed.
    if (!o.replay.empty()) {
        // The replay holds its map, its settings and its generator.
        if (!o.map.empty() || !o.load.empty() || !o.campaign.empty() || !o.config.empty() || o.seed ||
            o.games || o.saveAfter > 0 || sawJobs)
            return error = "--replay takes only --trace and --check", std::nullopt;
        return o;
    }
    // Each test adds 0 or 1, so the sum is the number of starting sources given.
    const int sources = !o.load.empty() + !o.map.empty() + !o.campaign.empty();
    if (sources > 1) return error = "give one of --map, --load and --campaign", std::nullopt;
    // A scenario and a saved game bring their own settings, so --config is left to games started
    // from --map.
    if (!o.campaign.empty()) {
        if (!o.config.empty())
            return error = "--campaign takes the settings of the scenario: drop --config", std::nullopt;
    } else if (!o.load.empty()) {
        if (!o.map.empty())
            return error = "--load takes the map the saved game names: drop --map", std::nullopt;
        if (!o.config.empty())
            return error = "--load takes the settings of the saved game: drop --config", std::nullopt;
    } else if (o.map.empty()) {
        return error = "--map, --load or --campaign is required", std::nullopt;
    }
    // Many games and a single game have separate rules. With --games the seed may be missing,
    // since playMany then starts from 1. A single game must have one, because playOne uses it
    // untested, and it runs without worker threads, so --jobs is refused.
    if (o.games) {
        if (o.trace) return error = "--trace plays a single game: give --seed without --games", std::nullopt;
        if (o.saveAfter > 0) return error = "--save-after saves a single game: drop --games", std::nullopt;
    } else {
        if (!o.seed) return error = "--seed or --games is required", std::nullopt;
        if (sawJobs) return error = "--jobs needs --games", std::nullopt;
    }
    return o;
}

}  // namespace orv::sim
