/*
 * Loads a map compiled into the program: the map source selects the blob and description, and the
 * blob is decoded in strict order into picture, territories and continents. Any field that can't
 * be read ends the load with false. The decoder writes straight into g and image, so a failed load
 * leaves them partly changed.
 */
#include <algorithm>
#include <string>

#include "map/internal_map_data.h"
#include "map/map_files.h"
#include "map/map_reading.h"
#include "model/byte_codec.h"
#include "model/text_field.h"

namespace orv {
namespace {

constexpr const char* kTitles[2] = {"Orvantis", "Australia"};

// The built-in maps' tables are in the order of their sources' values.
size_t indexOf(MapSource builtIn)
{
    // Callers test isBuiltInMap first, because the tables indexed with this hold just two entries.
    return static_cast<size_t>(builtIn);
}

}  // namespace

// The span points into the embedded data, so nothing is copied or has to be freed.
std::span<const uint8_t> internalMapBlob(MapSource mapSource)
{
    if (!isBuiltInMap(mapSource)) return {};
    const EmbeddedMap& map = kEmbeddedMaps[indexOf(mapSource)];
    return {map.blob, map.blobSize};
}

// The text file may end with line breaks; the description does not.
std::string_view internalMapDescription(MapSource mapSource)
{
    if (!isBuiltInMap(mapSource)) return {};
    const EmbeddedMap& map = kEmbeddedMaps[indexOf(mapSource)];
    std::string_view text(reinterpret_cast<const char*>(map.description), map.descriptionSize);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

bool readInternalMapBlob(std::span<const uint8_t> blob, Game& g, MapImage& image, MessagePort& messages)
{
    ByteReader in(blob);
    const auto width = in.bigEndian16();
    // The second byte pair is read only if the first was there, so testing height alone covers
    // both; the two counts further down work the same way.
    const auto height = width ? in.bigEndian16() : std::nullopt;
    if (!height) return false;
    if (!createMapImage(image, *width, *height, g.palette, messages)) {
        reportNoBitmap(messages);
        return false;
    }
    // Stored in thousands to fit one byte: 12 stands for 12000.
    const auto oceanThousands = in.uint8();
    if (!oceanThousands) return false;
    if (!readPictureRuns(in, image, size_t{*oceanThousands} * 1000, [](uint8_t v) { return v; }))
        return false;

    const auto territories = in.uint8();
    const auto continents = territories ? in.uint8() : std::nullopt;
    if (!continents) return false;
    // The layout has room for more than the tables hold.
    if (*territories > kMaxTerritories || *continents > kMaxContinents) return false;
    // Stored only after the limit check, since the loops below use these counts to index the
    // record arrays, from 1 on.
    g.territoryCount = *territories;
    g.continentCount = *continents;
    for (int t = 1; t <= g.territoryCount; ++t)
        if (!readTerritoryRecord(in, g.territories[t])) return false;
    for (int c = 1; c <= g.continentCount; ++c)
        if (!readContinentRecord(in, g.continents[c])) return false;
    return true;
}

bool loadInternalMap(Game& g, MapImage& image, MessagePort& messages)
{
    const MapSource source = g.state.mapSource;
    if (!isBuiltInMap(source)) return false;
    const char* title = kTitles[indexOf(source)];
    setText(g.state.mapPath, std::string("Internal Map: ") + title);
    setText(g.map.mapTitle, title);
    g.state.mapType = 6;
    if (!readInternalMapBlob(internalMapBlob(source), g, image, messages)) return false;
    // Set last, so a blob that fails to load leaves the previous description beside the new title
    // and path.
    setText(g.map.mapDescription, internalMapDescription(source));
    return true;
}

}  // namespace orv
