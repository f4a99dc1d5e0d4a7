/*
 * Chooses the map reader, first by the map source and then, for a file, by its first byte. loadMap
 * adds the check of the counts that readMapUnchecked leaves out, so a caller of the latter can
 * receive a map whose continents don't add up.
 */
#include "map/map_files.h"

#include <string>

#include "model/text_field.h"

namespace orv {

void reportNoBitmap(MessagePort& messages)
{
    messages.showMessage("Unable to create bitmap", "Insufficient Memory", MessageIcon::Stop);
}

bool mapGraphIsUsable(const Game& g)
{
    if (g.territoryCount < 1 || g.territoryCount > kMaxTerritories) return false;
    if (g.continentCount < 1 || g.continentCount > kMaxContinents) return false;
    int32_t members = 0;
    // Each continent needs a member and the sum must match: 40 territories with continents adding
    // up to 39 are refused. Neighbour links aren't looked at.
    for (int c = 1; c <= g.continentCount; ++c) {
        if (g.continents[c].memberCount < 1) return false;
        members += g.continents[c].memberCount;
    }
    return members == g.territoryCount;
}

namespace {

bool readMapFile(Game& g, MapImage& image, MessagePort& messages)
{
    const std::string path = textOf(g.state.mapPath);
    if (path.empty()) return false;
    MapFileSource file;
    if (!file.open(path)) {
        messages.showMessage("Unable to open file '" + path + "'", "Map Open error", MessageIcon::Stop);
        return false;
    }
    const auto type = file.uint8();
    if (!type) {
        messages.showMessage("Unable to read file version", "Read Error", MessageIcon::Stop);
        return false;
    }
    // The version is an ASCII digit, so '6' gives 6, while 'A' gives 17 and is refused below.
    g.state.mapType = *type - '0';
    if (g.state.mapType == 6) {
        // The type-6 reader isn't handed this file, whereas the type-3 reader carries on after the
        // version byte.
        file.close();
        return readType6Map(g, image, messages);
    }
    if (g.state.mapType != 3) {
        messages.showMessage("Unable to load this Map Version", "Read Error", MessageIcon::Stop);
        return false;
    }
    return readType3Map(file, g, image, messages);
}

}  // namespace

bool readMapUnchecked(Game& g, MapImage& image, MessagePort& messages)
{
    // Cleared before any reader runs, so no links of the previous map survive.
    for (Territory& t : g.territories) t.neighbours.fill(0);
    const MapSource source = g.state.mapSource;
    if (isBuiltInMap(source)) return loadInternalMap(g, image, messages);
    if (source == MapSource::MapFile) return readMapFile(g, image, messages);
    return false;
}

bool loadMap(Game& g, MapImage& image, MessagePort& messages)
{
    return readMapUnchecked(g, image, messages) && mapGraphIsUsable(g);
}

}  // namespace orv
