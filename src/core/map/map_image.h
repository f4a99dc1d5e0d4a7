#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "map/palette.h"
#include "model/game.h"
#include "port/message_port.h"

namespace orv {

// The largest picture createMapImage makes: no side above 16384 pixels and
// no more than 64 Mpixel in all (a 64 MB index buffer). Larger sizes only
// come from damaged or hostile files.
inline constexpr int kMaxMapSide = 16384;
inline constexpr size_t kMaxMapPixels = size_t{64} * 1024 * 1024;

// The map picture: one palette index per pixel and a live colour table.
// Recolouring a territory is one colour-table store; hit-testing is one read.
// The program holds at most one; whoever shows it converts the indices
// through colourTable at paint time.
struct MapImage {
    int mapWidth = 0;
    int mapHeight = 0;
    std::vector<uint8_t> pixels;  // top-down rows, mapWidth bytes each
    Palette colourTable{};

    bool empty() const { return mapWidth == 0 || mapHeight == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight; }
    size_t pixelCount() const { return static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight); }

    // Top-down access; requires contains(x, y).
    uint8_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * mapWidth + x]; }
    void setPixel(int x, int y, uint8_t v) { pixels[static_cast<size_t>(y) * mapWidth + x] = v; }
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * mapWidth; }
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * mapWidth; }

    // The files' bottom-up raster order: index i is x = i mod mapWidth,
    // y = mapHeight - 1 - i div mapWidth. Requires i < pixelCount().
    uint8_t rasterPixel(size_t i) const { return pixels[rasterToTopDown(i)]; }
    void setRasterPixel(size_t i, uint8_t v) { pixels[rasterToTopDown(i)] = v; }

private:
    size_t rasterToTopDown(size_t i) const
    {
        const size_t w = static_cast<size_t>(mapWidth);
        return (static_cast<size_t>(mapHeight) - 1 - i / w) * w + i % w;
    }
};

struct MapPoint {
    int32_t x = 0;
    int32_t y = 0;
};

enum class LineKind { Border, Connector };

// Replaces the image by a new one of the given size, every pixel ocean, the
// colour table a copy of the palette. Sizes that are not positive or exceed
// the limits above, and a failed allocation, show "Unable to create bitmap"
// and leave an empty image. The caller recomputes the scroll ranges, which
// depend on the window.
bool createMapImage(MapImage& image, int width, int height, const Palette& palette, MessagePort& messages);
void destroyMapImage(MapImage& image);

// Rasterises a polyline (at most 1000 points, clamped into the picture in
// place). Borders are thin unless thickBorders; connectors are always thick.
// Never writes outside the picture.
void drawMapPolyline(MapImage& image, std::span<MapPoint> points, LineKind kind, bool thickBorders);

// Turns a type-3 or type-6 line drawing into filled territories, using the
// territory label points, g.state.mapType and g.display.thickBorders. A label
// point outside the picture seeds no fill. False only when there is no image.
bool finishMapImage(MapImage& image, Game& g);

// The steps of finishMapImage, in its order.
void fillTerritories(MapImage& image, const Game& g);
bool oceanSpreadPass(MapImage& image);  // true if it flooded anything
// oceanSpreadPass repeated while it floods anything, at most mapHeight
// times; the same picture, but passes skip the rows that cannot change.
void spreadOcean(MapImage& image);
void connectorErosionPass(MapImage& image, int territoryCount);
void thinBorders(MapImage& image);
void stretchMapRows(MapImage& image, Game& g);  // type-3 pictures: 350 drawn rows to 480

// Each continent's firstTerritory, each territory's continent and box.
void deriveMapTables(Game& g, const MapImage& image);

}  // namespace orv
