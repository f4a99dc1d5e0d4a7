/*
 * Checks the picture container and the view arithmetic. createMapImage must give an all-ocean
 * picture with the caller's palette, or show one message and leave the image empty. Raster indices
 * run from the bottom row up, while pixel coordinates run from the top down. The Transform tests
 * pin down how map and window coordinates convert into each other with integer truncation, which
 * can lose pixels on the way back.
 */
#include <gtest/gtest.h>

#include "map/map_image.h"
#include "map/map_transform.h"
#include "recording_messages.h"

namespace orv {
namespace {

using testing::RecordedMessage;
using testing::RecordingMessages;

// Each entry differs from the rest, so a shifted palette, or one with its first two components
// swapped, does not compare equal. Entry 10 is {10, 245, 7}.
Palette numberedPalette()
{
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7};
    return p;
}

TEST(CreateMapImage, IsAllOceanWithACopyOfThePalette)
{
    MapImage image;
    RecordingMessages messages;
    ASSERT_TRUE(createMapImage(image, 640, 480, numberedPalette(), messages));
    EXPECT_EQ(image.mapWidth, 640);
    EXPECT_EQ(image.mapHeight, 480);
    ASSERT_EQ(image.pixels.size(), 640u * 480u);
    EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), Ocean), 640 * 480);
    EXPECT_EQ(image.colourTable, numberedPalette());
    EXPECT_TRUE(messages.shown.empty());
}

TEST(CreateMapImage, RasterIndexCountsFromTheBottomLeftCorner)
{
    MapImage image;
    RecordingMessages messages;
    ASSERT_TRUE(createMapImage(image, 4, 3, Palette{}, messages));
    image.setRasterPixel(0, 20);
    // In a 4 by 3 picture index 5 is column 5 % 4 = 1 in raster row 5 / 4 = 1, counted from below,
    // so y = 2 - 1 = 1.
    image.setRasterPixel(5, 21);
    image.setRasterPixel(11, 22);
    EXPECT_EQ(image.pixel(0, 2), 20);
    EXPECT_EQ(image.pixel(1, 1), 21);
    EXPECT_EQ(image.pixel(3, 0), 22);
    EXPECT_EQ(image.rasterPixel(5), 21);
}

class UnusableSize : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(UnusableSize, FailsWithAPlainBoxAndLeavesNoImage)
{
    MapImage image;
    RecordingMessages messages;
    // A valid picture comes first, so the failure below has to clear an existing image and not
    // merely leave an empty one.
    ASSERT_TRUE(createMapImage(image, 20, 10, Palette{}, messages));
    const auto [w, h] = GetParam();
    EXPECT_FALSE(createMapImage(image, w, h, Palette{}, messages));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.mapWidth, 0);
    EXPECT_EQ(image.mapHeight, 0);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(messages.shown, std::vector<RecordedMessage>(
                                  {{"Unable to create bitmap", "Map Loading error", MessageIcon::None}}));
}

// The last pair keeps to the limit on both sides and is still refused, so the area is limited as
// well.
INSTANTIATE_TEST_SUITE_P(Sizes, UnusableSize,
                         ::testing::Values(std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, 5},
                                           std::pair{5, -640}, std::pair{kMaxMapSide + 1, 1},
                                           std::pair{1, kMaxMapSide + 1},
                                           std::pair{kMaxMapSide, kMaxMapSide}));

TEST(CreateMapImage, TakesTheLargestSides)
{
    MapImage image;
    RecordingMessages messages;
    EXPECT_TRUE(createMapImage(image, kMaxMapSide, 1, Palette{}, messages));
    EXPECT_TRUE(createMapImage(image, 1, kMaxMapSide, Palette{}, messages));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(DestroyMapImage, LeavesZeroSize)
{
    MapImage image;
    RecordingMessages messages;
    ASSERT_TRUE(createMapImage(image, 8, 8, Palette{}, messages));
    destroyMapImage(image);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.mapWidth, 0);
    EXPECT_EQ(image.mapHeight, 0);
}

struct TransformCase {
    int zoom, scroll, map, window;
    int backToMap;  // window -> map need not give the map value back

    // googletest finds this by argument-dependent lookup and prints it for a failing case in place
    // of raw bytes.
    friend void PrintTo(const TransformCase& c, std::ostream* os)
    {
        *os << "zoom " << c.zoom << " scroll " << c.scroll << " map " << c.map;
    }
};

class Transform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(Transform, TruncatesTowardZeroBothWays)
{
    const TransformCase c = GetParam();
    const MapView view{c.zoom, c.scroll, c.scroll};
    // Scaling comes first, then the scroll is subtracted in window pixels: zoom 50, scroll -80 and
    // map 639 give 319 + 80 = 399. The way back undoes the scroll before scaling: 319 * 100 / 50 =
    // 638.
    EXPECT_EQ(view.toWindowX(c.map), c.window);
    EXPECT_EQ(view.toWindowY(c.map), c.window);
    EXPECT_EQ(view.toMapX(c.window), c.backToMap);
    EXPECT_EQ(view.toMapY(c.window), c.backToMap);
}

INSTANTIATE_TEST_SUITE_P(Examples, Transform,
                         ::testing::Values(TransformCase{100, 0, 5, 5, 5},
                                           TransformCase{150, 10, 3, -6, 2},  // 4.5 -> 4; 400/150 -> 2
                                           TransformCase{50, -80, 639, 399, 638},
                                           TransformCase{150, 0, -3, -4, -2},  // -4.5 -> -4, not -5
                                           TransformCase{200, 0, -3, -6, -3},
                                           TransformCase{20, 7, 11, -5, 10}));  // -5+7 = 2 -> 200/20

TEST(Transform, MovesATerritoryBoxIntoTheWindow)
{
    Territory t;
    t.boxLeft = 10;
    t.boxTop = 20;
    t.boxRight = 31;
    t.boxBottom = 41;
    DisplaySettings d;
    d.zoomPercent = 150;
    d.scrollX = 5;
    d.scrollY = -6;
    // The right edge is 31 * 150 / 100 = 46, less 5 is 41; the bottom edge is 41 * 150 / 100 = 61,
    // plus 6 is 67.
    EXPECT_EQ(MapView::of(d).toWindow(t), (WindowBox{10, 36, 41, 67}));
}

}  // namespace
}  // namespace orv
