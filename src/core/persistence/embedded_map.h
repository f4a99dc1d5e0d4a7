#pragma once

#include "map/map_image.h"
#include "model/byte_codec.h"
#include "model/game.h"

namespace orv {

// The copy of the map that each campaign scenario carries: the picture in
// runs, then per territory its label point, armies, owner and neighbours,
// per continent its label point, bonus and member count, an end mark and the
// map description. 16-bit values are big-endian.
void encodeEmbeddedMap(ByteWriter& out, const Game& g, const MapImage& image);

enum class EmbeddedMapRead {
    Ok,
    Short,      // also values that cannot be used: owners, neighbours, label points, member counts
    NoEndMark,  // the byte after the continents is not 255
};

// Reads into an image already made at the map's size and filled with ocean,
// and into territories 1..territoryCount and continents 1..continentCount of g
// (whose counts the caller has set from the scenario record; 1..200 and
// 1..50). Stops at the first failure, leaving g and image partly written.
EmbeddedMapRead decodeEmbeddedMap(ByteReader& in, Game& g, MapImage& image);

}  // namespace orv
