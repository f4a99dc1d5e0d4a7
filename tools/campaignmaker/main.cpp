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

int main(int argc, char** argv)
{
    using namespace orv::campaignmaker;
    if (argc != 3) {
        std::fputs("usage: orvantis-campaignmaker SCRIPT.json OUT.CMP\n", stderr);
        return 2;
    }
    std::string error;
    const auto script = readCampaignScript(argv[1], error);
    const auto bytes = script ? buildCampaign(*script, error) : std::nullopt;
    if (!bytes) {
        std::fprintf(stderr, "orvantis-campaignmaker: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "orvantis-campaignmaker: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu scenarios, %zu bytes\n", argv[2], script->scenarios.size(), bytes->size());
    return 0;
}
