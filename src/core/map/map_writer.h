#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "map/map_image.h"
#include "model/game.h"

namespace orv {

// A map turned into bytes, or why it could not be.
struct EncodedMap {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when bytes hold the map

    bool ok() const { return error.empty(); }
};

// Both writers take the map as the readers leave it: the territory and
// continent records, the counts and a finished picture. They refuse a map the
// readers would refuse (mapGraphIsUsable) and values their layout cannot
// hold: a picture side above 65535, a label coordinate outside 0..65535, a
// bonus, member count or neighbour entry outside 0..255. Neighbour lists are
// written up to their first 0.
//
// A type-6 (sub-version 1) map file, with g.map.mapDescription. Its reader
// runs the finishing step again, which leaves a finished picture unchanged
// when its territories are separated by border pixels. Palette indices 11,
// 13, 16, 17 and 19 have no code in this format and are refused.
EncodedMap encodeType6Map(const Game& g, const MapImage& image);

// The internal-map layout of the built-in maps: the picture is stored as it
// is and nothing is finished on reading. The description travels separately.
EncodedMap encodeInternalMap(const Game& g, const MapImage& image);

// Writing them to disk: persistence/map_file_writer.h.

}  // namespace orv
