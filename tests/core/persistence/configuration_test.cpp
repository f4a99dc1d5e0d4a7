/*
 * Checks the defaults of a Game, the rule that picks the configuration path, and the fixed binary
 * layout the configuration is stored in. Most file tests write a configuration to a fresh folder,
 * patch chosen bytes on disk, read it back into a default game and compare. Damaged magic or a
 * wrong length must refuse the whole file, while a single out-of-range field is repaired and the
 * rest kept. The byte offsets used throughout depend on one another, so a layout change has to be
 * carried through every test that patches or inspects bytes.
 */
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

// The palette is filled by a separate call after applyDefaults, so a test that calls applyDefaults
// again on its own does not ask for the palette to be reset.
std::unique_ptr<Game> defaultGame()
{
    auto g = std::make_unique<Game>();
    applyDefaults(*g);
    applyDefaultPalette(*g);
    return g;
}

// Slot 0 is checked along with the real players and counts as active, because the status test is p
// <= 4. Slots 5 to 8 have a kind although they are inactive.
TEST(Defaults, PlayersOneToFourPlayOneHumanAgainstThreeComputers)
{
    auto g = defaultGame();
    // Indexed directly by slot, with slot 0 first. The loop runs up to and including kPlayerSlots,
    // so raising that constant needs more entries here.
    const int kinds[] = {0, Human, Aggressive, Defensive, Balanced, Balanced, Human, Human, Human};
    for (int p = 0; p <= kPlayerSlots; ++p) {
        const Player& pl = g->playerRecords[p];
        EXPECT_EQ(textOf(pl.name), "Player " + std::to_string(p));
        EXPECT_EQ(pl.status, p <= 4 ? StatusActive : StatusInactive) << p;
        EXPECT_EQ(pl.kind, kinds[p]) << p;
        EXPECT_EQ(pl.intelligence, 8);
        // By default each slot's team is its own number, so no two players start as allies.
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
    // These three values are changed before the defaults are applied a second time. The box type
    // must survive, while the campaign flag and the territory count must return to 0.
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

// An absolute first argument is used as the base folder. An empty or relative one is ignored in
// favour of .config under the second argument, and with both empty the bare file name is left,
// relative to the working directory.
TEST(ConfigurationPath, FollowsTheXdgRules)
{
    EXPECT_EQ(configurationPath("/x/cfg", "/home/u"), "/x/cfg/orvantis/WinOrva.CNF");
    EXPECT_EQ(configurationPath("", "/home/u"), "/home/u/.config/orvantis/WinOrva.CNF");
    EXPECT_EQ(configurationPath("relative", "/home/u"), "/home/u/.config/orvantis/WinOrva.CNF");
    EXPECT_EQ(configurationPath("", ""), "WinOrva.CNF");
}

// Encodes in memory and looks at raw bytes, so a matching mistake in writer and reader cannot hide
// as it could in a round trip. The values set first differ from one another so that a swapped
// field shows up.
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
    // Has to stop the test on failure, since the checks below index up to fixed offsets in the
    // vector.
    ASSERT_EQ(bytes.size(), kConfigurationSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "WinOrvaV01.4");
    EXPECT_EQ(std::string(bytes.end() - 12, bytes.end()), "WinOrvaV01.4");
    // Player records follow the 12-byte magic, so player 1 starts at 12 and its team at 12 + 52 =
    // 64.
    EXPECT_EQ(int32At(bytes, 12 + 52), 77);
    EXPECT_EQ(int32At(bytes, 1036), 10);
    // The scroll position is written out even though reading does not restore it, as the
    // round-trip test shows.
    EXPECT_EQ(int32At(bytes, 1036 + 16), 33);
    EXPECT_EQ(int32At(bytes, 1036 + 104), 250);
    EXPECT_EQ(int32At(bytes, 1036 + 148), 2);
    // Switch 17 is the last of the sound block: 1200 + 68 = 1268, and the rules begin at 1272.
    EXPECT_EQ(int32At(bytes, 1200 + 17 * 4), 1);
    EXPECT_EQ(int32At(bytes, 1200 + 15 * 4), 0) << "reserved switch";
    EXPECT_EQ(int32At(bytes, 1272 + 20), 9);
    EXPECT_EQ(int32At(bytes, 1352 + 4), 7);
    EXPECT_EQ(int32At(bytes, 1352 + 12), 0) << "reserved word";
    // The ocean colour is stored nine times, four bytes each in the order blue, green, red, zero.
    // The copies fill 1392 to 1427, and the closing 12-byte magic brings the file to 1440 bytes.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bytes[1392 + 4 * i], 3);  // blue
        EXPECT_EQ(bytes[1392 + 4 * i + 1], 2);
        EXPECT_EQ(bytes[1392 + 4 * i + 2], 1);
        EXPECT_EQ(bytes[1392 + 4 * i + 3], 0);
    }
}

