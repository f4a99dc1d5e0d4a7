/*
 * Builds type 3 map files in memory with Type3Builder, loads them through loadMap and checks the
 * resulting game and picture. The format stores coordinates for a picture 350 rows high, while the
 * loaded one has 480, so expected y values go through stretched(). Some tests use a complete small
 * map, others a bare one without lines that isolates one detail of the territory or neighbour
 * records. Damaged files have to fail without a message box.
 */
#include <gtest/gtest.h>

#include "map/map_files.h"
#include "map_fixtures.h"
#include "recording_messages.h"

namespace orv {
namespace {

using namespace orv::testing;

// Maps rows 0 to 349 onto 0 to 479 and drops the fraction: 100 gives 47900 / 349 = 137.
int stretched(int y)
{
    return y * 479 / 349;
}

struct Loaded {
    std::unique_ptr<Game> game = newGame();
    MapImage image;
    RecordingMessages messages;
    bool ok = false;
};

// thickBorders has to be set before loadMap, because the lines are drawn during the load. The
// result stays on the heap with its game, picture and messages, so a test can look at them after a
// failed load too.
std::unique_ptr<Loaded> load(const FixtureDir& dir, const Bytes& bytes, int thickBorders = 0)
{
    auto l = std::make_unique<Loaded>();
    l->game->display.thickBorders = thickBorders;
    useMapFile(*l->game, dir.write("fixture.map", bytes));
    l->ok = loadMap(*l->game, l->image, l->messages);
    return l;
}

// Two rectangles side by side and a hexagon, a connector between them;
// continents (2 members, bonus 3) and (1 member, bonus 7).
Bytes smallType3Map()
{
    // One hexagon, two border lines and one connector; the shapes must be added in that order. The
    // second border cuts the rectangle at x = 110, giving the two territories, and the third
    // polyline is the connector.
    Type3Builder b(1, 2, 1);
    b.hexagon({300, 100});
    b.polyline({{20, 20}, {200, 20}, {200, 200}, {20, 200}, {20, 20}});
    b.polyline({{110, 20}, {110, 200}});
    b.polyline({{200, 105}, {300, 105}});
    b.territories({{60, 100}, {150, 100}, {316, 105}});
    // A list ends at its 0, so territory 2 borders on 1 and 3.
    b.neighbours({{2, 0}, {1, 3, 0}, {2, 0}});
    b.continents({{{110, 250}, 2, 3}, {{316, 150}, 1, 7}});
    return b.bytes;
}

TEST(Type3Map, DrawsFillsAndStretchesTheMap)
{
    for (int thick = 0; thick <= 1; ++thick) {
        FixtureDir dir;
        auto l = load(dir, smallType3Map(), thick);
        ASSERT_TRUE(l->ok);
        EXPECT_TRUE(l->messages.shown.empty());
        const Game& g = *l->game;
        EXPECT_EQ(g.state.mapType, 3);
        EXPECT_EQ(l->image.mapWidth, 640);
        EXPECT_EQ(l->image.mapHeight, 480);
        ASSERT_EQ(g.territoryCount, 3);
        ASSERT_EQ(g.continentCount, 2);
        EXPECT_EQ(g.territories[1].labelY, stretched(100));
        for (int t = 1; t <= 3; ++t) {
            const Territory& ter = g.territories[t];
            // Holds only if the area was filled from the label and the label was stretched along
            // with the picture.
            EXPECT_EQ(l->image.pixel(ter.labelX, ter.labelY), territorySlot(t)) << t;
        }
        EXPECT_EQ(l->image.pixel(250, stretched(105)), Connector);  // over the ocean
        EXPECT_EQ(l->image.pixel(600, 400), Ocean);
        EXPECT_EQ(g.territories[2].neighbours[1], 3);
        EXPECT_EQ(g.territories[2].neighbours[2], 0);
        EXPECT_EQ(g.continents[2].labelY, stretched(150));
        EXPECT_EQ(
            textOf(g.map.mapDescription),
            "This map is a type '3' Orvantis Map that can be used by all versions of Orvantis (including "
            "the older DOS version).");
    }
}

// The two numbers differ in both records, so reading them in the wrong order would show.
TEST(Type3Map, ContinentRecordHoldsMemberCountBeforeBonus)
{
    FixtureDir dir;
    auto l = load(dir, smallType3Map());
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->game->continents[1].memberCount, 2);
    EXPECT_EQ(l->game->continents[1].bonus, 3);
    EXPECT_EQ(l->game->continents[2].memberCount, 1);
    EXPECT_EQ(l->game->continents[2].bonus, 7);
}

// A map without any lines, for tests that care only about the territory and neighbour records.
// Both territories belong to one continent, so the member count matches.
Bytes twoTerritoryMap(const std::vector<MapPoint>& labels, const std::vector<Bytes>& neighbours)
{
    Type3Builder b(0, 0, 0);
    b.territories(labels);
    b.neighbours(neighbours);
    b.continents({{{0, 0}, 2, 1}});
    return b.bytes;
}

TEST(Type3Map, SecondPairTakesItsHighBitsFromTheLowThreeBits)
{
    FixtureDir dir;
    // One record: (600, 260) uses bits 5 and 3, (800, 300) bits 2, 1 and 0.
    const Bytes bytes = twoTerritoryMap({{600, 260}, {800, 300}}, {{0}, {0}});
    // Bit 6 marks a pair. 600 = 2 * 256 + 88 puts 2 in bits 5 and 4, and 260 = 256 + 4 sets bit 3.
    // 800 = 3 * 256 + 32 puts 3 in bits 2 and 1, and 300 = 256 + 44 sets bit 0.
    ASSERT_EQ(bytes[14], 0x40 | 0x20 | 0x08 | 0x07);
    auto l = load(dir, bytes);
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->game->territories[1].labelX, 600);
    EXPECT_EQ(l->game->territories[1].labelY, stretched(260));
    EXPECT_EQ(l->game->territories[2].labelX, 800);
    EXPECT_EQ(l->game->territories[2].labelY, stretched(300));
}

