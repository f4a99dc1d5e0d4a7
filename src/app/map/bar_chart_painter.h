#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

#include "map/map_image.h"
#include "model/game.h"

namespace orv {

// Estimated new armies of a player, as the rules compute them at the start of a turn.
using NewArmiesEstimate = std::function<int(const Game&, int player)>;
void setNewArmiesEstimate(NewArmiesEstimate estimate);

// The standings screen: the map in the top-left quarter and three charts
// (armies, territories, estimated new armies) in the others.
void paintBarCharts(QPainter& p, const Game& g, const MapImage& image, const QImage& rgb, QSize client);

}  // namespace orv