class ConfigurationRoundTrip : public ::testing::Test {
protected:
    // Nothing here creates the orvantis subfolder, so the first write has to make it. GoogleTest
    // builds a new fixture for each test, which evaluates this initializer again.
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
    // A successful save also tells the user, with exactly one message.
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_EQ(ports.lastText(), "Game settings have been saved");
    EXPECT_EQ(ports.lastCaption(), "WinOrva.CNF");

    // Reading into a second game matters: values left in the one that was written would hide a
    // field that is not restored.
    auto fresh = defaultGame();
    ASSERT_EQ(readConfiguration(*fresh, path), 1);
    EXPECT_EQ(fresh->playerRecords[3].status, StatusDead);
    EXPECT_EQ(fresh->playerRecords[3].team, 1);
    // Army counts belong to a running game, so the 50 set above must not come back, although
    // status and team from the same record do.
    EXPECT_EQ(fresh->playerRecords[3].ownedArmies, 0);
    EXPECT_EQ(fresh->playerRecords[4].kind, Human);
    EXPECT_EQ(fresh->display.scrollX, 0);
    EXPECT_EQ(fresh->display.thickBorders, 1);
    EXPECT_EQ(fresh->sounds.soundEnabled, 0);
    EXPECT_EQ(fresh->settings.rules.teamPlay, 1);
    EXPECT_EQ(fresh->palette[Ocean], (Rgb{9, 8, 7}));
    // The red border set before saving is lost, and the default from the palette stays in place.
    EXPECT_EQ(fresh->palette[Border], Rgb{});
}

// All nine ocean copies are written alike, so changing just the ninth shows which one the reader
// keeps. Its blue byte is at 1392 + 32 = 1424, and the expected blue is 0x40 instead of the
// default 255.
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

// One way to damage a valid file: either a 32-bit word overwritten at an offset, or, with
// SIZE_MAX, a shortened file, in which case value is unused.
struct BadConfiguration {
    const char* what;
    size_t offset;  // SIZE_MAX: cut the file to one byte short
    int32_t value;
};

class RefusedConfiguration : public ConfigurationRoundTrip,
                             public ::testing::WithParamInterface<BadConfiguration> {};

// The file carries teamPlay 1 and the target starts at 0, so a reader that copied fields before
// checking both magics and the length would be caught by the last line.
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

