// orvantis-campaignmaker: turns a campaign script (JSON) into a campaign
// file, each scenario dealt on the real rules from the seed its script gives,
// so the same script always makes the same bytes.
//
//   orvantis-campaignmaker SCRIPT.json OUT.CMP
#include <cstdio>
#include <fstream>
#include <string>

#include "campaign_script.h"
#include "scenario_builder.h"

namespace {

constexpr const char* kUsage = "Usage: orvantis-campaignmaker SCRIPT.json OUT.CMP\n";
constexpr const char* kHelp =
    "Turns a campaign script (JSON) into a campaign file. Each scenario is dealt on the game's own\n"
    "rules from the seed its script gives, so the same script always makes the same file.\n"
    "\n"
    "Options:\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 written, 1 a script that cannot be used or a file that cannot be written,\n"
    "2 a bad command line.\n"
    "\n"
    "Example:\n"
    "  orvantis-campaignmaker tools/campaignmaker/scripts/orvantis.json orvantis.CMP\n";

}  // namespace

int main(int argc, char** argv)
{
    using namespace orv::campaignmaker;
    // Options are handled before the arguments are counted, so --help works with any number of
    // them. The first option decides: --help before an unknown option still prints the help.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        }
        if (a == "--version") {
            std::printf("orvantis-campaignmaker %s\n", ORVANTIS_VERSION);
            return 0;
        }
        // A lone "-" is not taken for an option and counts as a file name.
        if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "orvantis-campaignmaker: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // The program name and the two paths.
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    const auto script = readCampaignScript(argv[1], error);
    // Building starts only if the script was read. Whichever step fails leaves its reason in
    // error, so one check covers both.
    const auto bytes = script ? buildCampaign(*script, error) : std::nullopt;
    if (!bytes) {
        std::fprintf(stderr, "orvantis-campaignmaker: %s\n", error.c_str());
        return 1;
    }
    // Opened only once the bytes exist, so a script that fails leaves an earlier output file
    // untouched. Binary mode keeps the bytes from being changed by newline translation.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes what is still buffered and can itself fail, for example on a full disk. The
    // check comes after it and so covers opening, writing and closing.
    out.close();
    if (!out) {
        std::fprintf(stderr, "orvantis-campaignmaker: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu scenarios, %zu bytes\n", argv[2], script->scenarios.size(), bytes->size());
    return 0;
}
