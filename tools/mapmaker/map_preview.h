#pragma once

#include <QImage>
#include <string>

#include "map/map_image.h"
#include "model/game.h"

namespace orv::mapmaker {

// The picture as an 8-bit palette image: the map's own pixel values, the
// image's colour table as the palette.
QImage indexedPicture(const MapImage& image);

// The map as the continent view shows it: every territory in a shade of its
// continent's colour, borders, connectors and the continents' value markers
// with their bonus. Deterministic: no fonts are involved.
QImage continentPreview(const Game& g, const MapImage& image);

}  // namespace orv::mapmaker
