#pragma once

#include <string>
#include <vector>

#include "map/map_image.h"
#include "map_source.h"
#include "model/game.h"

namespace orv::mapmaker {

// Territories whose pictures touch along fewer pixel edges than this are not
// neighbours: so short a contact is a point on the screen, not a border.
inline constexpr int kMinimumContact = 3;

// The value marker's circle has a radius of at most 12 pixels; this much open
// sea stays between its centre and any land.
inline constexpr int kMarkerClearance = 12;

// Builds the finished map from its source: the picture in palette indices
// (sea 10, borders 12, connectors 15, territory t in 19 + t), the territory
// records (label points, neighbour lists) and the continent records (bonus,
// member count, value marker), then deriveMapTables. Notes collects what the
// author should know but does not stop the map. Returns false with error set
// when the source cannot make a map.
bool deriveMap(const MapSource& source, Game& g, MapImage& image, std::vector<std::string>& notes,
               std::string& error);

// The steps of deriveMap, in its order; each expects the earlier ones done.
void paintTerritories(const MapSource& source, MapImage& image);
// With the description's "frame": a border line along the picture's edge. It
// also makes a picture's stored pixel runs start at its bottom-left corner.
void drawFrame(MapImage& image);
bool buildNeighbourLists(const MapSource& source, Game& g, std::vector<std::string>& notes,
                         std::string& error);
bool placeTerritoryLabels(const MapSource& source, const MapImage& image, Game& g, std::string& error);
void drawSeaLinks(const MapSource& source, MapImage& image, std::vector<std::string>& notes);
bool placeContinentMarkers(const MapSource& source, const MapImage& image, Game& g,
                           std::vector<std::string>& notes, std::string& error);

}  // namespace orv::mapmaker
