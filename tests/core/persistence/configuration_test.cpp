#include <gtest/gtest.h>

#include <memory>

#include "map/palette.h"
#include "model/text_field.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::int32At;
using testing::RecordingPorts;

std::unique_ptr<Game> defaultGame()
{
    auto g = std::make_unique<Game>();
    applyDefaults(*g);
    applyDefaultPalette(*g);
    return g;
}

TEST(Defaults, PlayersOneToFourPlayOneHumanAgainstThreeComputers)
{
    auto g = defaultGame();
    const int kinds[] = {0, Human, Aggressive, Defensive, Balanced, Balanced, Human, Human, Human};
    for (int p = 0; p <= kPlayerSlots; ++p) {
        const Player& pl = g->playerRecords[p];
        EXPECT_EQ(textOf(pl.name), "Player " + std::to_string(p));
        EXPECT_EQ(pl.status, p <= 4 ? StatusActive : StatusInactive) << p;
        EXPECT_EQ(pl.kind, kinds[p]) << p;
        EXPECT_EQ(pl.intelligence, 8);
        EXPECT_EQ(pl.team, p);
    }
    EXPECT_EQ(g->playerRecords[2].favorsAttacking, PrefersWeakPlayers);
    EXPECT_EQ(g->playerRecords[3].favorsAttacking, PrefersStrongPlayers);
    EXPECT_EQ(g->playerRecords[5].favorsAttacking, PrefersVengeance);
    EXPECT_EQ(g->playerRecords[0].colour, (Rgb{127, 127, 127}));
    EXPECT_EQ(g->playerRecords[3].colour, (Rgb{0, 184, 184}));
}

TEST(Defaults, SoundsDisplayAndGameState)
{
    auto g = defaultGame();
    g->display.placementBoxType = 2;
    g->state.campaignActive = 1;
    g->territoryCount = 42;
    applyDefaults(*g);
    EXPECT_EQ(g->display.placementBoxType, 2) << "left alone by the defaults";
    EXPECT_EQ(g->display.zoomPercent, 100);
    EXPECT_EQ(g->display.stepIntervalMs, 400);
    EXPECT_EQ(g->display.displayReserved, 10);
    EXPECT_EQ(g->sounds.soundEnabled, 1);
    EXPECT_EQ(g->sounds.soundWelcome, 1);
    EXPECT_EQ(g->sounds.soundCaptureTerritory, 0);
    EXPECT_EQ(g->sounds.soundNewRound, 0);
    EXPECT_EQ(g->sounds.soundErrorBeep, 0);
    EXPECT_EQ(g->flags.noGame, 1);
    EXPECT_EQ(g->state.campaignActive, 0);
    EXPECT_EQ(g->territoryCount, 0);
    EXPECT_EQ(g->settings, GameSettings{});
    EXPECT_EQ(g->settings.rules.bonusArmiesMode, BonusEscalating5);
}

TEST(Defaults, Palette)
{
    auto g = defaultGame();
    EXPECT_EQ(g->palette[Ocean], (Rgb{0, 0, 255}));
    EXPECT_EQ(g->palette[ContinentValue], (Rgb{191, 191, 191}));
    EXPECT_EQ(g->palette[Hidden], (Rgb{127, 127, 127}));
    EXPECT_EQ(g->palette[19], Rgb{});
    EXPECT_EQ(g->palette[territorySlot(200)], (Rgb{127, 127, 127}));
    EXPECT_EQ(g->palette[220], Rgb{});
}

TEST(ConfigurationPath, FollowsTheXdgRules)
{
    EXPECT_EQ(configurationPath("/x/cfg", "/home/u"), "/x/cfg/orvantis/WinOrva.CNF");
    EXPECT_EQ(configurationPath("", "/home/u"), "/home/u/.config/orvantis/WinOrva.CNF");
    EXPECT_EQ(configurationPath("relative", "/home/u"), "/home/u/.config/orvantis/WinOrva.CNF");
    EXPECT_EQ(configurationPath("", ""), "WinOrva.CNF");
}

