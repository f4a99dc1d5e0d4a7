/*
 * Draws a fixed-size colour swatch that acts as a button, leaving only the focus frame to the
 * widget style.
 */
#include "settings/colour_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace orv {

ColourButton::ColourButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourButton::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

QSize ColourButton::sizeHint() const
{
    // Measured from the font, so the swatch grows with the text size.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('M')) * 6, metrics.height() + 10};
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(isDown() ? colour_.darker(120) : colour_);
    // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
    // adjustment its right and bottom edges would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = colour_;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace orv
