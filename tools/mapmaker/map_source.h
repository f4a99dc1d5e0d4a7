#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/map_image.h"

namespace orv::mapmaker {

inline constexpr int kSea = -1;

struct ContinentSource {
    std::string name;
    int bonus = 0;
    int memberCount = 0;
    std::optional<MapPoint> label;  // the value marker, when the author placed it
};

// A map as its author drew and described it. Territories are numbered from 0
// here, continent by continent in the order the description lists them.
struct MapSource {
    int width = 0;
    int height = 0;
    std::vector<int> region;  // top-down, one per pixel: kSea or a territory
    std::vector<ContinentSource> continents;
    std::vector<std::string> territoryNames;  // the colour that identifies each, for messages
    std::vector<std::string> givenNames;      // the name the description gives each, or empty
    std::vector<std::optional<MapPoint>> labels;
    std::vector<std::pair<int, int>> seaLinks;
    std::string description;
    bool frame = false;  // a border line all round the picture's edge

    int territoryCount() const { return static_cast<int>(territoryNames.size()); }
    int at(int x, int y) const { return region[static_cast<size_t>(y) * width + x]; }
};

// Reads the picture (every territory one flat colour, the sea in the colour
// the description names) and the JSON description. On failure returns
// nothing and sets error to a message for the author.
std::optional<MapSource> readMapSource(const std::string& picturePath, const std::string& descriptionPath,
                                       std::string& error);

}  // namespace orv::mapmaker
