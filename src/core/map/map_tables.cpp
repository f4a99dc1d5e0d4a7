#include <algorithm>

#include "map/map_image.h"

namespace orv {
namespace {

constexpr int kBoxMargin = 3;

}  // namespace

void deriveMapTables(Game& g, const MapImage& image)
{
    const int continents = std::clamp(g.continentCount, 0, kMaxContinents);
    const int territories = std::clamp(g.territoryCount, 0, kMaxTerritories);

    // Territories are numbered continent by continent.
    if (continents >= 1) g.continents[1].firstTerritory = 1;
    for (int c = 2; c <= continents; ++c)
        g.continents[c].firstTerritory = g.continents[c - 1].firstTerritory + g.continents[c - 1].memberCount;

    // A continent without members is stepped over, and territories beyond
    // the member counts stay in the last continent, so every territory names
    // a continent of this map (0 only when the map has none).
    int c = continents >= 1 ? 1 : 0;
    for (int t = 1; t <= territories; ++t) {
        while (c < continents && t >= g.continents[c].firstTerritory + g.continents[c].memberCount) ++c;
        g.territories[t].continent = c;
    }

    for (int t = 1; t <= territories; ++t) {
        Territory& ter = g.territories[t];
        ter.boxLeft = ter.boxRight = ter.labelX;
        ter.boxTop = ter.boxBottom = ter.labelY;
    }
    for (int y = 0; y < image.mapHeight; ++y) {
        const uint8_t* row = image.row(y);
        for (int x = 0; x < image.mapWidth; ++x) {
            const int t = row[x] - 19;
            if (t < 1 || t > territories) continue;
            Territory& ter = g.territories[t];
            ter.boxLeft = std::min(ter.boxLeft, x);
            ter.boxRight = std::max(ter.boxRight, x);
            ter.boxTop = std::min(ter.boxTop, y);
            ter.boxBottom = std::max(ter.boxBottom, y);
        }
    }
    for (int t = 1; t <= territories; ++t) {
        Territory& ter = g.territories[t];
        ter.boxLeft = std::max(ter.boxLeft - kBoxMargin, 0);
        ter.boxTop = std::max(ter.boxTop - kBoxMargin, 0);
        ter.boxRight = std::min(ter.boxRight + kBoxMargin, image.mapWidth);
        ter.boxBottom = std::min(ter.boxBottom + kBoxMargin, image.mapHeight);
    }
}

}  // namespace orv