// Offset 1436 hits the last four bytes of the closing magic, which spans 1428 to 1439. That proves
// the end of the file is compared as well as its start.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedConfiguration,
                         ::testing::Values(BadConfiguration{"1439 bytes", SIZE_MAX, 0},
                                           BadConfiguration{"first magic", 0, 0x41414141},
                                           BadConfiguration{"last magic", 1436, 0x41414141}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "1439 bytes" becomes "1439_bytes". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// A user's settings with something other than the default nearly everywhere.
std::unique_ptr<Game> usersSettings()
{
    auto g = defaultGame();
    // Values vary with p yet stay within the ranges the reader accepts, so an unpatched file loads
    // unchanged. For example, favorsAttacking runs from 0 to 5, and 6 is the first value treated
    // as odd.
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g->playerRecords[p];
        setText(player.name, "Commander " + std::to_string(p));
        player.status = p <= 6 ? StatusActive : StatusInactive;
        player.kind = p == 1 ? Human : Aggressive + p % 3;
        player.intelligence = p;
        player.favorsAttacking = p % 6;
        player.strategy = p % 3;
        // 9 - p never equals p for a whole number, so a team reset to the player's own number can
        // be told from the stored one: player 6 is stored with team 3.
        player.team = 9 - p;
        player.cheats = p % 2;
        player.dislikesHumans = 1 - p % 2;
        player.attacksReceived[p % 9] = 40 + p;
        player.colour = Rgb{uint8_t(30 * p), uint8_t(200 - 20 * p), uint8_t(7 * p)};
    }
    DisplaySettings& d = g->display;
    d.zoomPercent = 150;
    d.stepIntervalMs = 700;
    d.eraseOnRefresh = 0;
    d.thickBorders = 1;
    d.selectionCirclesOff = 1;
    d.placementBoxType = 1;
    g->sounds.soundNewRound = 1;
    g->sounds.soundFarewell = 0;
    RuleSettingsBlock& r = g->settings.rules;
    r.randomPlagues = 1;
    r.minNewArmies = 4;
    r.maxNewArmies = 50;
    r.maxArmiesPerTerritory = 500;
    r.territoriesPerArmy = 5;
    r.bonusArmiesMode = BonusFixed10;
    r.attackScoring = ScoringDice;
    r.randomRebellions = 121;
    r.freeMoveMode = FreeMovesUnlimited;
    r.hideNonAdjacent = 1;
    r.blockadeMode = BlockadeEveryFourth;
    r.teamPlay = 1;
    StartSettingsBlock& st = g->settings.start;
    st.minStartingArmies = 2;
    st.maxStartingArmies = 7;
    st.settingsLocked = 1;
    st.territorySelection = SelectionEachPlayer;
    st.selectStartingPlayer = 1;
    g->palette[Ocean] = Rgb{10, 20, 200};
    return g;
}

// Block starts within the file. Eight player records of 128 bytes after the 12-byte magic give 12
// + 1024 = 1036, where the display block begins.
constexpr size_t kPlayers = 12, kDisplay = 1036, kSounds = 1200, kRules = 1272, kStart = 1352;

// File offset of a field in a player's record. Players count from 1, since slot 0 is not stored;
// player(3, 36) is 12 + 256 + 36 = 304. Passing 0 would wrap around to a huge offset.
constexpr size_t player(int p, size_t field)
{
    return kPlayers + 128 * static_cast<size_t>(p - 1) + field;
}

// A single patched word and its repaired result. The offset counts from the start of the file, and
// what doubles as the test name, so it must be unique and alphanumeric.
struct OddValue {
    const char* what;
    size_t offset;
    int32_t value;
    void (*expect)(Game&);  // sets in the expected game what the odd value becomes
};

class OddConfigurationValue : public ConfigurationRoundTrip,
                              public ::testing::WithParamInterface<OddValue> {};

// The expected game is itself read from the unpatched file, not taken from the user's settings,
// because reading drops some fields. Applying expect to it leaves exactly one intended difference,
// and comparing whole blocks then shows whether the repair touched a neighbour.
TEST_P(OddConfigurationValue, IsBroughtIntoItsRangeAndEverythingElseKept)
{
    const OddValue& c = GetParam();
    auto user = usersSettings();
    ASSERT_EQ(writeConfiguration(*user, path, ports), 1);
    auto written = defaultGame();
    ASSERT_EQ(readConfiguration(*written, path), 1);

    auto bytes = testing::fileBytes(path);
    testing::putInt32At(bytes, c.offset, c.value);
    testing::writeBytes(path, bytes);
    auto read = defaultGame();
    ASSERT_EQ(readConfiguration(*read, path), 1) << "the file is read";
    // Compared with the patched bytes, so the odd value must still be on disk after it has been
    // repaired in memory.
    EXPECT_EQ(testing::fileBytes(path), bytes) << "reading never rewrites the file";

    c.expect(*written);
    for (int p = 1; p <= kPlayerSlots; ++p) EXPECT_EQ(read->playerRecords[p], written->playerRecords[p]) << p;
    EXPECT_EQ(read->display, written->display);
    EXPECT_EQ(read->sounds, written->sounds);
    EXPECT_EQ(read->settings.rules, written->settings.rules);
    EXPECT_EQ(read->settings.start, written->settings.start);
    EXPECT_EQ(read->palette[Ocean], (Rgb{10, 20, 200}));
}

