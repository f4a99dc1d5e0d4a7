#pragma once

#include <vector>

#include "map/map_image.h"
#include "map/map_transform.h"
#include "model/game.h"

namespace orv {

// What the window shows in answer to a click on a territory.
enum class HitFeedback { None, Flash, Circles };

struct HitResult {
    int territory = 0;  // 0: nothing was hit
    HitFeedback feedback = HitFeedback::None;
    int mapX = 0;  // the map point of the click
    int mapY = 0;
};

// Turns a window point into a territory. Clicks count only while a human is
// to move, or while territories are dealt and claimed (a set-up phase).
HitResult hitTestTerritory(const Game& g, const MapImage& image, const MapView& view, int windowX,
                           int windowY);

// The map points of selection ring k (1..9, radius 5k) around (x, y): only
// points inside t's box and on t's own pixels, so rings near a coast are
// broken arcs. Ring 0 is the click point itself.
std::vector<MapPoint> selectionRing(const Game& g, const MapImage& image, int t, int x, int y, int k);

inline constexpr int kSelectionRings = 9;

}  // namespace orv
