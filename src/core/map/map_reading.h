#pragma once

// Reading steps shared by the type-6 file reader and the internal-map
// reader; Source is a MapFileSource or a ByteReader.

#include <algorithm>
#include <cstring>
#include <optional>

#include "map/map_image.h"
#include "model/game.h"

namespace orv {

// The picture codes of type-6 sub-version-1 files; code 10 + t is territory t.
constexpr uint8_t type6CodeToIndex(uint8_t code)
{
    switch (code) {
        case 0:
            return Ocean;
        case 1:
            return Border;
        case 2:
            return Connector;
        case 3:
            return ContinentValue;
        case 4:
            return Hidden;
        default:
            return code <= 10 ? code : static_cast<uint8_t>((code + 9) % 256);
    }
}

// Sets n pixels from raster index i on; requires i + n <= pixelCount().
inline void fillRaster(MapImage& image, size_t i, size_t n, uint8_t v)
{
    const size_t w = static_cast<size_t>(image.mapWidth);
    while (n > 0) {
        const size_t x = i % w;
        const int y = image.mapHeight - 1 - static_cast<int>(i / w);
        const size_t len = std::min(n, w - x);
        std::memset(image.row(y) + x, v, len);
        i += len;
        n -= len;
    }
}

// Runs of (value, extra), each painting extra + 1 pixels in bottom-up raster
// order from raster index start, until the picture is complete. A run that
// would go beyond the last pixel stops there.
template <class Source, class ToIndex>
bool readPictureRuns(Source& in, MapImage& image, size_t start, ToIndex toIndex)
{
    const size_t total = image.pixelCount();
    for (size_t i = start; i < total;) {
        const auto value = in.uint8();
        const auto extra = value ? in.uint8() : std::nullopt;
        if (!extra) return false;
        const size_t n = std::min<size_t>(size_t{*extra} + 1, total - i);
        fillRaster(image, i, n, toIndex(*value));
        i += n;
    }
    return true;
}

// Label point, then neighbour bytes ending after a stored 0 or after 16.
template <class Source>
bool readTerritoryRecord(Source& in, Territory& t)
{
    const auto x = in.bigEndian16();
    const auto y = x ? in.bigEndian16() : std::nullopt;
    if (!y) return false;
    t.labelX = *x;
    t.labelY = *y;
    for (auto& entry : t.neighbours) {
        const auto n = in.uint8();
        if (!n) return false;
        entry = *n;
        if (*n == 0) break;
    }
    return true;
}

// Label point, bonus, member count: the bonus comes first in these formats.
template <class Source>
bool readContinentRecord(Source& in, Continent& c)
{
    const auto x = in.bigEndian16();
    const auto y = x ? in.bigEndian16() : std::nullopt;
    const auto bonus = y ? in.uint8() : std::nullopt;
    const auto members = bonus ? in.uint8() : std::nullopt;
    if (!members) return false;
    c.labelX = *x;
    c.labelY = *y;
    c.bonus = *bonus;
    c.memberCount = *members;
    return true;
}

}  // namespace orv
