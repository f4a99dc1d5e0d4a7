/*
 * A fixed-size widget that stores a number and two colours and paints them on request; both
 * setters schedule a repaint, and the blank flag decides whether anything is drawn.
 */
#include "stats/attack_cell.h"

#include <QPainter>

#include <algorithm>

namespace orv {

AttackCell::AttackCell(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AttackCell::setBlank()
{
    blank_ = true;
    update();
}

void AttackCell::setCount(int count, const QColor& fill, const QColor& ink)
{
    blank_ = false;
    count_ = count;
    fill_ = fill;
    ink_ = ink;
    update();
}

QSize AttackCell::sizeHint() const
{
    // With "0000" 32 pixels wide and a font height of 16, the width is max(44, 32) = 44 and the
    // height 26.
    const QFontMetrics metrics(font());
    // Four digits fit; the cells stay square-ish at any font size.
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("0000")) + 12, metrics.height() * 2);
    return {width, metrics.height() + 10};
}

void AttackCell::paintEvent(QPaintEvent*)
{
    if (blank_) return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // A one-pixel outline falls one pixel beyond the rectangle at the right and bottom, so it is
    // shrunk to keep those edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(ink_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QString::number(count_));
}

}  // namespace orv
