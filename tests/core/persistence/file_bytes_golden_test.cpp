// The bytes of every kind of file the program writes, pinned by size and hash:
// saved games at several points of seeded games, configurations, campaign
// headers and scenarios with their embedded maps, and both map layouts. A
// change to a codec that moves one byte of any of them fails here.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "computer/pairs_fixture.h"
#include "computer/synthetic_map.h"
#include "map/map_files.h"
#include "map/map_writer.h"
#include "map/placeholder_maps.h"
#include "map/recording_messages.h"
#include "model/text_field.h"
#include "persistence/campaign_file.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "persistence/embedded_map.h"
#include "persistence/saved_game.h"
#include "rules/end_of_game.h"
#include "rules/game_step.h"
#include "support/recording_ui.h"

namespace orv {
namespace {

// Size and hash together tell a reader of a failure whether the file changed its length or only
// its contents.
struct Pinned {
    size_t size;
    uint64_t hash;

    friend bool operator==(const Pinned&, const Pinned&) = default;
};

// GoogleTest finds this through the namespace of Pinned and uses it in failure messages, in the
// same form as the expected lists below. The stream is set back to decimal, or later numbers would
// come out in hex.
std::ostream& operator<<(std::ostream& out, const Pinned& p)
{
    return out << "{" << p.size << ", 0x" << std::hex << p.hash << std::dec << "}";
}

// FNV-1a, 64 bits.
Pinned pin(std::span<const uint8_t> bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        // The exclusive or comes before the multiplication; the other order is FNV-1 and would
        // change every pinned hash. The product wraps modulo 2^64, which is defined for unsigned
        // numbers.
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return {bytes.size(), h};
}

Palette stripedColourTable()
{
    Palette table{};
    // The casts wrap modulo 256: entry 100 has red 300 - 256 = 44, green 107 and blue 155. The
    // channels run differently, so swapped channels or shifted entries change the hash.
    for (int i = 0; i < 256; ++i) table[i] = Rgb{uint8_t(3 * i), uint8_t(i + 7), uint8_t(255 - i)};
    return table;
}

// Four computer players on a 10 x 6 grid with rules that draw, saved before
// the deal, during the claiming, in play and after the win.
std::vector<Pinned> savedGamesOfASeededGame(uint32_t seed)
{
    auto g = testing::syntheticGame(10, 6, 5, seed);
    for (int p = 1; p <= 4; ++p) {
        testing::setComputer(*g, p, Aggressive + (p - 1) % 3, 2 + 2 * p, p % 6, p % 3);
        // Players 1 and 2 form team 1, players 3 and 4 team 2.
        g->playerRecords[p].team = (p + 1) / 2;
    }
    g->settings.rules.blockadeMode = BlockadeRandomHigh;
    g->settings.rules.randomRebellions = 121;
    g->settings.rules.randomPlagues = 1;
    g->settings.rules.freeMoveMode = FreeMovesTwo;
    g->settings.rules.bonusArmiesMode = BonusEscalating10;
    g->settings.start.territorySelection = SelectionEachPlayer;
    g->settings.start.maxStartingArmies = 7;
    g->state.campaignActive = 1;
    g->flags.busy = 1;
    setText(g->state.savedGamePath, "/home/ana/games/seeded.sav");
    setText(g->state.mapPath, "/home/ana/maps/grid.map");

    testing::RecordingUi ui;
    std::vector<Pinned> pins;
    const Palette colours = stripedColourTable();
    int steps = 0;
    // The stops are totals, not additions: steps keeps counting, so the second save comes after 40
    // steps and the third after 400. Stop 0 saves before any step. The last stop is only a bound,
    // as the loop ends once the game is won or gone.
    for (int stop : {0, 40, 400, 200000}) {
        while (steps < stop && g->flags.noGame == 0 && g->state.gamePhase != GamePhase::GameWon) {
            gameStep(*g, ui, 0);
            // The recorder would otherwise gather the calls of up to 200000 steps.
            ui.calls.clear();
            ++steps;
        }
        pins.push_back(pin(encodeSavedGame(*g, colours)));
    }
    // Leaving the game marks the state block of the game after it.
    resetAfterGame(*g);
    pins.push_back(pin(encodeSavedGame(*g, colours)));
    return pins;
}

TEST(FileBytes, SavedGamesAreUnchanged)
{
    // The pins stand in the order of the saves: at the start, after 40 steps, after 400, at the
    // end, and after the reset. The first is the same for both seeds, so the seed itself leaves no
    // trace in the file until steps have been played. The last is 480 bytes shorter, which is 8
    // bytes for each of the 60 territories.
    const std::vector<Pinned> first = savedGamesOfASeededGame(11);
    const std::vector<Pinned> second = savedGamesOfASeededGame(12);
    EXPECT_EQ(first, (std::vector<Pinned>{{74352, 0x2e50247fa05f00bd},
                                          {74352, 0x441714fd5c87d4ad},
                                          {74352, 0x31b9af52d4f91696},
                                          {74352, 0x59e2609888cff111},
                                          {73872, 0xde06cc8e25c2902b}}));
    EXPECT_EQ(second, (std::vector<Pinned>{{74352, 0x2e50247fa05f00bd},
                                           {74352, 0x29a05304dd326b59},
                                           {74352, 0x5c1aa7b30aa6181b},
                                           {74352, 0xd85d7a3369f67225},
                                           {73872, 0x1868893ffa8937f5}}));
}

std::unique_ptr<Game> settingsOfAUser()
{
    auto g = std::make_unique<Game>();
    // The defaults go in first; applied later they would overwrite the values set below.
    applyDefaults(*g);
    applyDefaultPalette(*g);
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g->playerRecords[p];
        setText(player.name, "Commander " + std::to_string(p));
        // Teams run against the player numbers, and the name, colour and counters depend on the
        // number as well, so mixing up two players' records changes the hash.
        player.team = 9 - p;
        player.intelligence = p;
        player.colour = Rgb{uint8_t(30 * p), uint8_t(200 - 20 * p), uint8_t(7 * p)};
        player.attacksReceived[p % 9] = 40 + p;
    }
    g->display.zoomPercent = 150;
    g->display.stepIntervalMs = 700;
    g->display.thickBorders = 1;
    g->display.selectionCirclesOff = 1;
    g->display.placementBoxType = 2;
    g->display.scrollMaxX = 321;
    g->display.scrollMaxY = 123;
    g->display.scrollX = 17;
    g->sounds.soundNewRound = 1;
    g->sounds.soundFarewell = 0;
    g->settings.rules.minNewArmies = 4;
    g->settings.rules.maxNewArmies = 50;
    g->settings.rules.territoriesPerArmy = 5;
    g->settings.rules.hideNonAdjacent = 2;
    g->settings.start.minStartingArmies = 2;
    g->settings.start.settingsLocked = 1;
    g->settings.start.selectStartingPlayer = 1;
    g->palette[Ocean] = Rgb{10, 20, 200};
    return g;
}

TEST(FileBytes, ConfigurationsAreUnchanged)
{
    auto defaults = std::make_unique<Game>();
    applyDefaults(*defaults);
    applyDefaultPalette(*defaults);
    // Both configurations have 1440 bytes whatever the settings, so only the hash can show a
    // change of a value.
    EXPECT_EQ(pin(encodeConfiguration(*defaults)), (Pinned{1440, 0xc0c95def2ffb0b07}));
    EXPECT_EQ(pin(encodeConfiguration(*settingsOfAUser())), (Pinned{1440, 0x37cefeff50dff38c}));
}

TEST(FileBytes, CampaignHeadersAndScenariosAreUnchanged)
{
    CampaignHeader header = newCampaignHeader();
    setText(header.title, "Conquest");
    setText(header.creator, "Ana");
    setText(header.description, "Three battles");
    setText(header.winnerMessage, "You won it all");
    header.scenarioCount = 2;
    header.currentScenario = 1;
    // Only the header is encoded here, so these offsets need no scenarios behind them.
    header.scenarioOffsets[1] = 9000;
    header.scenarioOffsets[2] = 17000;
    EXPECT_EQ(pin(encodeCampaignHeader(header)), (Pinned{1656, 0xa8e8e3e165a36283}));

    auto g = settingsOfAUser();
    testing::RecordingMessages messages;
    MapImage image;
    // Has to be set before the load, which takes from it which map to build.
    g->state.mapSource = MapSource::Orvantis;
    ASSERT_TRUE(loadInternalMap(*g, image, messages));
    for (int t = 1; t <= g->territoryCount; ++t) {
        g->territories[t].owner = 1 + t % 3;
        // From territory 7 on the count passes 255 (1 + 259 = 260), so the high byte of the armies
        // is pinned too.
        g->territories[t].armies = 1 + (t * 37) % 70000;
    }
    ScenarioRecord record;
    record.tag = kScenarioTag;
    setText(record.title, "The Straits");
    setText(record.description, "Hold the north");
    record.start = g->settings.start;
    record.rules = g->settings.rules;
    for (int p = 1; p <= kPlayerSlots; ++p) record.players[p] = g->playerRecords[p];
    for (int i = 0; i < 16; ++i) record.colours[i] = Rgb{uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)};
    // Counts and picture size come from the loaded map, as the embedded map has to be read with
    // the ones in its record.
    record.territoryCount = static_cast<uint32_t>(g->territoryCount);
    record.continentCount = static_cast<uint32_t>(g->continentCount);
    record.mapWidth = static_cast<uint32_t>(image.mapWidth);
    record.mapHeight = static_cast<uint32_t>(image.mapHeight);
    record.firstPlayer = 2;
    ByteWriter out;
    // Record and map go into one writer, the map straight after the record, and a single hash
    // covers both.
    encodeScenarioRecord(out, record);
    encodeEmbeddedMap(out, *g, image);
    EXPECT_EQ(pin(out.bytes()), (Pinned{24902, 0xed0d98a0cb0255a2}));
}

TEST(FileBytes, MapFilesAreUnchanged)
{
    std::vector<Pinned> pins;
    for (int source : {0, 1}) {
        // A fresh game and picture for each map, so nothing of the first can reach the bytes of
        // the second.
        auto g = std::make_unique<Game>();
        MapImage image;
        testing::buildPlaceholderMap(source, *g, image);
        setText(g->map.mapDescription, "A placeholder map");
        const EncodedMap type6 = encodeType6Map(*g, image);
        const EncodedMap internal = encodeInternalMap(*g, image);
        // A failed encoding stops the test with its own message before its bytes are pinned.
        ASSERT_TRUE(type6.ok()) << type6.error;
        ASSERT_TRUE(internal.ok()) << internal.error;
        pins.push_back(pin(type6.bytes));
        pins.push_back(pin(internal.bytes));
    }
    // Two pins for each map, type 6 first, then internal. For both maps the internal layout is 275
    // bytes shorter.
    EXPECT_EQ(pins, (std::vector<Pinned>{{5408, 0x3e2197ba2591821b},
                                         {5133, 0x93925c0bc4391ca3},
                                         {6769, 0xb63756e7fd16948c},
                                         {6494, 0x89071bc3a6c6def9}}));
}

}  // namespace
}  // namespace orv
