#pragma once

#include "map/map_image.h"
#include "model/game.h"

namespace orv::testing {

// Tiny stand-ins for the two built-in maps (mapSource 0 and 1): a few
// rectangular territories in two continents on a 640 x 480 picture, finished
// and ready for encodeInternalMap.
void buildPlaceholderMap(int mapSource, Game& g, MapImage& image);

}  // namespace orv::testing
