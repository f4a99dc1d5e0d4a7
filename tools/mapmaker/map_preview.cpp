/*
 * Turns a MapImage into two kinds of QImage. One keeps the palette indices and the colour table as
 * they are; the other sends each pixel through a 256-entry colour table built from the
 * territories' continents, then stamps the value markers on top. Markers and digits are set pixel
 * by pixel and clipped to the picture, so a marker near an edge is cut off rather than written
 * outside.
 */
#include "map_preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "map/palette.h"

namespace orv::mapmaker {
namespace {

// Earthy, well separated continent colours; more continents reuse them.
constexpr std::array<QRgb, 10> kContinentColours = {
    0xd8a25e, 0x8fb862, 0xe0cb6e, 0xb48cc0, 0xd98a6a, 0x72b3a8, 0xc9787f, 0xa9b86a, 0x8ea7d4, 0xc8a880,
};
constexpr QRgb kOcean = 0x2e5f8f;
constexpr QRgb kBorder = 0x2b2622;
constexpr QRgb kConnector = 0xf2eee2;
constexpr QRgb kMarkerFill = 0x244d75;

// Each step changes the brightness by 7 percent. The caller passes -2 to 2 for a territory
// numbered within its continent, so a channel of 216 ranges from 186 to 246; the clamp keeps
// brighter results within a byte.
QRgb shade(QRgb base, int step)
{
    const double f = 1.0 + 0.07 * step;
    auto channel = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
    return qRgb(channel(qRed(base)), channel(qGreen(base)), channel(qBlue(base)));
}

// Digits 0..9 in a 3 x 5 grid, one row of three bits per entry.
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// Centres the digits on (cx, cy). Each takes 6 pixels plus a gap of 2, with no gap after the last,
// so "12" is 14 wide and starts at cx - 7. The value must not be negative: a minus sign has no
// entry in kDigits.
void drawNumber(QImage& out, int cx, int cy, int value, QRgb ink)
{
    const std::string text = std::to_string(value);
    constexpr int scale = 2, glyph = 3 * scale, gap = scale;
    const int width = static_cast<int>(text.size()) * (glyph + gap) - gap;
    int x0 = cx - width / 2;
    const int y0 = cy - 5 * scale / 2;
    for (char ch : text) {
        const auto& rows = kDigits[ch - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r] & (4 >> c))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            const int x = x0 + c * scale + dx, y = y0 + r * scale + dy;
                            if (out.rect().contains(x, y)) out.setPixel(x, y, ink);
                        }
        x0 += glyph + gap;
    }
}

// Two digits need the larger radius. Pixels up to r - 1 from the centre are filled and those up to
// r + 0.5 form the ring, which is why the loops go one pixel beyond r.
void drawMarker(QImage& out, int cx, int cy, int bonus)
{
    const int r = bonus > 9 ? 12 : 9;
    for (int y = cy - r - 1; y <= cy + r + 1; ++y) {
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            if (!out.rect().contains(x, y)) continue;
            const double d = std::hypot(x - cx, y - cy);
            if (d <= r - 1.0)
                out.setPixel(x, y, kMarkerFill);
            else if (d <= r + 0.5)
                out.setPixel(x, y, kConnector);
        }
    }
    drawNumber(out, cx, cy, bonus, kConnector);
}

}  // namespace

QImage indexedPicture(const MapImage& image)
{
    QImage out(image.mapWidth, image.mapHeight, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Rgb& c : image.colourTable) table.push_back(qRgb(c.red, c.green, c.blue));
    out.setColorTable(table);
    // Copied row by row because QImage pads its scan lines to a multiple of four bytes, so the
    // rows need not follow each other directly.
    for (int y = 0; y < image.mapHeight; ++y) std::copy_n(image.row(y), image.mapWidth, out.scanLine(y));
    return out;
}

QImage continentPreview(const Game& g, const MapImage& image)
{
    // Indices that get no colour of their own below show as ocean.
    std::array<QRgb, 256> colour;
    colour.fill(kOcean);
    colour[Border] = kBorder;
    colour[Connector] = kConnector;
    for (int t = 1; t <= g.territoryCount; ++t) {
        // An out-of-range continent number falls back to the nearest valid one. The inner max
        // keeps the upper bound at 1 or more, as std::clamp requires.
        const int c = std::clamp(g.territories[t].continent, 1, std::max(g.continentCount, 1));
        // The place within the continent picks the shade: places 0 to 4 give steps -2, 1, -1, 2,
        // 0, then the pattern repeats, so consecutive members differ by at least two steps.
        const int k = t - g.continents[c].firstTerritory;
        // Neighbouring numbers get clearly different shades.
        colour[territorySlot(t)] =
            shade(kContinentColours[(c - 1) % kContinentColours.size()], (k * 3) % 5 - 2);
    }
    QImage out(image.mapWidth, image.mapHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.mapHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.mapWidth; ++x) line[x] = colour[image.pixel(x, y)];
    }
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& r = g.continents[c];
        // (0, 0) stands for a continent without a marker.
        if (r.labelX != 0 || r.labelY != 0) drawMarker(out, r.labelX, r.labelY, r.bonus);
    }
    return out;
}

}  // namespace orv::mapmaker
