#pragma once

#include <string>
#include <vector>

#include "map/map_image.h"
#include "model/game.h"

namespace orv::mapmaker {

// What a checked map gets wrong, one plain sentence per finding: one-way
// neighbour entries and entries that name no territory, label points off
// their territory, continents without a value marker or with one on land,
// territories that cannot be reached from territory 1, territories with no
// pixel, and pixel values that belong to no territory. Expects the map
// tables derived.
std::vector<std::string> validateMap(const Game& g, const MapImage& image);

// Why the program refuses the graph of a map it has read (mapGraphIsUsable
// false), in one sentence; empty when it takes it.
std::string whyGraphIsUnusable(const Game& g);

// The type, size, counts and continents of a loaded map, for the reader.
std::string describeMap(const Game& g, const MapImage& image, const std::string& kind);

}  // namespace orv::mapmaker
