/*
 * Checks the bytes that campaign files are made of: the header, the scenario record and the map
 * embedded after it. The layout tests fill a structure, encode it and compare single bytes at
 * fixed offsets, so an error shared by encoder and decoder still shows. The map tests build one
 * small game and picture, encode them, and then look at the bytes or decode them into a fresh
 * game. That fresh game must already hold the territory and continent counts and the picture its
 * size, because the embedded map is read against them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map/palette.h"
#include "model/text_field.h"
#include "persistence/campaign_file.h"
#include "persistence/embedded_map.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::int32At;

// The two texts at 21 and 61 lie 40 bytes apart, which is the room the title has, and the
// description has the 256 bytes from 1132 to 1388. Moving any field breaks files already written,
// since nothing in the layout names the fields.
TEST(CampaignHeaderLayout, FieldsStandAtTheirOffsets)
{
    CampaignHeader h = newCampaignHeader();
    setText(h.title, "Title");
    setText(h.creator, "Me");
    h.scenarioCount = 3;
    h.currentScenario = 2;
    // Four different byte values, so a changed byte order shows as well as a changed position.
    h.scenarioOffsets[3] = 0x01020304;
    setText(h.description, "About");
    setText(h.winnerMessage, "Well done");
    const auto b = encodeCampaignHeader(h);
    ASSERT_EQ(b.size(), kCampaignHeaderSize);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 19), "WinOrvaCampaignFile");
    EXPECT_EQ(b[19], 0);
    EXPECT_EQ(b[20], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[21])), "Title");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[61])), "Me");
    EXPECT_EQ(b[101], 3);
    EXPECT_EQ(b[102], 2);
    // Entry 0 was never set here: a new header already points it at 1656, the first byte after the
    // header. Entries take 4 bytes, so entry 3 stands at 104 + 12.
    EXPECT_EQ(int32At(b, 104), 1656);
    EXPECT_EQ(int32At(b, 104 + 12), 0x01020304);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1132])), "About");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1388])), "Well done");
}

TEST(CampaignHeaderLayout, RefusesWhatCannotBeUsed)
{
    CampaignHeader h = newCampaignHeader();
    h.scenarioCount = 1;
    h.scenarioOffsets[1] = 2000;
    auto bytes = encodeCampaignHeader(h);
    CampaignHeader out;
    // The second argument is the size of the file. The last offset may equal it (2000 in a file of
    // 2000) but not exceed it.
    EXPECT_EQ(decodeCampaignHeader(bytes, 2000, out), HeaderRead::Ok);
    EXPECT_EQ(decodeCampaignHeader(bytes, 1999, out), HeaderRead::Short) << "offset past the file";
    EXPECT_EQ(decodeCampaignHeader(std::span(bytes).first(1655), 2000, out), HeaderRead::Short);

    auto wrong = bytes;
    // The byte after the signature's closing 0 belongs to the format check too, so a 1 here gives
    // WrongFormat although the text still matches.
    wrong[20] = 1;
    EXPECT_EQ(decodeCampaignHeader(wrong, 2000, out), HeaderRead::WrongFormat);
    wrong = bytes;
    wrong[0] = 'w';
    EXPECT_EQ(decodeCampaignHeader(wrong, 2000, out), HeaderRead::WrongFormat);

    h.scenarioCount = 252;
    // Each offset is put inside the file of 2000 bytes, so none of them can be refused for
    // pointing past its end.
    for (auto& o : h.scenarioOffsets) o = 1656;
    EXPECT_EQ(decodeCampaignHeader(encodeCampaignHeader(h), 2000, out), HeaderRead::Short) << "252 scenarios";
    h.scenarioCount = 2;
    // Both offsets lie within the file; only their falling order, 1900 before 1800, is wrong.
    h.scenarioOffsets[1] = 1900;
    h.scenarioOffsets[2] = 1800;
    EXPECT_EQ(decodeCampaignHeader(encodeCampaignHeader(h), 2000, out), HeaderRead::Short)
        << "offsets out of order";
    // Entry 0 is checked even when the header counts no scenarios.
    h.scenarioOffsets[0] = 100;
    h.scenarioCount = 0;
    EXPECT_EQ(decodeCampaignHeader(encodeCampaignHeader(h), 2000, out), HeaderRead::Short)
        << "inside the header";
}

TEST(ScenarioRecordLayout, FieldsStandAtTheirOffsets)
{
    ScenarioRecord r;
    r.tag = kScenarioTag;
    setText(r.title, "One");
    setText(r.description, "First");
    r.start.maxStartingArmies = 5;
    r.rules.territoriesPerArmy = 4;
    r.players[1].team = 42;
    r.colours[15] = Rgb{1, 2, 3};
    r.territoryCount = 6;
    r.continentCount = 2;
    r.mapWidth = 50;
    r.mapHeight = 40;
    r.firstPlayer = 2;
    ByteWriter out;
    encodeScenarioRecord(out, r);
    const auto& b = out.bytes();
    ASSERT_EQ(b.size(), kScenarioRecordSize);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1])), "One");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[41])), "First");
    EXPECT_EQ(int32At(b, 300 + 4), 5);
    EXPECT_EQ(int32At(b, 340 + 20), 4);
    // Player records are 128 bytes and start with slot 0 at 420, so player 1 begins at 548 and the
    // team stands at 600. Nine such records end at 1572, where the colours begin.
    EXPECT_EQ(int32At(b, 420 + 128 + 52), 42);
    // Colours take 4 bytes each, in the order blue, green, red. Entry 15 starts at 1632 and ends
    // at 1636, just where the territory count follows.
    EXPECT_EQ(b[1572 + 15 * 4], 3);  // blue first
    EXPECT_EQ(b[1572 + 15 * 4 + 2], 1);
    EXPECT_EQ(int32At(b, 1636), 6);
    EXPECT_EQ(int32At(b, 1640), 2);
    EXPECT_EQ(int32At(b, 1644), 50);
    EXPECT_EQ(int32At(b, 1648), 40);
    EXPECT_EQ(b[1652], 2);

    ScenarioRecord back;
    ByteReader in(b);
    ASSERT_TRUE(decodeScenarioRecord(in, back));
    EXPECT_EQ(back.players[1].team, 42);
    EXPECT_EQ(back.mapHeight, 40u);
    EXPECT_EQ(back.firstPlayer, 2);
}

// A 100 x 30 picture, ocean but for a band per territory, 20 territories in
// two continents.
struct SmallMap {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    MapImage image;

    SmallMap()
    {
        image.mapWidth = 100;
        image.mapHeight = 30;
        image.pixels.assign(image.pixelCount(), Ocean);
        g->territoryCount = 20;
        g->continentCount = 2;
        for (int t = 1; t <= 20; ++t) {
            for (int y = 10; y < 20; ++y)
                for (int x = 0; x < 4; ++x)
                    image.setPixel(t * 4 + x, y, static_cast<uint8_t>(territorySlot(t)));
            Territory& ter = g->territories[t];
            ter.labelX = t * 4 + 1;
            ter.labelY = 15;
            // Above 255, so that both bytes of the army count are in use.
            ter.armies = 1000 + t;
            ter.owner = 1 + t % 2;
            ter.neighbours[0] = t == 1 ? 2 : t - 1;
        }
        for (int n = 0; n < 16; ++n) g->territories[1].neighbours[n] = n + 2;  // full, no 0
        // The members, 12 and 8, must add up to the 20 territories, or the decoder refuses the
        // map.
        g->continents[1] = Continent{3, 1, 1, 1, 12};
        g->continents[2] = Continent{5, 98, 28, 13, 8};
        setText(g->map.mapDescription, "Twenty bands");
    }

    std::vector<uint8_t> encode() const
    {
        ByteWriter out;
        encodeEmbeddedMap(out, *g, image);
        return std::move(out.bytes());
    }
};

TEST(EmbeddedMap, RoundTrip)
{
    SmallMap map;
    const auto bytes = map.encode();
    auto g = std::make_unique<Game>();
    g->territoryCount = 20;
    g->continentCount = 2;
    // A leftover from an earlier turn, which decoding has to clear; the file carries no such
    // value.
    g->territories[5].placedThisTurn = 7;
    MapImage image;
    image.mapWidth = 100;
    image.mapHeight = 30;
    // The first land pixel is number 1004 in the raster, so the map starts with a skip of 1 and
    // its first 1000 pixels have no run. They have to be ocean beforehand.
    image.pixels.assign(image.pixelCount(), Ocean);
    ByteReader in(bytes);
    ASSERT_EQ(decodeEmbeddedMap(in, *g, image), EmbeddedMapRead::Ok);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(image.pixels, map.image.pixels);
    for (int t = 1; t <= 20; ++t) {
        EXPECT_EQ(g->territories[t].neighbours, map.g->territories[t].neighbours) << t;
        EXPECT_EQ(g->territories[t].armies, 1000 + t);
        EXPECT_EQ(g->territories[t].owner, 1 + t % 2);
        EXPECT_EQ(g->territories[t].labelX, t * 4 + 1);
    }
    EXPECT_EQ(g->territories[5].placedThisTurn, 0);
    EXPECT_EQ(g->continents[2].labelX, 98);
    EXPECT_EQ(g->continents[2].bonus, 5);
    EXPECT_EQ(g->continents[2].memberCount, 8);
    EXPECT_EQ(textOf(g->map.mapDescription), "Twenty bands");
}

TEST(EmbeddedMap, NeighbourListsEndWithAZeroUnlessFull)
{
    SmallMap map;
    const auto bytes = map.encode();
    // Find territory 1's record after the runs: label (0,5) (0,15) armies 1001 owner 2.
    const std::vector<uint8_t> t1 = {0, 5, 0, 15, 0x03, 0xE9, 2};
    const auto at = std::search(bytes.begin(), bytes.end(), t1.begin(), t1.end());
    ASSERT_NE(at, bytes.end());
    // The fixed part of a territory is 7 bytes: label x, label y and armies with 2 bytes each,
    // high byte first, then 1 for the owner. 1001 armies are 0x03 0xE9.
    const auto list = at + 7;
    for (int n = 0; n < 16; ++n) EXPECT_EQ(list[n], n + 2);
    // Territory 2 follows at once: no 0 byte after a full list.
    const std::vector<uint8_t> t2 = {0, 9, 0, 15, 0x03, 0xEA, 1, 1, 0};
    // Territory 2 has the single neighbour 1, so its list is closed by a 0. A reader must
    // therefore stop at a 0 or after 16 entries, whichever comes first.
    EXPECT_TRUE(std::equal(t2.begin(), t2.end(), list + 16));
}

struct SkipCase {
    size_t leadingOcean;
    uint8_t skip;
};

class LeadingSkip : public ::testing::TestWithParam<SkipCase> {};

// The skip is (ocean - 1) / 1000 rounded down: 1000 pixels give 0, 1001 give 1. The picture has
// 60000 pixels, so the last case is all ocean, and its skip of 59 still leaves 1000 pixels to the
// runs.
TEST_P(LeadingSkip, CountsWholeThousandsOfOceanLessOne)
{
    SmallMap map;
    map.image.mapWidth = 200;
    map.image.mapHeight = 300;
    map.image.pixels.assign(map.image.pixelCount(), Border);
    for (size_t i = 0; i < GetParam().leadingOcean; ++i) map.image.setRasterPixel(i, Ocean);
    EXPECT_EQ(map.encode()[0], GetParam().skip);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingSkip,
                         ::testing::Values(SkipCase{0, 0}, SkipCase{999, 0}, SkipCase{1000, 0},
                                           SkipCase{1001, 1}, SkipCase{2001, 2}, SkipCase{60000, 59}));

TEST(EmbeddedMap, SkipsAtMost255ThousandPixels)
{
    SmallMap map;
    map.image.mapWidth = 1000;
    map.image.mapHeight = 300;
    map.image.pixels.assign(map.image.pixelCount(), Ocean);
    // 300000 ocean pixels would give a skip of 299, which does not fit the single byte; the pixels
    // beyond 255000 are left to the runs.
    EXPECT_EQ(map.encode()[0], 255);
}

TEST(EmbeddedMap, ARunCoversAtMost256Pixels)
{
    SmallMap map;
    map.image.mapWidth = 600;
    map.image.mapHeight = 1;
    map.image.pixels.assign(600, Border);
    const auto bytes = map.encode();
    // After the skip byte each run is a pixel value and its length less one: 600 pixels split into
    // 256, 256 and 88, stored as 255, 255 and 87.
    const std::vector<uint8_t> runs = {0, Border, 255, Border, 255, Border, 87};
    EXPECT_TRUE(std::equal(runs.begin(), runs.end(), bytes.begin()));
}

// The text in what becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct MapDamage {
    const char* what;
    void (*damage)(SmallMap&);
    EmbeddedMapRead expected;
};

class DamagedEmbeddedMap : public ::testing::TestWithParam<MapDamage> {};

TEST_P(DamagedEmbeddedMap, IsRefused)
{
    SmallMap map;
    // The damage is done before encoding, and the encoder writes such values as they stand. The
    // decoding game below keeps the right counts, 20 and 2.
    GetParam().damage(map);
    const auto bytes = map.encode();
    auto g = std::make_unique<Game>();
    g->territoryCount = 20;
    g->continentCount = 2;
    MapImage image;
    image.mapWidth = 100;
    image.mapHeight = 30;
    image.pixels.assign(image.pixelCount(), Ocean);
    ByteReader in(bytes);
    EXPECT_EQ(decodeEmbeddedMap(in, *g, image), GetParam().expected);
}

// Positions and numbers are one past the last valid one: row 30 of 30, column 100 of 100,
// neighbour 21 of 20. In the last two cases the encoder writes one or three continents while the
// decoder reads two, so it runs out of data or misses the end mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedEmbeddedMap,
    ::testing::Values(
        MapDamage{"owner_9", [](SmallMap& m) { m.g->territories[3].owner = 9; }, EmbeddedMapRead::Short},
        MapDamage{"neighbour_past_the_map", [](SmallMap& m) { m.g->territories[3].neighbours[0] = 21; },
                  EmbeddedMapRead::Short},
        MapDamage{"label_outside", [](SmallMap& m) { m.g->territories[3].labelY = 30; },
                  EmbeddedMapRead::Short},
        MapDamage{"continent_label_outside", [](SmallMap& m) { m.g->continents[1].labelX = 100; },
                  EmbeddedMapRead::Short},
        MapDamage{"members_do_not_add_up", [](SmallMap& m) { m.g->continents[2].memberCount = 9; },
                  EmbeddedMapRead::Short},
        MapDamage{"a_continent_missing", [](SmallMap& m) { m.g->continentCount = 1; },
                  EmbeddedMapRead::Short},
        MapDamage{"no_end_mark", [](SmallMap& m) { m.g->continentCount = 3; }, EmbeddedMapRead::NoEndMark}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EmbeddedMap, ACutPictureIsRefused)
{
    SmallMap map;
    auto bytes = map.encode();
    // Twenty bytes hold the skip, the short ocean run, eight bands and the value of the ninth,
    // whose length is cut off.
    bytes.resize(20);
    auto g = std::make_unique<Game>();
    g->territoryCount = 20;
    g->continentCount = 2;
    MapImage image = map.image;
    ByteReader in(bytes);
    EXPECT_EQ(decodeEmbeddedMap(in, *g, image), EmbeddedMapRead::Short);
}

TEST(EmbeddedMap, TheDescriptionAlwaysEndsWithANul)
{
    SmallMap map;
    // Fills the whole field and leaves no room for a NUL; the last of the 256 characters is given
    // up for it on the way through the file.
    map.g->map.mapDescription.fill('x');
    const auto bytes = map.encode();
    auto g = std::make_unique<Game>();
    g->territoryCount = 20;
    g->continentCount = 2;
    MapImage image = map.image;
    ByteReader in(bytes);
    ASSERT_EQ(decodeEmbeddedMap(in, *g, image), EmbeddedMapRead::Ok);
    EXPECT_EQ(textOf(g->map.mapDescription), std::string(255, 'x'));
}

}  // namespace
}  // namespace orv