TEST(ConfigurationFile, FieldsStandAtTheirOffsets)
{
    auto g = defaultGame();
    g->playerRecords[1].team = 77;
    g->display.zoomPercent = 250;
    g->display.placementBoxType = 2;
    g->display.scrollX = 33;
    g->sounds.soundNewRound = 1;
    g->settings.rules.territoriesPerArmy = 9;
    g->settings.start.maxStartingArmies = 7;
    g->settings.start.campaignScenarioStarted = 1;
    g->palette[Ocean] = Rgb{1, 2, 3};
    const auto bytes = encodeConfiguration(*g);
    ASSERT_EQ(bytes.size(), kConfigurationSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "WinOrvaV01.4");
    EXPECT_EQ(std::string(bytes.end() - 12, bytes.end()), "WinOrvaV01.4");
    EXPECT_EQ(int32At(bytes, 12 + 52), 77);
    EXPECT_EQ(int32At(bytes, 1036), 10);
    EXPECT_EQ(int32At(bytes, 1036 + 16), 33);
    EXPECT_EQ(int32At(bytes, 1036 + 104), 250);
    EXPECT_EQ(int32At(bytes, 1036 + 148), 2);
    EXPECT_EQ(int32At(bytes, 1200 + 17 * 4), 1);
    EXPECT_EQ(int32At(bytes, 1200 + 15 * 4), 0) << "reserved switch";
    EXPECT_EQ(int32At(bytes, 1272 + 20), 9);
    EXPECT_EQ(int32At(bytes, 1352 + 4), 7);
    EXPECT_EQ(int32At(bytes, 1352 + 12), 0) << "reserved word";
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bytes[1392 + 4 * i], 3);  // blue
        EXPECT_EQ(bytes[1392 + 4 * i + 1], 2);
        EXPECT_EQ(bytes[1392 + 4 * i + 2], 1);
        EXPECT_EQ(bytes[1392 + 4 * i + 3], 0);
    }
}

class ConfigurationRoundTrip : public ::testing::Test {
protected:
    std::string path = (testing::freshFolder("config") / "orvantis" / "WinOrva.CNF").string();
    RecordingPorts ports;
};

TEST_F(ConfigurationRoundTrip, RestoresSettingsAndOceanButNotOtherColoursOrScroll)
{
    auto g = defaultGame();
    g->playerRecords[3].status = StatusDead;
    g->playerRecords[3].team = 1;
    g->playerRecords[3].ownedArmies = 50;
    g->playerRecords[4].kind = Human;
    g->display.scrollX = 400;
    g->display.thickBorders = 1;
    g->sounds.soundEnabled = 0;
    g->settings.rules.teamPlay = 1;
    g->palette[Ocean] = Rgb{9, 8, 7};
    g->palette[Border] = Rgb{200, 0, 0};
    ASSERT_EQ(writeConfiguration(*g, path, ports), 1);
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_EQ(ports.lastText(), "Game settings have been saved");
    EXPECT_EQ(ports.lastCaption(), "WinOrva.CNF");

    auto fresh = defaultGame();
    ASSERT_EQ(readConfiguration(*fresh, path), 1);
    EXPECT_EQ(fresh->playerRecords[3].status, StatusDead);
    EXPECT_EQ(fresh->playerRecords[3].team, 1);
    EXPECT_EQ(fresh->playerRecords[3].ownedArmies, 0);
    EXPECT_EQ(fresh->playerRecords[4].kind, Human);
    EXPECT_EQ(fresh->display.scrollX, 0);
    EXPECT_EQ(fresh->display.thickBorders, 1);
    EXPECT_EQ(fresh->sounds.soundEnabled, 0);
    EXPECT_EQ(fresh->settings.rules.teamPlay, 1);
    EXPECT_EQ(fresh->palette[Ocean], (Rgb{9, 8, 7}));
    EXPECT_EQ(fresh->palette[Border], Rgb{});
}

