/*
 * Loads type 6 map files through loadMap in both sub-versions. Type6Fixture supplies a valid
 * sub-version 1 file, with run-length coded pixels, whose fields a test changes before turning it
 * into bytes. Sub-version 0 files are put together at the end by version0File, from two passes of
 * skip and paint commands and a fixed graph. The tests cover what is read, where the limits lie,
 * and that damaged files fail without a message; only a map with too many territories or
 * continents brings up a message box.
 */
#include <gtest/gtest.h>

#include "map/map_files.h"
#include "map/map_reading.h"
#include "map_fixtures.h"
#include "picture_text.h"
#include "recording_messages.h"

namespace orv {
namespace {

using namespace orv::testing;
using Rows = std::vector<std::string>;

// Keeps what a load left behind, so the game, the picture and the messages can be checked after a
// failure as well.
struct Loaded {
    std::unique_ptr<Game> game = newGame();
    MapImage image;
    RecordingMessages messages;
    bool ok = false;
};

std::unique_ptr<Loaded> load(const FixtureDir& dir, const Bytes& bytes)
{
    auto l = std::make_unique<Loaded>();
    useMapFile(*l->game, dir.write("fixture.map", bytes));
    l->ok = loadMap(*l->game, l->image, l->messages);
    return l;
}

TEST(Type6Codes, MapToPaletteIndices)
{
    // From code 11 on, the index in these cases is the code plus 9 in eight bits: 11 gives 20, 246
    // gives 255, and 247 wraps round to 0.
    const std::pair<int, int> cases[] = {{0, 10},    {1, 12},  {2, 15},  {3, 14},  {4, 18},
                                         {5, 5},     {10, 10}, {11, 20}, {12, 21}, {210, 219},
                                         {246, 255}, {247, 0}, {255, 8}};
    for (auto [code, index] : cases) EXPECT_EQ(type6CodeToIndex(static_cast<uint8_t>(code)), index) << code;
}

TEST(Type6SubVersion1, ReadsPictureGraphAndDescription)
{
    FixtureDir dir;
    auto l = load(dir, Type6Fixture{}.bytes());
    ASSERT_TRUE(l->ok);
    EXPECT_TRUE(l->messages.shown.empty());
    const Game& g = *l->game;
    EXPECT_EQ(g.state.mapType, 6);
    // The letters show that the areas inside the borders were filled with their territories, while
    // the right-hand column stayed ocean.
    EXPECT_EQ(textOfPicture(l->image), (Rows{"a#b#.", "a#b#.", "####."}));
    EXPECT_EQ(g.territoryCount, 2);
    EXPECT_EQ(g.continentCount, 1);
    EXPECT_EQ(g.territories[2].labelX, 2);
    EXPECT_EQ(g.territories[2].labelY, 1);
    EXPECT_EQ(g.territories[1].neighbours[0], 2);
    EXPECT_EQ(g.territories[2].neighbours[0], 1);
    EXPECT_EQ(g.continents[1].labelX, 4);
    EXPECT_EQ(g.continents[1].bonus, 5);  // the bonus comes before the member count
    EXPECT_EQ(g.continents[1].memberCount, 2);
    EXPECT_EQ(textOf(g.map.mapDescription), "Two territories by the sea");
}

TEST(Type6SubVersion1, DescriptionIsCutAtItsLastByte)
{
    FixtureDir dir;
    Type6Fixture f;
    Bytes bytes = f.bytes();
    // Fills the whole 256-byte description field, which ends the file, so no terminator is left in
    // it; 255 characters come back.
    std::fill(bytes.end() - 256, bytes.end(), 'x');
    auto l = load(dir, bytes);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(textOf(l->game->map.mapDescription), std::string(255, 'x'));
}

TEST(Type6SubVersion1, RunsThatOverrunThePictureStopAtTheLastPixel)
{
    FixtureDir dir;
    Type6Fixture f;
    // A run is a code and a count that is one less than its length, so 200 means 201 pixels.
    f.runs = {1, 200};  // 201 pixels for a picture of 15
    // Both labels lie on border pixels and the neighbour lists are empty, so nothing is filled and
    // the picture stays all border.
    f.graph = graphBytes(2, 1, {{0, 0, {0}}, {1, 0, {0}}}, {{0, 0, 1, 2}});
    auto l = load(dir, f.bytes());
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(textOfPicture(l->image), (Rows{"#####", "#####", "#####"}));
    EXPECT_EQ(l->game->territoryCount, 2);
}

TEST(Type6SubVersion1, LeadingOceanIsSkippedInThousands)
{
    FixtureDir dir;
    Type6Fixture f;
    f.width = 40;
    f.height = 30;
    f.oceanThousands = 1;
    // The picture has 1200 pixels. Skipping 1000 and painting 199 + 1 = 200 covers five rows of
    // 40; they turn up at the top because the raster starts with the bottom row.
    f.runs = {1, 199};  // raster pixels 1000..1199: the top five rows
    f.graph = graphBytes(2, 1, {{0, 0, {0}}, {1, 0, {0}}}, {{0, 0, 1, 2}});
    auto l = load(dir, f.bytes());
    ASSERT_TRUE(l->ok);
    for (int y = 0; y < 30; ++y) EXPECT_EQ(l->image.pixel(y % 40, y), y < 5 ? Border : Ocean) << y;
}

TEST(Type6SubVersion1, AtMostFourteenRecordsAreSkipped)
{
    FixtureDir dir;
    Type6Fixture f;
    // The file claims 20 records but holds 14. Skipping more than 14 would swallow the data that
    // follows and the load would fail.
    f.declaredSkipped = 20;
    f.skippedPresent = 14;
    auto l = load(dir, f.bytes());
    EXPECT_TRUE(l->ok);
}

TEST(Type6SubVersion1, SixteenNeighboursNeedNoTerminator)
{
    FixtureDir dir;
    Type6Fixture f;
    // All sixteen places are taken, so the next territory follows at once. If a 0 were expected
    // here, the label of territory 2 would be read from the wrong bytes.
    Bytes full(16, 1);
    f.graph = graphBytes(2, 1, {{0, 0, full}, {2, 1, {1, 0}}}, {{4, 2, 5, 2}});
    auto l = load(dir, f.bytes());
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->game->territories[1].neighbours[15], 1);
    EXPECT_EQ(l->game->territories[2].labelX, 2);
}

TEST(Type6, TwoHundredAndOneTerritoriesNeedALaterVersion)
{
    // One past either limit, 200 territories or 50 continents.
    for (auto [territories, continents] : {std::pair{201, 1}, std::pair{2, 51}}) {
        FixtureDir dir;
        Type6Fixture f;
        // Only the counts are given, without records, so the refusal has to come from the counts
        // themselves.
        f.graph = graphBytes(territories, continents, {}, {});
        auto l = load(dir, f.bytes());
        EXPECT_FALSE(l->ok);
        // The refused counts must not reach the game.
        EXPECT_EQ(l->game->territoryCount, 0);
        EXPECT_EQ(l->game->continentCount, 0);
        EXPECT_EQ(l->messages.shown,
                  (std::vector<RecordedMessage>{{"This Map requires a later version of Orvantis",
                                                 "Incorrect Orvantis Version", MessageIcon::Stop}}));
    }
}

// Faults that fail the read without a message of their own.
struct SilentFault {
    const char* name;
    void (*spoil)(Type6Fixture&);
};

class Type6SilentFault : public ::testing::TestWithParam<SilentFault> {};

// Spoils one field of a file that otherwise loads, so the failure comes from that field.
TEST_P(Type6SilentFault, FailsWithoutAMessage)
{
    FixtureDir dir;
    Type6Fixture f;
    GetParam().spoil(f);
    auto l = load(dir, f.bytes());
    EXPECT_FALSE(l->ok);
    EXPECT_TRUE(l->messages.shown.empty());
}

// '1' is the character with value 49, not the number 1 that names the sub-version. The runs must
// be followed by two zero bytes, which {0, 1} breaks.
INSTANTIATE_TEST_SUITE_P(
    Faults, Type6SilentFault,
    ::testing::Values(SilentFault{"WrongTag", [](Type6Fixture& f) { f.tag = "Orvantiz"; }},
                      SilentFault{"UnknownSubVersion", [](Type6Fixture& f) { f.subVersion = 2; }},
                      SilentFault{"CharacterOneAsSubVersion", [](Type6Fixture& f) { f.subVersion = '1'; }},
                      SilentFault{"NoZeroPairAfterTheRuns",
                                  [](Type6Fixture& f) {
                                      f.afterRuns = {0, 1};
                                  }},
                      SilentFault{"NoEndMarker", [](Type6Fixture& f) { f.marker = {254}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Type6SubVersion1, ShortDescriptionFails)
{
    FixtureDir dir;
    Bytes bytes = Type6Fixture{}.bytes();
    // Leaves 255 of the 256 description bytes; a short field is an error, not a shorter text.
    bytes.pop_back();
    auto l = load(dir, bytes);
    EXPECT_FALSE(l->ok);
}

TEST(Type6SubVersion1, EveryShortenedFileFailsQuietly)
{
    FixtureDir dir;
    const Bytes whole = Type6Fixture{}.bytes();
    // Starts at 2, so the type and sub-version bytes are there in every case.
    for (size_t n = 2; n < whole.size(); ++n) {
        auto l = load(dir, Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n)));
        EXPECT_FALSE(l->ok) << n;
        EXPECT_TRUE(l->messages.shown.empty()) << n;
    }
}

// Sub-version 0: 640 x 480, border and connector passes of skip/paint commands.
void skip(Bytes& out, int n)
{
    // One command skips at most 127 pixels, so longer distances are split: 320 becomes 127, 127,
    // 66. The last byte is written even when n is 0.
    for (; n > 127; n -= 127) out.push_back(127);
    out.push_back(static_cast<uint8_t>(n));
}

Bytes version0File(const Bytes& borderPass, const Bytes& connectorPass)
{
    Bytes out = {'6', 0};
    out.insert(out.end(), borderPass.begin(), borderPass.end());
    out.insert(out.end(), connectorPass.begin(), connectorPass.end());
    // Four label bytes, high byte first, and then exactly ten neighbour bytes with no terminator.
    // Here the label is (100, 200); in list2, 1 * 256 + 244 gives x = 500.
    Bytes list1 = {0, 100, 0, 200, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes list2 = {1, 244, 0, 200, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    Bytes graph = {2, 1};
    graph.insert(graph.end(), list1.begin(), list1.end());
    graph.insert(graph.end(), list2.begin(), list2.end());
    // Label x is 1 * 256 + 64 = 320 and y is 10, then come the bonus 4, the member count 2 and the
    // closing 255.
    Bytes continent = {1, 64, 0, 10, 4, 2, 255};
    graph.insert(graph.end(), continent.begin(), continent.end());
    out.insert(out.end(), graph.begin(), graph.end());
    return out;
}

// Draws column 320 from top to bottom, which separates the labels at x = 100 and x = 500. Command
// 129 paints one pixel, so after the first row 639 skipped pixels lead to the same column one row
// down; 255 ends the pass.
Bytes dividingLine()
{
    Bytes pass;
    for (int y = 0; y < 480; ++y) {
        skip(pass, y == 0 ? 320 : 639);
        pass.push_back(129);
    }
    pass.push_back(255);
    return pass;
}

TEST(Type6SubVersion0, ReadsBothPassesAndTenNeighbourBytes)
{
    FixtureDir dir;
    Bytes connectors;
    // Leads to row 10, x = 500; the 131 behind it paints three pixels, 500 to 502.
    skip(connectors, 10 * 640 + 500);
    connectors.push_back(131);
    connectors.push_back(255);
    auto l = load(dir, version0File(dividingLine(), connectors));
    ASSERT_TRUE(l->ok);
    const Game& g = *l->game;
    EXPECT_EQ(l->image.mapWidth, 640);
    EXPECT_EQ(l->image.mapHeight, 480);
    for (int y = 0; y < 480; ++y) ASSERT_EQ(l->image.pixel(320, y), Border) << y;
    EXPECT_EQ(l->image.pixel(0, 0), territorySlot(1));
    EXPECT_EQ(l->image.pixel(639, 479), territorySlot(2));
    EXPECT_EQ(l->image.pixel(501, 10), territorySlot(2));  // the connector lay on territory 2
    EXPECT_EQ(g.territories[2].labelX, 500);
    // The ten bytes arrive as stored, even though the map has no territory 9.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.territories[2].neighbours[i], i == 0 ? 1 : 9);
    EXPECT_EQ(g.territories[2].neighbours[10], 0);
    EXPECT_EQ(g.continents[1].labelX, 320);
    EXPECT_EQ(g.continents[1].bonus, 4);
    EXPECT_EQ(g.continents[1].memberCount, 2);
    EXPECT_EQ(textOf(g.map.mapDescription),
              "This map is a type '6' Orvantis Map that can be used by versions of Orvantiss for Windows CE "
              "(PDAs) and Windows 98/2000/Me/XP.");
}

TEST(Type6SubVersion0, CommandsBeyondTheLastRowFail)
{
    FixtureDir dir;
    Bytes toTheEnd;
    // Stands just behind the last pixel, which is allowed as long as the pass ends there.
    skip(toTheEnd, 640 * 480);
    Bytes ended = toTheEnd;
    ended.push_back(255);
    EXPECT_TRUE(load(dir, version0File(dividingLine(), ended))->ok);

    Bytes oneMore = toTheEnd;
    // A skip of 0 moves nothing, yet any command at this position other than the end makes the
    // load fail.
    oneMore.push_back(0);
    oneMore.push_back(255);
    EXPECT_FALSE(load(dir, version0File(dividingLine(), oneMore))->ok);

    Bytes paintPastTheEnd;
    // Two pixels are left, and 131 would paint three.
    skip(paintPastTheEnd, 640 * 480 - 2);
    paintPastTheEnd.push_back(131);
    paintPastTheEnd.push_back(255);
    auto l = load(dir, version0File(dividingLine(), paintPastTheEnd));
    EXPECT_FALSE(l->ok);
    EXPECT_TRUE(l->messages.shown.empty());
}

TEST(Type6SubVersion0, MissingPassEndFails)
{
    FixtureDir dir;
    // Two paint commands and then the end of the data, without the 255 that closes a pass.
    Bytes file = {'6', 0, 129, 129};
    EXPECT_FALSE(load(dir, file)->ok);
}

}  // namespace
}  // namespace orv
