/*
 * Encodes a map's picture and its territory and continent records as bytes, either as a type-6
 * file or in the internal-map layout. Both encoders first run checkMap, whose ranges make the
 * later narrowing casts lossless, and return its message without bytes if it objects. They then
 * share writePicture, which run-length codes the picture, and writeGraph; the type-6 layout adds
 * header fields, its own pixel codes and a trailing description.
 */
#include "map/map_writer.h"

#include <algorithm>
#include <optional>

#include "map/map_files.h"
#include "model/byte_codec.h"

namespace orv {
namespace {

constexpr int kMax16 = 65535;
constexpr int kMaxByte = 255;
constexpr size_t kOceanBlock = 1000;

// The inverse of the type-6 picture codes; empty for an index without one.
std::optional<uint8_t> type6CodeOf(uint8_t index)
{
    switch (index) {
        case Ocean:
            return 0;
        case Border:
            return 1;
        case Connector:
            return 2;
        case ContinentValue:
            return 3;
        case Hidden:
            return 4;
        // type6CodeToIndex yields none of these for any code, so a pixel holding one could not be
        // read back.
        case 11:
        case 13:
        case 16:
        case 17:
        case 19:
            return std::nullopt;
        default:
            if (index >= 5 && index <= 9) return index;
            // Undoes the reader's shift of 9 modulo 256: index 20 gives code 11, and 11 + 9 is 20
            // again, while index 3 wraps to code 250.
            return static_cast<uint8_t>((index + 256 - 9) % 256);  // 20..255 and 0..4
    }
}

std::string checkMap(const Game& g, const MapImage& image)
{
    if (image.empty()) return "the map has no picture";
    if (image.mapWidth > kMax16 || image.mapHeight > kMax16) return "the picture is larger than 65535 pixels";
    // Must precede the loops below, which index the tables by these counts.
    if (!mapGraphIsUsable(g))
        return "the map needs 1..200 territories in 1..50 continents, each continent with territories, "
               "whose member counts add up to the territory count";
    auto inRange = [](int32_t v, int max) { return v >= 0 && v <= max; };
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (!inRange(ter.labelX, kMax16) || !inRange(ter.labelY, kMax16))
            return "territory " + std::to_string(t) + " has a label point outside 0..65535";
        for (int32_t n : ter.neighbours) {
            if (!inRange(n, kMaxByte))
                return "territory " + std::to_string(t) + " has a neighbour outside 0..255";
            // writeGraph stops at the first 0 too, so later entries need no check.
            if (n == 0) break;
        }
    }
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& con = g.continents[c];
        if (!inRange(con.labelX, kMax16) || !inRange(con.labelY, kMax16))
            return "continent " + std::to_string(c) + " has a label point outside 0..65535";
        if (!inRange(con.bonus, kMaxByte) || !inRange(con.memberCount, kMaxByte))
            return "continent " + std::to_string(c) + " has a bonus or member count outside 0..255";
    }
    return {};
}

// Leading ocean is skipped in whole thousands of pixels, one pixel short of
// the first other one, then runs of at most 256 equal pixels follow.
template <class ToCode>
void writePicture(ByteWriter& out, const MapImage& image, ToCode toCode)
{
    const size_t total = image.pixelCount();
    size_t ocean = 0;
    while (ocean < total && image.rasterPixel(ocean) == Ocean) ++ocean;
    // Holding one pixel back leaves the run loop something to write even in an all-ocean picture.
    // With 2500 leading ocean pixels, 2499 / 1000 gives 2 blocks and the runs start at pixel 2000;
    // with exactly 2000, only 1 block is skipped.
    if (ocean > 0) --ocean;
    // The count is one byte, so at most 255000 pixels are skipped and further ocean goes into the
    // runs.
    const size_t blocks = std::min<size_t>(ocean / kOceanBlock, kMaxByte);
    out.uint8(static_cast<uint8_t>(blocks));
    for (size_t i = blocks * kOceanBlock; i < total;) {
        const uint8_t v = image.rasterPixel(i++);
        // Counts the pixels after the first, so 0..255 stands for 1..256: 600 equal pixels become
        // runs with extras 255, 255 and 87.
        uint8_t extra = 0;
        while (extra < kMaxByte && i < total && image.rasterPixel(i) == v) ++i, ++extra;
        out.uint8(toCode(v));
        out.uint8(extra);
    }
}

// Relies on checkMap having passed. The field order must match readTerritoryRecord and
// readContinentRecord.
void writeGraph(ByteWriter& out, const Game& g)
{
    out.uint8(static_cast<uint8_t>(g.territoryCount));
    out.uint8(static_cast<uint8_t>(g.continentCount));
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        out.bigEndian16(static_cast<uint16_t>(ter.labelX));
        out.bigEndian16(static_cast<uint16_t>(ter.labelY));
        for (int32_t n : ter.neighbours) {
            out.uint8(static_cast<uint8_t>(n));
            // A full list of 16 neighbours has no closing 0; the reader stops by count there.
            if (n == 0) break;
        }
    }
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& con = g.continents[c];
        out.bigEndian16(static_cast<uint16_t>(con.labelX));
        out.bigEndian16(static_cast<uint16_t>(con.labelY));
        out.uint8(static_cast<uint8_t>(con.bonus));
        out.uint8(static_cast<uint8_t>(con.memberCount));
    }
}

}  // namespace

EncodedMap encodeType6Map(const Game& g, const MapImage& image)
{
    EncodedMap result;
    result.error = checkMap(g, image);
    if (!result.ok()) return result;
    // Checking every pixel before writing lets the lambda below dereference type6CodeOf without a
    // test.
    for (uint8_t v : image.pixels)
        if (!type6CodeOf(v))
            return {
                {},
                "the picture uses palette index " + std::to_string(v) + ", which type-6 files cannot hold"};

    ByteWriter out;
    out.uint8('6');
    out.uint8(1);
    out.bigEndian16(static_cast<uint16_t>(image.mapWidth));
    out.bigEndian16(static_cast<uint16_t>(image.mapHeight));
    out.raw(std::span<const char>("Orvantis", 8));
    out.zeros(5);
    out.uint8(0);  // no skipped records
    writePicture(out, image, [](uint8_t v) { return *type6CodeOf(v); });
    out.zeros(2);
    writeGraph(out, g);
    out.uint8(255);
    // The game is const, so the terminator is forced on a copy; all 256 bytes go out whatever the
    // text length.
    std::array<char, 256> description = g.map.mapDescription;
    description.back() = '\0';
    out.raw(std::span<const char>(description));
    result.bytes = std::move(out.bytes());
    return result;
}

EncodedMap encodeInternalMap(const Game& g, const MapImage& image)
{
    EncodedMap result;
    result.error = checkMap(g, image);
    if (!result.ok()) return result;
    ByteWriter out;
    out.bigEndian16(static_cast<uint16_t>(image.mapWidth));
    out.bigEndian16(static_cast<uint16_t>(image.mapHeight));
    // Indices are stored unchanged, so no pixel needs the code check of the type-6 encoder.
    writePicture(out, image, [](uint8_t v) { return v; });
    writeGraph(out, g);
    result.bytes = std::move(out.bytes());
    return result;
}

}  // namespace orv
