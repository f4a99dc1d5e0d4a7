#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>

#include "map/map_image.h"
#include "map/map_transform.h"
#include "model/game.h"

namespace orv {

// Outlines drawn over the map after the labels, in fixed colours outside the
// colour table: the selected territories (attacker, defender, donor,
// receiver, the one being placed on) get a white band with a black inner
// line, which stands out on every player's colour; the keyboard's focus ring
// is a dashed band of yellow and black. Each outline is a two-map-pixel band
// along the inside of the territory's edge, made once per territory and
// style and then only scaled onto the window.
class TerritoryOutlines {
public:
    enum class Style { Selected, Focus };

    void paint(QPainter& p, const Game& g, const MapImage& image, const MapView& view, int focus);
    // The window rectangle an outline of t covers (to repaint it).
    static QRect windowRect(const Game& g, const MapView& view, int t);
    void clear() { bands_.clear(); }

private:
    const QImage& band(const MapImage& image, const Territory& terr, int t, Style style);

    QHash<int, QImage> bands_;  // key: territory * 2 + style
};

}  // namespace orv