// Two kinds of repair appear. Quantities such as speed, zoom and intelligence move to the nearest
// limit, so a speed of 50 becomes 100 and 5000 becomes 1000. Switches and choices fall back to one
// fixed value instead: ThickBorders2 gives 0 although the user had 1, and Team40 gives the
// player's own number. Rebellions1000 also falls back, to 0, rather than being capped.
INSTANTIATE_TEST_SUITE_P(
    Fields, OddConfigurationValue,
    ::testing::Values(
        OddValue{"Speed50", kDisplay + 116, 50, [](Game& g) { g.display.stepIntervalMs = 100; }},
        OddValue{"Speed5000", kDisplay + 116, 5000, [](Game& g) { g.display.stepIntervalMs = 1000; }},
        OddValue{"Zoom0", kDisplay + 104, 0, [](Game& g) { g.display.zoomPercent = 20; }},
        OddValue{"Zoom5000", kDisplay + 104, 5000, [](Game& g) { g.display.zoomPercent = 1000; }},
        OddValue{"PlacementBox3", kDisplay + 148, 3, [](Game& g) { g.display.placementBoxType = 0; }},
        OddValue{"EraseSwitch9", kDisplay + 108, 9, [](Game& g) { g.display.eraseOnRefresh = 1; }},
        OddValue{"ThickBorders2", kDisplay + 140, 2, [](Game& g) { g.display.thickBorders = 0; }},
        OddValue{"SoundSwitch7", kSounds + 17 * 4, 7, [](Game& g) { g.sounds.soundNewRound = 0; }},
        OddValue{"IntelligenceHuge", player(3, 36), INT32_MAX, [](Game& g) { g.playerRecords[3].intelligence = 10; }},
        OddValue{"IntelligenceNegative", player(4, 36), -5, [](Game& g) { g.playerRecords[4].intelligence = 0; }},
        OddValue{"Status3", player(2, 28), 3, [](Game& g) { g.playerRecords[2].status = StatusActive; }},
        OddValue{"Kind9", player(7, 32), 9, [](Game& g) { g.playerRecords[7].kind = Balanced; }},
        OddValue{"Favors6", player(1, 40), 6, [](Game& g) { g.playerRecords[1].favorsAttacking = NoPreference; }},
        OddValue{"StrategyNegative", player(2, 44), -1, [](Game& g) { g.playerRecords[2].strategy = 0; }},
        OddValue{"Team40", player(6, 52), 40, [](Game& g) { g.playerRecords[6].team = 6; }},
        OddValue{"Cheats2", player(3, 60), 2, [](Game& g) { g.playerRecords[3].cheats = 0; }},
        OddValue{"AttacksNegative", player(3, 88 + 3 * 4), -7, [](Game& g) { g.playerRecords[3].attacksReceived[3] = 0; }},
        OddValue{"Plagues5", kRules + 4, 5, [](Game& g) { g.settings.rules.randomPlagues = 0; }},
        OddValue{"MinNewArmiesNegative", kRules + 8, -3, [](Game& g) { g.settings.rules.minNewArmies = 0; }},
        OddValue{"MaxNewArmies20000", kRules + 12, 20000, [](Game& g) { g.settings.rules.maxNewArmies = 9999; }},
        OddValue{"MaxNewArmiesBelowMin", kRules + 12, 1, [](Game& g) { g.settings.rules.maxNewArmies = 4; }},
        OddValue{"ArmyCap0", kRules + 16, 0, [](Game& g) { g.settings.rules.maxArmiesPerTerritory = 1; }},
        OddValue{"TerritoriesPerArmy0", kRules + 20, 0, [](Game& g) { g.settings.rules.territoriesPerArmy = 1; }},
        OddValue{"TerritoriesPerArmy500", kRules + 20, 500,
                 [](Game& g) { g.settings.rules.territoriesPerArmy = 100; }},
        OddValue{"Bonus6", kRules + 24, 6, [](Game& g) { g.settings.rules.bonusArmiesMode = BonusEscalating5; }},
        OddValue{"Scoring5", kRules + 28, 5, [](Game& g) { g.settings.rules.attackScoring = ScoringWeighted; }},
        OddValue{"Rebellions1000", kRules + 36, 1000, [](Game& g) { g.settings.rules.randomRebellions = 0; }},
        OddValue{"FreeMoves9", kRules + 40, 9, [](Game& g) { g.settings.rules.freeMoveMode = FreeMovesOne; }},
        OddValue{"Hide3", kRules + 48, 3, [](Game& g) { g.settings.rules.hideNonAdjacent = 0; }},
        OddValue{"BlockadeNegative", kRules + 52, -1, [](Game& g) { g.settings.rules.blockadeMode = BlockadeNone; }},
        OddValue{"TeamPlay2", kRules + 56, 2, [](Game& g) { g.settings.rules.teamPlay = 0; }},
        OddValue{"MinStart0", kStart, 0, [](Game& g) { g.settings.start.minStartingArmies = 1; }},
        OddValue{"MinStart7", kStart, 7, [](Game& g) { g.settings.start.minStartingArmies = 6; }},
        OddValue{"MaxStart9", kStart + 4, 9, [](Game& g) { g.settings.start.maxStartingArmies = 8; }},
        OddValue{"MaxStartBelowMin", kStart + 4, 1,
                 [](Game& g) {
                     // The file holds a minimum of 2 and now a maximum of 1, and here the minimum
                     // gives way. MaxNewArmiesBelowMin goes the other way: its maximum of 1 is
                     // raised to the minimum of 4.
                     g.settings.start.maxStartingArmies = 1;
                     g.settings.start.minStartingArmies = 1;
                 }},
        OddValue{"Locked5", kStart + 8, 5, [](Game& g) { g.settings.start.settingsLocked = 0; }},
        OddValue{"Selection4", kStart + 16, 4, [](Game& g) { g.settings.start.territorySelection = SelectionRandom; }},
        OddValue{"SelectStarterNegative", kStart + 28, -1, [](Game& g) { g.settings.start.selectStartingPlayer = 0; }}),
    [](const auto& info) { return std::string(info.param.what); });

