#include "map/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv {
namespace {

double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double channel(int value)
{
    // Every army number's ink is checked against its territory's colour on
    // every paint, and three powers a colour were near a tenth of the
    // labels' cost. The table holds the same values the formula gives.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = linearChannel(v);
        return table;
    }();
    return linear[static_cast<size_t>(std::clamp(value, 0, 255))];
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
