/*
 * Writes and reads the map inside a campaign scenario. The picture is a row of pairs, a pixel
 * value and how many more pixels repeat it, and the stream holds neither the picture's size nor
 * the number of territories and continents, so the reader depends on the image and the counts in g
 * being set beforehand. The writer clamps numbers to the width of their field, while the reader
 * refuses those it cannot use.
 */
#include "embedded_map.h"

#include <algorithm>

#include "file_checks.h"

namespace orv {
namespace {

constexpr uint8_t kEndMark = 255;
constexpr size_t kSkipUnit = 1000;
constexpr int kMaxExtra = 255;

// Clamps where a cast would wrap: -1 is written as 0, not 65535, and 70000 as 65535.
uint16_t as16(int32_t v)
{
    return static_cast<uint16_t>(std::clamp(v, 0, 65535));
}
uint8_t as8(int32_t v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

bool labelInPicture(const MapImage& image, int x, int y)
{
    return image.contains(x, y);
}

}  // namespace

void encodeEmbeddedMap(ByteWriter& out, const Game& g, const MapImage& image)
{
    const size_t total = image.pixelCount();
    size_t ocean = 0;
    while (ocean < total && image.rasterPixel(ocean) == Ocean) ++ocean;
    // Taking one off keeps at least one pixel for the runs even when the picture is all ocean.
    // With 2000 leading ocean pixels, 1999 / 1000 gives a skip of 1; with 2001 it is 2.
    if (ocean > 0) --ocean;
    const size_t skip = std::min<size_t>(ocean / kSkipUnit, 255);
    out.uint8(static_cast<uint8_t>(skip));

    size_t i = skip * kSkipUnit;
    while (i < total) {
        const uint8_t v = image.rasterPixel(i++);
        // A pair covers up to 256 pixels: 300 equal ones become a pair with extra 255 and one with
        // extra 43.
        int extra = 0;
        while (extra < kMaxExtra && i < total && image.rasterPixel(i) == v) {
            ++i;
            ++extra;
        }
        out.uint8(v);
        out.uint8(static_cast<uint8_t>(extra));
    }

    const int territories = std::clamp(g.territoryCount, 0, kMaxTerritories);
    for (int t = 1; t <= territories; ++t) {
        const Territory& ter = g.territories[t];
        out.bigEndian16(as16(ter.labelX));
        out.bigEndian16(as16(ter.labelY));
        out.bigEndian16(as16(ter.armies));
        out.uint8(as8(ter.owner));
        // A full list of 16 has no terminating 0.
        for (int n = 0; n < kMaxNeighbours; ++n) {
            out.uint8(as8(ter.neighbours[n]));
            // The 0 has been written by now and ends the shorter list: neighbours 4 and 7 take the
            // bytes 4, 7, 0.
            if (ter.neighbours[n] == 0) break;
        }
    }
    const int continents = std::clamp(g.continentCount, 0, kMaxContinents);
    for (int c = 1; c <= continents; ++c) {
        const Continent& con = g.continents[c];
        out.bigEndian16(as16(con.labelX));
        out.bigEndian16(as16(con.labelY));
        out.uint8(as8(con.bonus));
        out.uint8(as8(con.memberCount));
    }
    out.uint8(kEndMark);
    out.raw(std::span<const char>(g.map.mapDescription));
}

EmbeddedMapRead decodeEmbeddedMap(ByteReader& in, Game& g, MapImage& image)
{
    const size_t total = image.pixelCount();
    const auto skip = in.uint8();
    if (!skip) return EmbeddedMapRead::Short;
    // Skipped pixels are not touched, and a skip beyond the picture ends at its last pixel, with
    // no runs to read.
    size_t i = std::min(total, size_t{*skip} * kSkipUnit);
    while (i < total) {
        const auto v = in.uint8();
        const auto extra = in.uint8();
        if (!v || !extra) return EmbeddedMapRead::Short;
        // An extra of 0 still sets one pixel; a run reaching past the picture is cut off at its
        // end.
        for (int n = 0; n <= *extra && i < total; ++n) image.setRasterPixel(i++, *v);
    }

    for (int t = 1; t <= g.territoryCount; ++t) {
        Territory& ter = g.territories[t];
        const auto x = in.bigEndian16(), y = in.bigEndian16(), armies = in.bigEndian16();
        const auto owner = in.uint8();
        if (!x || !y || !armies || !owner) return EmbeddedMapRead::Short;
        if (!labelInPicture(image, *x, *y) || !isOwnerValue(*owner)) return EmbeddedMapRead::Short;
        ter.labelX = *x;
        ter.labelY = *y;
        ter.armies = *armies;
        ter.owner = *owner;
        // Not in the stream; without the reset the values of the game that g was copied from would
        // remain.
        ter.placedThisTurn = 0;
        ter.ownershipChanges = 0;
        ter.neighbours.fill(0);
        for (int n = 0; n < kMaxNeighbours; ++n) {
            const auto neighbour = in.uint8();
            // The limit is the map's count, not the territories read so far, so territory 1 may
            // name territory 40 on a map of 40.
            if (!neighbour || *neighbour > g.territoryCount) return EmbeddedMapRead::Short;
            if (*neighbour == 0) break;
            ter.neighbours[n] = *neighbour;
        }
    }

    // The continents must share out exactly the territories of the map, so
    // that every continent's range stays inside the territory table.
    int members = 0;
    for (int c = 1; c <= g.continentCount; ++c) {
        Continent& con = g.continents[c];
        const auto x = in.bigEndian16(), y = in.bigEndian16();
        const auto bonus = in.uint8(), count = in.uint8();
        if (!x || !y || !bonus || !count || !labelInPicture(image, *x, *y)) return EmbeddedMapRead::Short;
        con.labelX = *x;
        con.labelY = *y;
        con.bonus = *bonus;
        con.memberCount = *count;
        members += *count;
    }
    // For 40 territories, continents of 15, 15 and 10 pass, while 15, 15 and 9 are refused.
    if (members != g.territoryCount) return EmbeddedMapRead::Short;

    const auto end = in.uint8();
    if (!end) return EmbeddedMapRead::Short;
    if (*end != kEndMark) return EmbeddedMapRead::NoEndMark;
    if (!in.raw(std::span<char>(g.map.mapDescription))) return EmbeddedMapRead::Short;
    // Overwrites the last byte read, so the text ends inside the array even when the file fills
    // all of it.
    g.map.mapDescription.back() = '\0';
    return EmbeddedMapRead::Ok;
}

}  // namespace orv