// Player 7 is Human by default, so getting Balanced shows that the fallback for kind is a fixed
// value and not the slot's own default.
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
    // Makes the new contents differ from the old, otherwise a file that had been replaced would
    // still match.
    g->settings.rules.teamPlay = 1;
    // The limit of 700 is below the 1440 bytes needed, so the write breaks off partway. The
    // previous file must survive byte for byte, which rules out truncating it in place.
    EXPECT_EQ(writeConfiguration(*g, path, ports, testing::DiskFullAfter{700}), 0);
    EXPECT_EQ(testing::fileBytes(path), before);
    EXPECT_EQ(ports.lastCaption(), "Configuration Save Error");
    EXPECT_EQ(ports.lastText(), shortWriteText(path, true));
    EXPECT_EQ(ports.messages.back().icon, MessageIcon::Stop);
}

TEST_F(ConfigurationRoundTrip, AFolderThatCannotBeMadeIsReportedAsAFileThatCannotBeCreated)
{
    auto g = defaultGame();
    // A regular file stands where the parent folder should be, so the folder cannot be created and
    // the path below it cannot be opened.
    const auto blocker = testing::freshFolder("config-blocked") / "file";
    testing::writeBytes(blocker, {1});
    const std::string bad = (blocker / "WinOrva.CNF").string();
    EXPECT_EQ(writeConfiguration(*g, bad, ports), 0);
    EXPECT_EQ(ports.lastText(), "Unable to open file '" + bad + "'");
    EXPECT_EQ(ports.lastCaption(), "Configuration Save Error");
}

}  // namespace
}  // namespace orv
