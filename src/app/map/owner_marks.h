#pragma once

#include <QChar>
#include <QPainter>
#include <QRect>

#include "map/map_transform.h"
#include "model/game.h"

namespace orv {

// The letter that marks player p's territories: the initial of its name
// when no other player in the game shares it, else A, B, C ... by slot.
QChar ownerMarkLetter(const Game& g, int p);

// A small black letter on a white tag just right of each army number, so
// owners can be told apart without colour. Only marks that can reach dirty
// are drawn (all of them for a null dirty).
void paintOwnerMarks(QPainter& p, const Game& g, const MapView& view, const QRect& dirty = QRect());

}  // namespace orv
