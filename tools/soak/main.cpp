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

int main(int argc, char** argv)
{
    using namespace orv;
    int count = 84;
    if (argc == 3) {
        const std::string text = argv[2];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (ec != std::errc{} || end != text.data() + text.size() || count < 1 || count > 10000) {
            std::fprintf(stderr, "orvantis-soak-configs: COUNT wants a whole number 1..10000\n");
            return 2;
        }
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: orvantis-soak-configs DIR [COUNT]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    std::ofstream plan(dir / "plan.tsv");
    if (!plan) {
        std::fprintf(stderr, "orvantis-soak-configs: cannot write %s\n", (dir / "plan.tsv").c_str());
        return 2;
    }
    int number = 0;
    for (const soak::SoakConfig& c : soak::makeSoakPlan(count)) {
        char name[16];
        std::snprintf(name, sizeof name, "c%03d.cnf", ++number);
        QuietUi ui;
        if (writeConfiguration(*c.game, (dir / name).string(), ui) != 1) {
            std::fprintf(stderr, "orvantis-soak-configs: %s\n", ui.firstMessage.c_str());
            return 2;
        }
        plan << name << '\t' << c.map << '\t' << c.description << '\n';
    }
    plan.close();
    if (!plan) {
        std::fprintf(stderr, "orvantis-soak-configs: cannot write %s\n", (dir / "plan.tsv").c_str());
        return 2;
    }
    return 0;
}
