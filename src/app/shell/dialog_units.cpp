#include "shell/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace orv {

QSize dialogUnits(const QWidget& w, int x, int y)
{
    const QFontMetrics m(w.font());
    // Average character width of the letters, as dialog layouts were measured.
    const int base =
        m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const double unitX = (base / 52.0) / 4.0;
    const double unitY = m.height() / 8.0;
    return QSize(static_cast<int>(x * unitX + 0.5), static_cast<int>(y * unitY + 0.5));
}

}  // namespace orv
