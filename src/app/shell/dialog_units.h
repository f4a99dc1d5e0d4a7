#pragma once

#include <QSize>

class QWidget;

namespace orv {

// Dialog units of a layout designed for an 8-point system font, in pixels of
// the given widget's font.
QSize dialogUnits(const QWidget& w, int x, int y);

}  // namespace orv
