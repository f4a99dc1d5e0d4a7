#pragma once

#include <QString>

#include "map/map_image.h"
#include "map/map_transform.h"
#include "model/game.h"

namespace orv {

// The territory under a window point, by its pixel alone (0 for the sea, a
// border, a connector or outside the picture): whoever is to move.
int territoryAt(const Game& g, const MapImage& image, const MapView& view, int windowX, int windowY);

// What the map tells about territory t, for the hover tooltip and screen
// readers: name, continent and its bonus, owner, armies.
QString territorySummary(const Game& g, int t);
// The summary and the neighbours armies from t can reach, with their owners.
QString territoryDescription(const Game& g, int t);
// The tooltip: the summary, one fact a line.
QString territoryToolTip(const Game& g, int t);

// A player's name as the game stores it, or "nobody" for slot 0.
QString ownerName(const Game& g, int player);

}  // namespace orv
