/*
 * Pins down which pixels drawMapPolyline sets for borders and connectors, thin and thick. The
 * tests start from an all-ocean picture, draw one polyline, and compare either the whole picture
 * turned into text or single pixels. Tests that look at the point list afterwards call
 * drawMapPolyline directly; the others go through draw().
 */
#include <gtest/gtest.h>

#include <vector>

#include "map/map_image.h"
#include "picture_text.h"

namespace orv {
namespace {

using testing::oceanPicture;
using testing::pictureFrom;
using testing::textOfPicture;
using Rows = std::vector<std::string>;

// Takes the points by value because drawMapPolyline clamps the list it is given in place; the copy
// also lets callers pass a braced list.
void draw(MapImage& image, std::vector<MapPoint> points, LineKind kind, bool thick = false)
{
    drawMapPolyline(image, points, kind, thick);
}

TEST(Rasteriser, ThinHorizontalBorderGetsOneEndPixelEachSide)
{
    MapImage image = oceanPicture(24, 8);
    draw(image, {{10, 5}, {20, 5}}, LineKind::Border);
    Rows expected(8, std::string(24, '.'));
    // The segment covers x = 10 to 20, and one end pixel on either side widens the run to 9 to 21.
    for (int x = 9; x <= 21; ++x) expected[5][x] = '#';
    EXPECT_EQ(textOfPicture(image), expected);
}

TEST(Rasteriser, ConnectorIsThickAndNeverDrawnOverABorder)
{
    MapImage image = oceanPicture(24, 8);
    // Lies in the upper row of the band drawn next, so the connector has to leave it as it is.
    image.setPixel(15, 4, Border);
    draw(image, {{10, 5}, {20, 5}}, LineKind::Connector);
    Rows expected(8, std::string(24, '.'));
    // The band takes one row above and one below the line; the end pixels at 9 and 21 sit on the
    // middle row alone.
    for (int y = 4; y <= 6; ++y)
        for (int x = 10; x <= 20; ++x) expected[y][x] = '+';
    expected[5][9] = expected[5][21] = '+';
    expected[4][15] = '#';
    EXPECT_EQ(textOfPicture(image), expected);
}

TEST(Rasteriser, ThickBorderLooksLikeAConnectorInBorderColour)
{
    MapImage image = oceanPicture(8, 5);
    draw(image, {{2, 2}, {5, 2}}, LineKind::Border, true);
    EXPECT_EQ(textOfPicture(image), (Rows{"........",  //
                                          "..####..",  //
                                          ".######.",  //
                                          "..####..",  //
                                          "........"}));
}

TEST(Rasteriser, ShallowSegmentRoundsPastOneHalf)
{
    // Main pixels (0,0) (1,0) (2,0) (3,1); at x = 2 the fraction is 2/3, so
    // (2,1) is set too; (4,1) is the thin border's end pixel.
    MapImage image = oceanPicture(8, 3);
    // The end pixel before (0,0) would fall at x = -1, so it does not appear.
    draw(image, {{0, 0}, {3, 1}}, LineKind::Border);
    EXPECT_EQ(textOfPicture(image), (Rows{"###.....",  //
                                          "..###...",  //
                                          "........"}));
}

TEST(Rasteriser, SteepSegmentSwapsTheAxes)
{
    MapImage image = oceanPicture(4, 6);
    // Here y is the long axis. The main pixels are (0,1) (0,2) (0,3) (1,4); at y = 3 the fraction
    // is 2/3, so (1,3) is set too, and the end pixels are (0,0) and (1,5).
    draw(image, {{0, 1}, {1, 4}}, LineKind::Border);
    EXPECT_EQ(textOfPicture(image), (Rows{"#...",  //
                                          "#...",  //
                                          "#...",  //
                                          "##..",  //
                                          ".#..",  //
                                          ".#.."}));
}

TEST(Rasteriser, ZeroLengthSegmentAtTheLeftEdgeDrawsTwoPixels)
{
    MapImage image = oceanPicture(4, 5);
    // Column 0 has no left neighbour, so the second pixel is the one below.
    draw(image, {{0, 2}, {0, 2}}, LineKind::Border);
    EXPECT_EQ(textOfPicture(image), (Rows{"....", "....", "#...", "#...", "...."}));

    MapImage inside = oceanPicture(4, 5);
    // Away from the left edge the second pixel is the one to the left, and a connector gets no
    // thick band here.
    draw(inside, {{2, 4}, {2, 4}}, LineKind::Connector);
    EXPECT_EQ(textOfPicture(inside), (Rows{"....", "....", "....", "....", ".++."}));
}

TEST(Rasteriser, SinglePointIsSetEvenOnABorder)
{
    MapImage image = oceanPicture(3, 3);
    image.setPixel(1, 1, Border);
    // A lone point overwrites the border, unlike a connector segment, which leaves border pixels
    // alone.
    draw(image, {{1, 1}}, LineKind::Connector);
    EXPECT_EQ(image.pixel(1, 1), Connector);
}

TEST(Rasteriser, ClampsPointsInPlaceAndStaysInsideThePicture)
{
    MapImage image = oceanPicture(6, 4);
    // In a 6 x 4 picture these clamp to (0,0), (5,0) and (5,3), so the thick line runs along the
    // top and right edges with half its band cut off.
    std::vector<MapPoint> points{{-10, -10}, {50, -10}, {50, 90}};
    drawMapPolyline(image, points, LineKind::Connector, false);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].x, 5);
    EXPECT_EQ(points[2].y, 3);
    EXPECT_EQ(textOfPicture(image), (Rows{"++++++", "++++++", "....++", "....++"}));
    EXPECT_EQ(image.pixels.size(), 24u);
}

TEST(Rasteriser, UsesAtMostAThousandPoints)
{
    MapImage image = oceanPicture(20, 20);
    std::vector<MapPoint> points(1001, MapPoint{3, 3});
    // If this point were used, it would clamp to (0,19) and the line would reach that pixel.
    points[1000] = {-5, 40};
    drawMapPolyline(image, points, LineKind::Border, false);
    EXPECT_EQ(points[1000].x, -5);  // not clamped: never looked at
    EXPECT_EQ(image.pixel(0, 19), Ocean);
}

}  // namespace
}  // namespace orv
