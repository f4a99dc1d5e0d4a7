/*
 * Checks how a drawn map outline becomes a finished picture, using small pictures written as text
 * in which # is a border, + a connector, . ocean and a letter a territory. Territories are filled
 * from their labels, ocean next to a territory is taken over pass by pass, and connectors on a
 * territory are eroded while those in the ocean stay. The steps are tested singly and then
 * together through finishMapImage. Border thinning and the row stretch of type-3 maps have tests
 * of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "map/map_image.h"
#include "picture_text.h"

namespace orv {
namespace {

using testing::oceanPicture;
using testing::pictureFrom;
using testing::textOfPicture;
using Rows = std::vector<std::string>;

// Labels are given from index 0 but territories count from 1, so labels[0] becomes territory 1,
// drawn as a in the text pictures. Map type 3 makes finishMapImage stretch the rows as well; the
// default 6 leaves them.
std::unique_ptr<Game> gameWithLabels(std::vector<MapPoint> labels, int mapType = 6)
{
    auto g = std::make_unique<Game>();
    g->territoryCount = static_cast<int>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        g->territories[i + 1].labelX = labels[i].x;
        g->territories[i + 1].labelY = labels[i].y;
    }
    g->state.mapType = mapType;
    return g;
}

// A U-shaped territory, labelled in its bottom bar, with a connector standing
// in its left arm, a connector in the gap between the arms (ocean) and two
// connector ends outside.
const Rows kU = {"..+.........",  //
                 ".####..####.",  //
                 ".#+.#..#..#.",  //
                 ".#+.#++#..#.",  //
                 ".#..####..#.",  //
                 ".#..+.....#.",  //
                 ".##########.",  //
                 "..+........."};

TEST(FinishMapImage, FillReachesOnlyTheRowsOfTheLabelColumn)
{
    MapImage image = pictureFrom(kU);
    auto g = gameWithLabels({{5, 5}});
    // The label column x = 5 meets borders at rows 4 and 6, so row 5 alone is filled, from x = 2
    // to x = 9. The arms stay empty because the label column has no open row beside them.
    fillTerritories(image, *g);
    Rows expected = kU;
    expected[5] = ".#aaaaaaaa#.";  // the connector in the bar is painted over
    EXPECT_EQ(textOfPicture(image), expected);
}

// The fill as it is described: territory by territory, each painting the
// rows of its label column outwards to the borders over what is there.
void fillTerritoryByTerritory(MapImage& image, const Game& g)
{
    for (int t = 1; t <= g.territoryCount; ++t) {
        const int lx = g.territories[t].labelX, ly = g.territories[t].labelY;
        if (!image.contains(lx, ly)) continue;
        const auto v = static_cast<uint8_t>(territorySlot(t));
        auto fillRow = [&](int y) {
            uint8_t* row = image.row(y);
            for (int i = lx; i >= 0 && row[i] != Border; --i) row[i] = v;
            for (int i = lx + 1; i < image.mapWidth && row[i] != Border; ++i) row[i] = v;
        };
        // A label on a border stops the upward loop at once, yet the downward loop still starts at
        // the row below and fills from there if that row is open.
        for (int y = ly; y >= 0 && image.pixel(lx, y) != Border; --y) fillRow(y);
        for (int y = ly + 1; y < image.mapHeight && image.pixel(lx, y) != Border; ++y) fillRow(y);
    }
}

// Random pictures from no borders to mostly borders, with labels anywhere:
// on borders, outside the picture, several in one column or one run.
TEST(FinishMapImage, FillPaintsWhatFillingTerritoryByTerritoryPaints)
{
    // The fixed seed makes each run produce the same 240 pictures, so a reported percentage and
    // round can be reproduced.
    std::mt19937 random(7);
    for (int borderPercent : {0, 2, 10, 30, 60, 90}) {
        for (int round = 0; round < 40; ++round) {
            const int w = 1 + static_cast<int>(random() % 40), h = 1 + static_cast<int>(random() % 30);
            MapImage image = oceanPicture(w, h);
            for (uint8_t& p : image.pixels)
                if (static_cast<int>(random() % 100) < borderPercent)
                    p = Border;
                else if (random() % 7 == 0)
                    p = Connector;
            std::vector<MapPoint> labels(1 + random() % 60);
            for (MapPoint& l : labels) {
                l.x = static_cast<int>(random() % (w + 2)) - 1;
                l.y = static_cast<int>(random() % (h + 2)) - 1;
            }
            auto g = gameWithLabels(labels);
            MapImage expected = image;
            fillTerritoryByTerritory(expected, *g);
            fillTerritories(image, *g);
            ASSERT_EQ(textOfPicture(image), textOfPicture(expected))
                << "borders " << borderPercent << " % round " << round;
        }
    }
}

TEST(FinishMapImage, OceanSpreadClimbsTheArmsOneRowPerPass)
{
    MapImage image = pictureFrom(kU);
    auto g = gameWithLabels({{5, 5}});
    fillTerritories(image, *g);
    Rows expected = kU;
    expected[5] = ".#aaaaaaaa#.";

    // The first pass reaches row 4, just above the filled bar. A row taken in this pass must not
    // feed the one above it before the next pass.
    EXPECT_TRUE(oceanSpreadPass(image));
    expected[4] = ".#aa####aa#.";
    EXPECT_EQ(textOfPicture(image), expected);

    EXPECT_TRUE(oceanSpreadPass(image));
    // Only ocean is taken here: the connector at x = 2 stays although territory lies below and
    // beside it.
    expected[3] = ".#+a#++#aa#.";
    EXPECT_EQ(textOfPicture(image), expected);

    EXPECT_TRUE(oceanSpreadPass(image));
    expected[2] = ".#+a#..#aa#.";
    EXPECT_EQ(textOfPicture(image), expected);

    EXPECT_FALSE(oceanSpreadPass(image));
}

TEST(FinishMapImage, ConnectorsOnATerritoryAreTakenOverThoseInTheOceanStay)
{
    MapImage image = pictureFrom(kU);
    auto g = gameWithLabels({{5, 5}});
    ASSERT_TRUE(finishMapImage(image, *g));
    // The connectors at (2, 2) and (2, 3) touch territory inside the arm and are eroded. Those at
    // (5, 3) and (6, 3) have borders beside and below them and ocean above, so no territory
    // reaches them.
    EXPECT_EQ(textOfPicture(image), (Rows{"..+.........",  //
                                          ".####..####.",  //
                                          ".#aa#..#aa#.",  //
                                          ".#aa#++#aa#.",  //
                                          ".#aa####aa#.",  //
                                          ".#aaaaaaaa#.",  //
                                          ".##########.",  //
                                          "..+........."}));
}

TEST(FinishMapImage, ErosionClimbsOnePixelPerPass)
{
    MapImage image = pictureFrom({"#+#", "#+#", "#a#"});
    connectorErosionPass(image, 1);
    EXPECT_EQ(textOfPicture(image), (Rows{"#+#", "#a#", "#a#"}));
    connectorErosionPass(image, 1);
    EXPECT_EQ(textOfPicture(image), (Rows{"#a#", "#a#", "#a#"}));
}

TEST(FinishMapImage, ErosionIgnoresIndicesBeyondTheLastTerritory)
{
    MapImage image = pictureFrom({"+", "b"});
    // The pixel b is territory 2 while the pass is told of one territory, so its value does not
    // spread into the connector.
    connectorErosionPass(image, 1);
    EXPECT_EQ(textOfPicture(image), (Rows{"+", "b"}));
}

TEST(FinishMapImage, DrawnConnectorAcrossATerritoryVanishesAcrossTheOceanStays)
{
    MapImage image = oceanPicture(30, 20);
    std::vector<MapPoint> box{{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
    drawMapPolyline(image, box, LineKind::Border, false);
    std::vector<MapPoint> line{{7, 0}, {7, 18}, {25, 18}};
    drawMapPolyline(image, line, LineKind::Connector, false);
    auto g = gameWithLabels({{5, 5}});
    ASSERT_TRUE(finishMapImage(image, *g));
    for (int y = 3; y <= 11; ++y)
        for (int x = 3; x <= 11; ++x) EXPECT_EQ(image.pixel(x, y), territorySlot(1)) << x << "," << y;
    EXPECT_EQ(image.pixel(7, 0), Connector);
    EXPECT_EQ(image.pixel(7, 15), Connector);
    EXPECT_EQ(image.pixel(20, 18), Connector);
}

TEST(FinishMapImage, LabelOutsideThePictureSeedsNothing)
{
    MapImage image = pictureFrom({"....", ".##.", "...."});
    // One label just past each of the left, right and bottom sides and one well above the top.
    // Finishing still succeeds, as a label that cannot be placed is not an error.
    auto g = gameWithLabels({{-1, 1}, {4, 0}, {1, 3}, {2, -7}});
    ASSERT_TRUE(finishMapImage(image, *g));
    EXPECT_EQ(textOfPicture(image), (Rows{"....", ".##.", "...."}));
}

TEST(FinishMapImage, FailsWithoutAnImage)
{
    MapImage image;
    auto g = gameWithLabels({{0, 0}});
    EXPECT_FALSE(finishMapImage(image, *g));
}

TEST(ThinBorders, EnclosedOceanHoleJoinsItsTerritory)
{
    MapImage image = pictureFrom({".....", ".aaa.", ".a.a.", ".aaa.", "....."});
    thinBorders(image);
    EXPECT_EQ(textOfPicture(image), (Rows{".....", ".aaa.", ".aaa.", ".aaa.", "....."}));
}

TEST(ThinBorders, DoubleLineBetweenTwoTerritoriesBecomesSingle)
{
    MapImage image = pictureFrom({"aaaaaaaa", "aaaaaaaa", "########", "########", "bbbbbbbb", "bbbbbbbb"});
    thinBorders(image);
    // Of the two border rows the upper one goes to territory 1, but its first and last pixels, on
    // the picture's edge, stay borders.
    EXPECT_EQ(textOfPicture(image),
              (Rows{"aaaaaaaa", "aaaaaaaa", "#aaaaaa#", "########", "bbbbbbbb", "bbbbbbbb"}));
}

TEST(ThinBorders, StrayBorderInTheOceanGoesCoastStays)
{
    const Rows coast = {"........", "........", "........", "...aaaa.", "...####.", "........"};
    Rows withStray = coast;
    withStray[1][1] = '#';
    MapImage image = pictureFrom(withStray);
    thinBorders(image);
    EXPECT_EQ(textOfPicture(image), coast);
}

TEST(ThinBorders, BorderBetweenTwoPixelsOfOneTerritoryTakesItsValue)
{
    // The border at (1, 1) has territory 1 on its left, on its right and above, so it becomes a.
    // The one below it lies between two b pixels but in the last row, and stays.
    MapImage image = pictureFrom({"aaa", "a#a", "b#b"});
    thinBorders(image);
    EXPECT_EQ(textOfPicture(image), (Rows{"aaa", "aaa", "b#b"}));
}

TEST(StretchMapRows, SpreadsTheDrawnRowsOverTheWholePicture)
{
    MapImage image = oceanPicture(640, 480);
    // Only the first 350 rows are drawn. Each value depends on both coordinates, so a wrong source
    // row or a shifted column shows up.
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) image.setPixel(x, y, static_cast<uint8_t>((y + x) % 256));
    auto g = gameWithLabels({{5, 349}, {7, 100}, {1, 0}}, 3);
    g->continentCount = 2;
    g->continents[1].labelY = 10;
    g->continents[2].labelX = 0;
    g->continents[2].labelY = 0;
    stretchMapRows(image, *g);
    for (int y = 0; y < 480; ++y) {
        // Row 0 comes from drawn row 0 and row 479 from 349. Labels go the other way, truncated:
        // 100 gives 47900 / 349 = 137 and 10 gives 4790 / 349 = 13.
        const int s = y * 349 / 479;
        ASSERT_EQ(image.pixel(0, y), s % 256) << y;
        ASSERT_EQ(image.pixel(639, y), (s + 639) % 256) << y;
    }
    EXPECT_EQ(g->territories[1].labelY, 479);
    EXPECT_EQ(g->territories[2].labelY, 137);
    EXPECT_EQ(g->territories[3].labelY, 0);
    EXPECT_EQ(g->continents[1].labelY, 13);
    EXPECT_EQ(g->continents[2].labelY, 0);
}

TEST(FinishMapImage, TypeThreeDrawingEndsFilledAndStretchedWithLabelsOnTheirTerritories)
{
    for (int thick = 0; thick <= 1; ++thick) {
        MapImage image = oceanPicture(640, 480);
        std::vector<MapPoint> left{{20, 20}, {200, 20}, {200, 300}, {20, 300}, {20, 20}};
        std::vector<MapPoint> right{{200, 20}, {400, 20}, {400, 300}, {200, 300}};
        drawMapPolyline(image, left, LineKind::Border, thick);
        drawMapPolyline(image, right, LineKind::Border, thick);
        auto g = gameWithLabels({{100, 200}, {300, 340 / 2}}, 3);
        g->display.thickBorders = thick;
        ASSERT_TRUE(finishMapImage(image, *g));
        // Label row 200 moves to 95800 / 349 = 274. Picture row 274 comes from drawn row 274 * 349
        // / 479 = 199, which is still inside the box.
        EXPECT_EQ(g->territories[1].labelY, 200 * 479 / 349);
        for (int t = 1; t <= 2; ++t)
            EXPECT_EQ(image.pixel(g->territories[t].labelX, g->territories[t].labelY), territorySlot(t));
        // Picture row 425 comes from drawn row 309, below the box bottom at 300.
        EXPECT_EQ(image.pixel(100, 479 * 310 / 349), Ocean);
        EXPECT_EQ(image.pixel(600, 10), Ocean);
    }
}

}  // namespace
}  // namespace orv
