// orvantis-soak-configs DIR [COUNT]: writes COUNT configuration files (84 by
// default) of the soak run into DIR, with DIR/plan.tsv naming each file, its
// map and what it sets.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/configuration.h"
#include "port/quiet_ui.h"
#include "soak_plan.h"

namespace {

// Kept apart from the help text because the command line errors print this line alone.
constexpr const char* kUsage = "Usage: orvantis-soak-configs DIR [COUNT]\n";
constexpr const char* kHelp =
    "Writes COUNT configuration files (84 by default, at most 10000) for the soak run into DIR, one\n"
    "rule combination each, and DIR/plan.tsv naming each file, its map and what it sets. The same\n"
    "COUNT always gives the same files. tools/soak/run.sh plays them with orvantis-sim.\n"
    "\n"
    "Options:\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 written, 2 a bad command line or a file that cannot be written.\n"
    "\n"
    "Example:\n"
    "  orvantis-soak-configs /tmp/soak 84\n";

}  // namespace

int main(int argc, char** argv)
{
    using namespace orv;
    // Options are looked for in every argument before the arguments are counted, so --help works
    // in any position, unless an unknown option comes before it.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        }
        if (a == "--version") {
            std::printf("orvantis-soak-configs %s\n", ORVANTIS_VERSION);
            return 0;
        }
        // A lone "-" passes as an ordinary argument. A negative COUNT such as -5 is caught here as
        // an unknown option.
        if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "orvantis-soak-configs: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    int count = 84;
    if (argc == 3) {
        const std::string text = argv[2];
        // The whole text must be used up: "84x" parses as 84 but stops at the x and is refused.
        // Empty text and numbers too large for an int come back as an error code.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (ec != std::errc{} || end != text.data() + text.size() || count < 1 || count > 10000) {
            std::fprintf(stderr, "orvantis-soak-configs: COUNT wants a whole number 1..10000\n");
            return 2;
        }
    } else if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code is not looked at here; a directory that could not be made shows when plan.tsv
    // fails to open just below.
    std::filesystem::create_directories(dir, ec);

    std::ofstream plan(dir / "plan.tsv");
    if (!plan) {
        std::fprintf(stderr, "orvantis-soak-configs: cannot write %s\n", (dir / "plan.tsv").c_str());
        return 2;
    }
    int number = 0;
    for (const soak::SoakConfig& c : soak::makeSoakPlan(count)) {
        char name[16];
        // Numbers start at 1 and are padded to three digits, c001.cnf, growing as needed. The
        // longest, c10000.cnf, takes 11 bytes with its terminator and fits the buffer.
        std::snprintf(name, sizeof name, "c%03d.cnf", ++number);
        QuietUi ui;
        // Stops at the first file that fails; those written before it stay in DIR.
        if (writeConfiguration(*c.game, (dir / name).string(), ui) != 1) {
            std::fprintf(stderr, "orvantis-soak-configs: %s\n", ui.firstMessage.c_str());
            return 2;
        }
        plan << name << '\t' << c.map << '\t' << c.description << '\n';
    }
    // Closing flushes the buffered lines, so a write error such as a full disk may show only now.
    // The stream is therefore tested after the close.
    plan.close();
    if (!plan) {
        std::fprintf(stderr, "orvantis-soak-configs: cannot write %s\n", (dir / "plan.tsv").c_str());
        return 2;
    }
    return 0;
}
