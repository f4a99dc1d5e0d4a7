// The ocean spread of finishMapImage skips rows that cannot change; it must
// leave every picture exactly as full passes of oceanSpreadPass do. A type-6
// picture that floods upwards one row per pass once took seconds to finish.

#include <gtest/gtest.h>

#include <random>

#include "map/map_image.h"

namespace orv {
namespace {

void spreadByFullPasses(MapImage& image)
{
    for (int pass = 0; pass < image.mapHeight; ++pass)
        if (!oceanSpreadPass(image)) break;
}

MapImage blankImage(int width, int height)
{
    MapImage image;
    image.mapWidth = width;
    image.mapHeight = height;
    image.pixels.assign(static_cast<size_t>(width) * height, Ocean);
    return image;
}

void expectSameSpread(const MapImage& picture)
{
    MapImage reference = picture, skipping = picture;
    spreadByFullPasses(reference);
    spreadOcean(skipping);
    EXPECT_EQ(skipping.pixels, reference.pixels);
}

struct RandomPictureCase {
    int width, height;
    int oceanPercent, borderPercent;  // the rest: territories 1..8 and the other map colours
};

class OceanSpread : public ::testing::TestWithParam<RandomPictureCase> {};

TEST_P(OceanSpread, SkippingRowsGivesThePictureOfFullPasses)
{
    const RandomPictureCase c = GetParam();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> percent(0, 99), territory(1, 8), other(0, 2);
    const uint8_t others[] = {Connector, ContinentValue, Hidden};
    for (int round = 0; round < 40; ++round) {
        MapImage image = blankImage(c.width, c.height);
        for (uint8_t& v : image.pixels) {
            const int p = percent(random);
            if (p < c.oceanPercent) continue;
            if (p < c.oceanPercent + c.borderPercent)
                v = Border;
            else if (p < 97)
                v = static_cast<uint8_t>(territorySlot(territory(random)));
            else
                v = others[other(random)];
        }
        expectSameSpread(image);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, OceanSpread,
                         ::testing::Values(RandomPictureCase{1, 1, 50, 10}, RandomPictureCase{1, 9, 60, 10},
                                           RandomPictureCase{9, 1, 60, 10}, RandomPictureCase{7, 5, 70, 15},
                                           RandomPictureCase{40, 30, 90, 8}, RandomPictureCase{40, 30, 94, 2},
                                           RandomPictureCase{3, 200, 80, 15},
                                           RandomPictureCase{64, 48, 60, 35}));

// Every row is ocean but for one border pixel; a territory fills the bottom
// row. Each pass floods one more row upwards, and two territories meet.
TEST(OceanSpread, UpwardStaircaseFloodsEveryRow)
{
    MapImage image = blankImage(16, 300);
    for (int y = 0; y < image.mapHeight; ++y) image.setPixel((y * 5) % 16, y, Border);
    for (int x = 0; x < 16; ++x) image.setPixel(x, 299, static_cast<uint8_t>(territorySlot(1)));
    image.setPixel(3, 150, static_cast<uint8_t>(territorySlot(2)));
    expectSameSpread(image);

    spreadOcean(image);
    for (int y = 0; y < image.mapHeight; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_NE(image.pixel(x, y), Ocean) << x << "," << y;
}

}  // namespace
}  // namespace orv
