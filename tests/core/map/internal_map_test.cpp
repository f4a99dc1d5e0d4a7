/*
 * Loads both built-in maps through loadMap and deriveMapTables and checks that the result can be
 * played on. The loader must fill the map texts, the map type and a 640 by 480 picture without
 * showing a message. Labels, boxes and neighbour lists are then compared with that picture and
 * with each other. A second test asks the data functions directly and expects no map data for the
 * other sources it tries.
 */
#include <gtest/gtest.h>

#include "map/map_files.h"
#include "map_fixtures.h"
#include "model/model_ops.h"
#include "recording_messages.h"

namespace orv {
namespace {

using namespace orv::testing;

// What holds for any built-in map, the stand-ins as much as the real ones.
class BuiltInMap : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInMap, LoadsAsAPlayableMap)
{
    const int source = GetParam();
    auto g = newGame();
    g->state.mapSource = static_cast<MapSource>(source);
    MapImage image;
    RecordingMessages messages;
    ASSERT_TRUE(loadMap(*g, image, messages));
    EXPECT_TRUE(messages.shown.empty());
    deriveMapTables(*g, image);

    const char* title = source == 0 ? "Orvantis" : "Australia";
    EXPECT_EQ(textOf(g->map.mapTitle), title);
    EXPECT_EQ(textOf(g->state.mapPath), std::string("Internal Map: ") + title);
    EXPECT_EQ(g->state.mapType, 6);
    EXPECT_EQ(image.mapWidth, 640);
    EXPECT_EQ(image.mapHeight, 480);
    const std::string description = textOf(g->map.mapDescription);
    EXPECT_FALSE(description.empty());
    // At most 255 characters reach the game, so a longer source text is compared by its first 255.
    EXPECT_EQ(description, internalMapDescription(static_cast<MapSource>(source)).substr(0, 255));
    EXPECT_NE(description.back(), '\n');

    for (int t = 1; t <= g->territoryCount; ++t) {
        const Territory& ter = g->territories[t];
        // ASSERT, because the next line reads the pixel under the label and needs the point to lie
        // inside the picture.
        ASSERT_TRUE(image.contains(ter.labelX, ter.labelY)) << t;
        EXPECT_EQ(image.pixel(ter.labelX, ter.labelY), territorySlot(t)) << t;
        EXPECT_TRUE(ter.boxLeft >= 0 && ter.boxTop >= 0 && ter.boxRight <= 640 && ter.boxBottom <= 480) << t;
        EXPECT_TRUE(ter.boxLeft <= ter.labelX && ter.labelX <= ter.boxRight) << t;
        EXPECT_TRUE(ter.boxTop <= ter.labelY && ter.labelY <= ter.boxBottom) << t;
        EXPECT_FALSE(neighboursOf(*g, t).empty()) << t;
        // Adjacency has to hold both ways: a neighbour n of t must list t as well.
        for (int32_t n : neighboursOf(*g, t)) EXPECT_TRUE(isAdjacent(*g, n, t)) << t << " - " << n;
    }
    for (int c = 1; c <= g->continentCount; ++c) {
        const Continent& con = g->continents[c];
        // A label at (0, 0) stands for no label, so there is no ocean pixel to check.
        if (con.labelX == 0 && con.labelY == 0) continue;
        ASSERT_TRUE(image.contains(con.labelX, con.labelY)) << c;
        EXPECT_EQ(image.pixel(con.labelX, con.labelY), Ocean) << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, BuiltInMap, ::testing::Values(0, 1));

TEST(BuiltInMap, OnlySourcesZeroAndOneHaveData)
{
    EXPECT_FALSE(internalMapBlob(MapSource::Orvantis).empty());
    EXPECT_FALSE(internalMapBlob(MapSource::Australia).empty());
    EXPECT_TRUE(internalMapBlob(static_cast<MapSource>(2)).empty());
    EXPECT_TRUE(internalMapBlob(MapSource::MapFile).empty());
    EXPECT_TRUE(internalMapDescription(static_cast<MapSource>(2)).empty());
}

}  // namespace
}  // namespace orv
