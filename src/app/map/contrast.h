#pragma once

#include <QColor>

namespace orv {

// The relative luminance of a colour (sRGB, 0 for black .. 1 for white).
double relativeLuminance(const QColor& c);
// The contrast ratio of two colours, 1 .. 21.
double contrastRatio(const QColor& a, const QColor& b);

// The ink itself when it stands out from back by 4.5:1 or more, else black
// or white, whichever stands out more (one of them always does by 4.5:1).
QColor readableInk(const QColor& ink, const QColor& back);

}  // namespace orv
