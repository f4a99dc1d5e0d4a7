#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "map/map_file_source.h"
#include "map/map_image.h"
#include "model/game.h"
#include "port/message_port.h"

namespace orv {

// Reads the map that g.state.mapSource selects (-1: the file at
// g.state.mapPath; 0 and 1: the built-in maps) into the territory and
// continent records, the counts, mapType, mapDescription and the image.
// Failures of the file are reported through messages; the records and the
// image may then be partly overwritten. A map whose graph fails
// mapGraphIsUsable is refused without a message of its own. The caller runs
// deriveMapTables after a success.
bool loadMap(Game& g, MapImage& image, MessagePort& messages);

// loadMap without the mapGraphIsUsable check, for the map maker, which says
// what is wrong with a graph the program refuses.
bool readMapUnchecked(Game& g, MapImage& image, MessagePort& messages);

// 1..200 territories, 1..50 continents, no continent without territories and
// member counts that add up to territoryCount: what the rules and the
// computer players rely on when they divide by these counts and walk the
// continents by them.
bool mapGraphIsUsable(const Game& g);

// The readers loadMap uses. readType3Map continues on the open file after its
// type byte; readType6Map opens g.state.mapPath itself.
bool readType3Map(MapFileSource& file, Game& g, MapImage& image, MessagePort& messages);
bool readType6Map(Game& g, MapImage& image, MessagePort& messages);
bool loadInternalMap(Game& g, MapImage& image, MessagePort& messages);

// A map in the internal-map layout: picture, counts, territory and continent
// records, no description. Refuses counts beyond the tables.
bool readInternalMapBlob(std::span<const uint8_t> blob, Game& g, MapImage& image, MessagePort& messages);

// The built-in maps compiled into the library (empty for a map file), and
// the description that comes with each.
std::span<const uint8_t> internalMapBlob(MapSource mapSource);
std::string_view internalMapDescription(MapSource mapSource);

// Shown by every reader when its picture cannot be created.
void reportNoBitmap(MessagePort& messages);

}  // namespace orv
