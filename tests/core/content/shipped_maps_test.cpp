// The two built-in maps as the program loads them.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "map/map_files.h"
#include "map/map_image.h"
#include "map/palette.h"
#include "model/model_ops.h"
#include "model/text_field.h"

namespace orv {
namespace {

// A port that turns any message from the loader into a test failure. ADD_FAILURE does not stop the
// test, so the checks that follow still run.
class NoMessages : public MessagePort {
public:
    void showMessage(std::string_view text, std::string_view caption, MessageIcon) override
    {
        ADD_FAILURE() << "unexpected message: " << text << " / " << caption;
    }
};

struct ShippedMap {
    int source;
    const char* title;
    int territories;
    // Entry 0 describes continent 1, as the game counts continents from 1.
    std::vector<std::pair<int, int>> continents;  // (bonus, territories)
};

std::ostream& operator<<(std::ostream& os, const ShippedMap& m)
{
    return os << m.title;
}

class ShippedMaps : public ::testing::TestWithParam<ShippedMap> {
protected:
    // The source has to be set before loadMap, which chooses the map by it, and the tables are
    // derived last because they need the loaded image. If loading fails, the assertion ends SetUp
    // and the test body is skipped.
    void SetUp() override
    {
        g->state.mapSource = static_cast<MapSource>(GetParam().source);
        ASSERT_TRUE(loadMap(*g, image, messages));
        deriveMapTables(*g, image);
    }

