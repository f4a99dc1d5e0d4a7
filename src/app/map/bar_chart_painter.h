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

// The standings screen: the map in the top-left quarter and three charts
// (armies, territories, estimated new armies) in the others. Without an
// estimate the new armies read 0.
void paintBarCharts(QPainter& p, const Game& g, const MapImage& image, const QImage& rgb, QSize client,
                    const NewArmiesEstimate& newArmies);

}  // namespace orv