TEST(Type3Map, SecondPairBitsWithoutASecondPairFail)
{
    FixtureDir dir;
    Type3Builder b(0, 0, 0);
    b.bytes.insert(b.bytes.end(), {0x07, 10, 10});  // one territory, low bits set
    b.neighbours({{0}});
    b.continents({{{0, 0}, 1, 1}});
    auto l = load(dir, b.bytes);
    EXPECT_FALSE(l->ok);
    EXPECT_TRUE(l->messages.shown.empty());
}

TEST(Type3Map, TenByteNeighbourListIsFollowedDirectlyByTheNext)
{
    FixtureDir dir;
    // The first list has ten entries and no 0 behind it. A reader that expected one would take the
    // 1 of the second list and lose its place.
    auto l = load(dir, twoTerritoryMap({{10, 10}, {20, 20}}, {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 0}}));
    ASSERT_TRUE(l->ok);
    const auto& first = l->game->territories[1].neighbours;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first[i], i + 2);
    EXPECT_EQ(first[10], 0);
    EXPECT_EQ(l->game->territories[2].neighbours[0], 1);
    EXPECT_EQ(l->game->territories[2].neighbours[1], 0);
}

// Writes pairs, then optionally a single record and one more pair, followed by an empty neighbour
// list for each territory. The count goes into one byte of the continent record, so it must stay
// below 256.
Bytes manyTerritories(int pairs, bool single, bool extraPair)
{
    Type3Builder b(0, 0, 0);
    int count = 0;
    auto record = [&](int items, bool more) {
        uint8_t flag = more ? 0x80 : 0;
        if (items == 2) flag |= 0x40;
        b.bytes.push_back(flag);
        for (int i = 0; i < items; ++i) b.bytes.insert(b.bytes.end(), {5, 5});
        count += items;
    };
    for (int i = 0; i < pairs; ++i) record(2, true);  // bit 7 even on the last: 200 ends the list
    if (single) record(1, true);
    if (extraPair) record(2, false);
    for (int t = 0; t < count; ++t) b.bytes.push_back(0);
    b.continents({{{0, 0}, static_cast<uint8_t>(count), 1}});
    return b.bytes;
}

TEST(Type3Map, TerritoryListEndsAtTwoHundred)
{
    FixtureDir dir;
    auto l = load(dir, manyTerritories(100, false, false));
    ASSERT_TRUE(l->ok);
    EXPECT_EQ(l->game->territoryCount, 200);
}

TEST(Type3Map, PairRecordStartingAtTerritoryTwoHundredIsRefused)
{
    FixtureDir dir;
    // 99 pairs and a single record make 199 territories, so the last pair would be numbers 200 and
    // 201.
    auto l = load(dir, manyTerritories(99, true, true));
    EXPECT_FALSE(l->ok);
    EXPECT_TRUE(l->messages.shown.empty());
}

TEST(Type3Map, LongPolylineIsDrawnInPiecesWithoutLosingPoints)
{
    // 1200 points: along row 10 to the right, then back along row 12. Drawn
    // thick, so that no thinning takes the lone line away.
    std::vector<MapPoint> points;
    // drawMapPolyline uses at most 1000 points. Points 1000 to 1199 are the stretch of row 12 from
    // x = 199 down to 0, so the pixel checked at x = 5 depends on the remainder being drawn.
    for (int i = 0; i < 600; ++i) points.push_back({i, 10});
    for (int i = 599; i >= 0; --i) points.push_back({i, 12});
    Type3Builder b(0, 1, 0);
    b.polyline(points);
    b.territories({{630, 300}});
    b.neighbours({{0}});
    b.continents({{{0, 0}, 1, 1}});
    FixtureDir dir;
    auto l = load(dir, b.bytes, 1);
    ASSERT_TRUE(l->ok);
    // Found by going back from the finished picture: stretched(12) is 16, but 16 * 349 / 479 is
    // 11, so 17 is the row that comes from row 12.
    const int row12 = 17;  // 17 * 349 / 479 == 12
    ASSERT_EQ(row12 * 349 / 479, 12);
    EXPECT_EQ(l->image.pixel(5, row12), Border);
    EXPECT_EQ(l->image.pixel(300, row12), Border);
}

TEST(Type3Map, EveryShortenedFileFailsQuietly)
{
    FixtureDir dir;
    const Bytes whole = smallType3Map();
    // Cuts the file at every length from one byte to one short of the whole, so the end of the
    // data is met in every part of the format.
    for (size_t n = 1; n < whole.size(); ++n) {
        auto l = load(dir, Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n)));
        EXPECT_FALSE(l->ok) << n;
        EXPECT_TRUE(l->messages.shown.empty()) << n;
    }
}

}  // namespace
}  // namespace orv
