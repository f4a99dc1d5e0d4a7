/*
 * Measures how far two colours stand apart, by the WCAG contrast formula, and picks an ink that
 * can be read on a given background.
 */
#include "map/contrast.h"

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

// Undoes the sRGB curve: the luminance weights hold only for linear light.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableInk(const QColor& ink, const QColor& back)
{
    if (contrastRatio(ink, back) >= 4.5) return ink;
    return contrastRatio(Qt::black, back) >= contrastRatio(Qt::white, back) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}

}  // namespace orv