TEST_F(ConfigurationRoundTrip, TheLastOceanEntryWins)
{
    auto g = defaultGame();
    ASSERT_EQ(writeConfiguration(*g, path, ports), 1);
    auto bytes = testing::fileBytes(path);
    bytes[1392 + 8 * 4] = 0x40;  // blue of the ninth entry
    testing::writeBytes(path, bytes);
    ASSERT_EQ(readConfiguration(*g, path), 1);
    EXPECT_EQ(g->palette[Ocean], (Rgb{0, 0, 0x40}));
}

struct BadConfiguration {
    const char* what;
    size_t offset;  // SIZE_MAX: cut the file to one byte short
    int32_t value;
};

class RefusedConfiguration : public ConfigurationRoundTrip,
                             public ::testing::WithParamInterface<BadConfiguration> {};

TEST_P(RefusedConfiguration, LeavesEverySettingAsItWas)
{
    auto g = defaultGame();
    g->settings.rules.teamPlay = 1;
    ASSERT_EQ(writeConfiguration(*g, path, ports), 1);
    auto bytes = testing::fileBytes(path);
    if (GetParam().offset == SIZE_MAX)
        bytes.pop_back();
    else
        testing::putInt32At(bytes, GetParam().offset, GetParam().value);
    testing::writeBytes(path, bytes);

    auto target = defaultGame();
    EXPECT_EQ(readConfiguration(*target, path), 0);
    EXPECT_EQ(target->settings.rules.teamPlay, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedConfiguration,
                         ::testing::Values(BadConfiguration{"1439 bytes", SIZE_MAX, 0},
                                           BadConfiguration{"first magic", 0, 0x41414141},
                                           BadConfiguration{"last magic", 1436, 0x41414141},
                                           BadConfiguration{"status 3", 12 + 128 * 2 + 28, 3},
                                           BadConfiguration{"zoom 0", 1036 + 104, 0},
                                           BadConfiguration{"territories per army 0", 1272 + 20, 0}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(ConfigurationRoundTrip, AnUnknownKindIsReadAsBalanced)
{
    auto g = defaultGame();
    ASSERT_EQ(writeConfiguration(*g, path, ports), 1);
    auto bytes = testing::fileBytes(path);
    testing::putInt32At(bytes, 12 + 128 * 6 + 32, 9);  // player 7
    testing::writeBytes(path, bytes);
    ASSERT_EQ(readConfiguration(*g, path), 1);
    EXPECT_EQ(g->playerRecords[7].kind, Balanced);
}

TEST_F(ConfigurationRoundTrip, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    auto g = defaultGame();
    ASSERT_EQ(writeConfiguration(*g, path, ports), 1);
    const auto before = testing::fileBytes(path);
    g->settings.rules.teamPlay = 1;
    EXPECT_EQ(writeConfiguration(*g, path, ports, testing::DiskFullAfter{700}), 0);
    EXPECT_EQ(testing::fileBytes(path), before);
    EXPECT_EQ(ports.lastCaption(), "Configuration Save Error");
    EXPECT_EQ(ports.lastText(), shortWriteText(path));
    EXPECT_EQ(ports.messages.back().icon, MessageIcon::Stop);
}

TEST_F(ConfigurationRoundTrip, AFolderThatCannotBeMadeIsReportedAsAFileThatCannotBeCreated)
{
    auto g = defaultGame();
    const auto blocker = testing::freshFolder("config-blocked") / "file";
    testing::writeBytes(blocker, {1});
    const std::string bad = (blocker / "WinOrva.CNF").string();
    EXPECT_EQ(writeConfiguration(*g, bad, ports), 0);
    EXPECT_EQ(ports.lastText(), "Unable to open file '" + bad + "'");
    EXPECT_EQ(ports.lastCaption(), "Configuration Save Error");
}

}  // namespace
}  // namespace orv
