/*
 * Builds the two small maps used in place of the built-in ones, and can write them out as blobs.
 * layoutFor holds the geometry as plain tables; buildPlaceholderMap draws it with the real line
 * drawing, fills in the game's tables and finishes the picture. Territories are numbered from 1 in
 * the order their boxes appear, across continents, and the links rely on those numbers.
 */
#include "placeholder_maps.h"

#include <gtest/gtest.h>

#include <vector>

#include "map/map_writer.h"
#include "recording_messages.h"

namespace orv::testing {
namespace {

// All four edges are drawn as border pixels, so neighbouring boxes repeat an edge: one ends at x =
// 180 and the next starts there.
struct Box {
    int left, top, right, bottom;
};

struct Layout {
    std::vector<std::vector<Box>> continents;  // territories of each continent, in order
    std::vector<int> bonus;
    std::vector<MapPoint> continentLabels;
    std::vector<std::pair<int, int>> links;  // neighbouring territories
    std::vector<MapPoint> connector;
};

// A source other than 0 gets the second layout.
Layout layoutFor(int mapSource)
{
    if (mapSource == 0)
        return {{{{60, 100, 180, 300}, {180, 100, 300, 300}}, {{380, 120, 580, 240}, {380, 240, 580, 360}}},
                {2, 3},
                {{180, 340}, {480, 400}},
                {{1, 2}, {2, 3}, {3, 4}},
                {{300, 200}, {380, 180}}};
    return {{{{40, 60, 160, 260}, {160, 60, 280, 260}, {280, 60, 400, 260}},
             {{440, 300, 520, 440}, {520, 300, 600, 440}}},
            {2, 1},
            {{220, 300}, {520, 460}},
            {{1, 2}, {2, 3}, {3, 4}, {4, 5}},
            {{400, 220}, {440, 320}}};
}

}  // namespace

void buildPlaceholderMap(int mapSource, Game& g, MapImage& image)
{
    const Layout layout = layoutFor(mapSource);
    RecordingMessages messages;
    createMapImage(image, 640, 480, g.palette, messages);
    // Counted up in the loop below, so it must start at 0 for the first box to become territory 1.
    g.territoryCount = 0;
    g.continentCount = static_cast<int>(layout.continents.size());
    for (size_t c = 0; c < layout.continents.size(); ++c) {
        Continent& con = g.continents[c + 1];
        con.memberCount = static_cast<int>(layout.continents[c].size());
        con.bonus = layout.bonus[c];
        con.labelX = layout.continentLabels[c].x;
        con.labelY = layout.continentLabels[c].y;
        for (const Box& b : layout.continents[c]) {
            std::vector<MapPoint> outline{
                {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}, {b.left, b.top}};
            drawMapPolyline(image, outline, LineKind::Border, false);
            Territory& t = g.territories[++g.territoryCount];
            // The middle of the box, clear of its outline: left 60 and right 180 give 120.
            t.labelX = (b.left + b.right) / 2;
            t.labelY = (b.top + b.bottom) / 2;
            t.neighbours.fill(0);
        }
    }
    // Copied because the layout is const and drawMapPolyline may change the points it is given.
    std::vector<MapPoint> connector = layout.connector;
    drawMapPolyline(image, connector, LineKind::Connector, false);
    // Runs after all territories exist, since creating one clears its neighbour list. Link (2, 3)
    // adds 3 to the list of territory 2 and 2 to that of territory 3.
    for (auto [a, b] : layout.links) {
        // Writes over the first 0 in the list, so a list needs a free slot before a link is added.
        auto add = [&g](int from, int to) {
            auto& list = g.territories[from].neighbours;
            *std::find(list.begin(), list.end(), 0) = to;
        };
        add(a, b);
        add(b, a);
    }
    g.state.mapType = 6;
    // Comes last, when the lines, labels and counts are in place.
    finishMapImage(image, g);
}

// Rewrites resources/maps/*.blob. Run it by hand when the placeholders
// change:
//   orvantis-core-tests --gtest_also_run_disabled_tests --gtest_filter='*PlaceholderMaps*'
TEST(PlaceholderMaps, DISABLED_WriteThemIntoTheSourceTree)
{
    // Indexed by map source, so the order has to match layoutFor.
    const char* names[2] = {"orvantis", "australia"};
    for (int source = 0; source < 2; ++source) {
        auto g = std::make_unique<Game>();
        MapImage image;
        buildPlaceholderMap(source, *g, image);
        const std::string path =
            std::string(ORVANTIS_SOURCE_DIR) + "/resources/maps/" + names[source] + ".blob";
        std::string error;
        EXPECT_TRUE(writeInternalMapFile(path, *g, image, &error)) << error;
    }
}

}  // namespace orv::testing
