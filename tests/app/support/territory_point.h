#pragma once

#include <QPoint>

#include "map/map_image.h"
#include "map/map_transform.h"
#include "model/game.h"

namespace orv::testing {

// A window point of the map widget on a pixel of t whose 7 x 7 neighbourhood
// is all t, so a click there hits t whatever the rounding of the zoom; a null
// point when t has no such pixel.
inline QPoint windowPointInside(const Game& g, const MapImage& image, const MapView& view, int t)
{
    auto inside = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= image.mapWidth || py >= image.mapHeight) return false;
                if (image.pixel(px, py) != territorySlot(t)) return false;
            }
        return true;
    };
    const Territory& box = g.territories[t];
    for (int y = box.boxTop; y <= box.boxBottom; ++y)
        for (int x = box.boxLeft; x <= box.boxRight; ++x)
            if (inside(x, y)) return QPoint(view.toWindowX(x), view.toWindowY(y));
    return {};
}

}  // namespace orv::testing