    std::unique_ptr<Game> g = std::make_unique<Game>();
    MapImage image;
    NoMessages messages;
};

TEST_P(ShippedMaps, HaveTheirNamesSizesCountsAndContinentValues)
{
    const ShippedMap& m = GetParam();
    EXPECT_EQ(textOf(g->map.mapTitle), m.title);
    EXPECT_EQ(textOf(g->state.mapPath), std::string("Internal Map: ") + m.title);
    EXPECT_EQ(g->state.mapType, 6);
    EXPECT_EQ(image.mapWidth, 640);
    EXPECT_EQ(image.mapHeight, 480);
    EXPECT_EQ(g->territoryCount, m.territories);
    // Must stop the test on a mismatch, because the loop below uses the game's count to index the
    // expected list.
    ASSERT_EQ(g->continentCount, static_cast<int>(m.continents.size()));
    for (int c = 1; c <= g->continentCount; ++c) {
        EXPECT_EQ(g->continents[c].bonus, m.continents[c - 1].first) << "continent " << c;
        EXPECT_EQ(g->continents[c].memberCount, m.continents[c - 1].second) << "continent " << c;
    }
    const std::string description = textOf(g->map.mapDescription);
    EXPECT_FALSE(description.empty());
    EXPECT_LE(description.size(), 255u);
}

TEST_P(ShippedMaps, LabelPointsLieOnTheirOwnTerritoryInsideItsBox)
{
    for (int t = 1; t <= g->territoryCount; ++t) {
        const Territory& r = g->territories[t];
        // Checked first and fatally, since the pixel is read at this point in the next step.
        ASSERT_TRUE(image.contains(r.labelX, r.labelY)) << "territory " << t;
        EXPECT_EQ(image.pixel(r.labelX, r.labelY), territorySlot(t)) << "territory " << t;
        EXPECT_GE(r.boxLeft, 0);
        EXPECT_GE(r.boxTop, 0);
        // The right and bottom edges may equal the image size, one past the last pixel: 640 is
        // allowed although the last column is 639.
        EXPECT_LE(r.boxRight, image.mapWidth);
        EXPECT_LE(r.boxBottom, image.mapHeight);
        EXPECT_TRUE(r.boxLeft <= r.labelX && r.labelX <= r.boxRight) << "territory " << t;
        EXPECT_TRUE(r.boxTop <= r.labelY && r.labelY <= r.boxBottom) << "territory " << t;
    }
}

TEST_P(ShippedMaps, ContinentMarkersLieOnOpenOcean)
{
    for (int c = 1; c <= g->continentCount; ++c) {
        const Continent& r = g->continents[c];
        ASSERT_TRUE(image.contains(r.labelX, r.labelY)) << "continent " << c;
        // The corner lies inside the image and could be ocean, so a marker left at (0, 0) might
        // pass the other two checks.
        EXPECT_FALSE(r.labelX == 0 && r.labelY == 0) << "continent " << c;
        EXPECT_EQ(image.pixel(r.labelX, r.labelY), Ocean) << "continent " << c;
    }
}

// First checks every list by itself: not empty, no duplicates, no territory next to itself, and
// each link present in both directions. Then a breadth-first search from territory 1 counts what
// it can reach. With symmetric links, reaching everything from 1 means that any territory can be
// reached from any other.
TEST_P(ShippedMaps, NeighbourListsAreSymmetricAndConnectTheWholeMap)
{
    std::array<bool, kMaxTerritories + 1> seen{};
    std::deque<int> queue{1};
    seen[1] = true;
    int reached = 1;
    for (int t = 1; t <= g->territoryCount; ++t) {
        const auto list = neighboursOf(*g, t);
        EXPECT_FALSE(list.empty()) << "territory " << t;
        EXPECT_EQ(std::set<int32_t>(list.begin(), list.end()).size(), list.size()) << "territory " << t;
        for (int32_t n : list) {
            EXPECT_NE(n, t);
            EXPECT_TRUE(isAdjacent(*g, n, t)) << t << " lists " << n << " but not the other way";
        }
    }
    while (!queue.empty()) {
        const int t = queue.front();
        queue.pop_front();
        for (int32_t n : neighboursOf(*g, t))
            if (!seen[n]) {
                // Marked when queued, not when taken out, so a territory with several visited
                // neighbours enters the queue and the count once.
                seen[n] = true;
                ++reached;
                queue.push_back(n);
            }
    }
    EXPECT_EQ(reached, g->territoryCount);
}

TEST_P(ShippedMaps, EveryTerritoryIsPaintedAndNothingElseIsUsed)
{
    // Pixels are 8-bit palette indexes, so 256 counters cover every possible value.
    std::array<size_t, 256> histogram{};
    for (uint8_t v : image.pixels) ++histogram[v];
    for (int v = 0; v < 256; ++v) {
        // Territories 1 to territoryCount take a consecutive block of indexes. One without pixels
        // could not be seen on the map, and a stray index outside the block would belong to no
        // territory.
        const bool territory = v >= territorySlot(1) && v <= territorySlot(g->territoryCount);
        if (territory) {
            EXPECT_GT(histogram[v], 0u) << "index " << v;
        } else if (v != Ocean && v != Border && v != Connector) {
            EXPECT_EQ(histogram[v], 0u) << "index " << v;
        }
    }
    EXPECT_GT(histogram[Connector], 0u);
}

// The territories per continent add up to the map's total: 7 + 7 + 4 + 4 + 10 + 4 + 6 + 6 = 48 and
// 1 + 4 + 7 + 21 + 12 + 19 + 24 = 88. A change to one figure needs the other to follow.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, ShippedMaps,
    ::testing::Values(
        ShippedMap{0, "Orvantis", 48, {{4, 7}, {4, 7}, {2, 4}, {2, 4}, {5, 10}, {2, 4}, {3, 6}, {3, 6}}},
        ShippedMap{1, "Australia", 88, {{1, 1}, {2, 4}, {2, 7}, {4, 21}, {3, 12}, {3, 19}, {4, 24}}}),
    [](const auto& info) { return std::string(info.param.title); });

// The blob's picture runs start at the left end of the bottom row and the
// first one paints there: a map whose bottom row began in the middle of a
// run, or was skipped as ocean, would be read shifted.
TEST(OrvantisBlob, FirstRunPaintsTheLeftEndOfTheBottomRow)
{
    const auto blob = internalMapBlob(MapSource::Orvantis);
    // Bytes 0 to 6 are read below, so a shorter blob has to end the test here.
    ASSERT_GE(blob.size(), 7u);
    // Width and height are stored with the high byte first: 640 is 2 * 256 + 128.
    EXPECT_EQ(blob[0] << 8 | blob[1], 640);
    EXPECT_EQ(blob[2] << 8 | blob[3], 480);
    EXPECT_EQ(blob[4], 0) << "no leading ocean skip";
    auto g = std::make_unique<Game>();
    MapImage image;
    NoMessages messages;
    g->state.mapSource = MapSource::Orvantis;
    ASSERT_TRUE(loadInternalMap(*g, image, messages));
    // The second byte counts the pixels after the first one, so a run covers extra + 1 pixels;
    // with extra 0 it paints just x = 0. The loop also stops at the image's width, as it checks
    // the bottom row alone.
    const int value = blob[5], extra = blob[6];
    for (int x = 0; x <= extra && x < image.mapWidth; ++x)
        EXPECT_EQ(image.pixel(x, image.mapHeight - 1), value);
}

}  // namespace
}  // namespace orv
