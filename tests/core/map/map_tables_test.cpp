/*
 * Checks what deriveMapTables works out from a bare Game and a picture: the first territory of a
 * continent, the continent of a territory, and the box around a territory. The continent tests
 * pass an empty picture, since only the member counts matter there. The box tests set label
 * positions first, because a box covers the label as well as the pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map/map_image.h"
#include "picture_text.h"

namespace orv {
namespace {

using testing::pictureFrom;

// Fills in only the counts that deriveMapTables starts from. Continents are numbered from 1, so
// memberCounts[0] goes to continents[1]; the sum of the counts need not match territories.
std::unique_ptr<Game> gameWithContinents(std::vector<int> memberCounts, int territories)
{
    auto g = std::make_unique<Game>();
    g->territoryCount = territories;
    g->continentCount = static_cast<int>(memberCounts.size());
    for (size_t c = 0; c < memberCounts.size(); ++c) g->continents[c + 1].memberCount = memberCounts[c];
    return g;
}

TEST(DeriveMapTables, EmptyContinentSharesFirstTerritoryWithTheNextAndOwnsNone)
{
    auto g = gameWithContinents({2, 0, 3}, 5);
    // Continent 1 takes territories 1 and 2, so continent 2 would start at 3; having no members,
    // it leaves 3 to continent 3 as well.
    deriveMapTables(*g, MapImage{});
    EXPECT_EQ(g->continents[1].firstTerritory, 1);
    EXPECT_EQ(g->continents[2].firstTerritory, 3);
    EXPECT_EQ(g->continents[3].firstTerritory, 3);
    // Entry 0 is filler, so that the index is the territory number.
    const int expected[] = {0, 1, 1, 3, 3, 3};
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(g->territories[t].continent, expected[t]) << t;
}

TEST(DeriveMapTables, TerritoriesBeyondTheMemberCountsStayInTheLastContinent)
{
    auto g = gameWithContinents({1, 1}, 4);
    deriveMapTables(*g, MapImage{});
    const int expected[] = {0, 1, 2, 2, 2};
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(g->territories[t].continent, expected[t]) << t;
}

TEST(DeriveMapTables, BoxesCoverPixelsAndLabelWithAMarginInsideThePicture)
{
    // Territories a and b; index 19 + 4 lies beyond the territory count and
    // is not a territory of this map.
    const MapImage image = pictureFrom({"aaaa......",  //
                                        "aaaa......",  //
                                        "aaa.......",  //
                                        "..........",  //
                                        "..........",  //
                                        ".......bbb",  //
                                        ".......bbb",  //
                                        "d......bbb"});
    auto g = gameWithContinents({3}, 3);
    g->territories[1].labelX = 1;
    g->territories[1].labelY = 1;
    g->territories[2].labelX = 8;
    g->territories[2].labelY = 6;
    g->territories[3].labelX = 5;  // no pixel of its own: the box is the label
    g->territories[3].labelY = 4;
    deriveMapTables(*g, image);
    auto box = [&](int t) {
        const Territory& ter = g->territories[t];
        return std::vector<int>{ter.boxLeft, ter.boxTop, ter.boxRight, ter.boxBottom};
    };
    // The pixels span x 0 to 3 and y 0 to 2. A margin of 3 gives right 6 and bottom 5, while left
    // and top stop at 0.
    EXPECT_EQ(box(1), (std::vector<int>{0, 0, 6, 5}));
    // The pixels span x 7 to 9 and y 5 to 7, so left is 4 and top is 2; right and bottom stop at
    // the picture's width 10 and height 8.
    EXPECT_EQ(box(2), (std::vector<int>{4, 2, 10, 8}));
    EXPECT_EQ(box(3), (std::vector<int>{2, 1, 8, 7}));
}

TEST(DeriveMapTables, LabelOutsideThePictureStillLiesInItsBox)
{
    const MapImage image = pictureFrom({"a...", "...."});
    auto g = gameWithContinents({1}, 1);
    // Far left of and below the 4 x 2 picture, so the box edges are held at 0 and at the height,
    // 2.
    g->territories[1].labelX = -20;
    g->territories[1].labelY = 30;
    deriveMapTables(*g, image);
    EXPECT_EQ(g->territories[1].boxLeft, 0);
    EXPECT_EQ(g->territories[1].boxBottom, 2);
}

}  // namespace
}  // namespace orv
