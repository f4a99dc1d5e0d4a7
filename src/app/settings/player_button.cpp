/*
 * Draws a player's name on the player's colour, either directly into a painter or as a clickable
 * widget. Both ways choose the text colour with readableTextColour and paint with paintPlayer, so
 * they look alike. The widget keeps copies of the colours and name, so setPlayer must be called
 * again after the game's data changes.
 */
#include "settings/player_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

#include "map/palette.h"
#include "model/game.h"
#include "model/text_field.h"
#include "settings/game_text.h"

namespace orv {

namespace {

QColor colourOf(const Rgb& c)
{
    return QColor(c.red, c.green, c.blue);
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each channel is made
// linear, then weighted, with green counting most.
double luminance(const QColor& c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. The ratio runs
// from 1 for equal colours to 21 for black on white, which is 1.05 / 0.05.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Slots count from 1; 0 is free to mean "no player" in PlayerButton.
bool isPlayerSlot(int p)
{
    return p >= 1 && p <= kPlayerSlots;
}

void paintPlayer(QPainter& painter, const QRect& area, const QColor& fill, const QColor& ink,
                 const QString& name)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk by one to stay inside area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setPen(ink);
    painter.drawText(area.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextSingleLine, name);
    painter.restore();
}

}  // namespace

QColor readableTextColour(const QColor& fill, const QColor& preferred)
{
    // White on a mid grey of 128 reaches only about 3.9, so it is rejected; black gets about 5.3
    // there and is used instead.
    if (contrast(fill, preferred) >= 4.5) return preferred;
    const QColor black(Qt::black), white(Qt::white);
    return contrast(fill, black) >= contrast(fill, white) ? black : white;
}

void drawPlayerButton(QPainter& painter, const QRect& area, const Game& g, int p)
{
    if (!isPlayerSlot(p)) return;
    const QColor fill = colourOf(g.playerRecords[p].colour);
    const QColor ink = readableTextColour(fill, colourOf(g.palette[ArmyNumbers]));
    paintPlayer(painter, area, fill, ink, fromGameText(textOf(g.playerRecords[p].name)));
}

PlayerButton::PlayerButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PlayerButton::setPlayer(const Game& g, int p)
{
    player_ = isPlayerSlot(p) ? p : 0;
    // An invalid slot blanks the button: the text is cleared and paintEvent returns at once while
    // player_ is 0. The old colours stay in fill_ and ink_.
    if (player_ == 0) {
        setText(QString());
        update();
        return;
    }
    fill_ = colourOf(g.playerRecords[p].colour);
    ink_ = readableTextColour(fill_, colourOf(g.palette[ArmyNumbers]));
    setText(fromGameText(textOf(g.playerRecords[p].name)));
    // setText does nothing when the name is unchanged, so a change of colour alone needs this
    // repaint.
    update();
}

QSize PlayerButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for the longest name a player can have.
    const int width =
        std::max(metrics.horizontalAdvance(text()), metrics.horizontalAdvance(QLatin1Char('M')) * 12);
    return {width + 24, metrics.height() + 14};
}

QSize PlayerButton::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('M')) * 6, metrics.height() + 10};
}

void PlayerButton::paintEvent(QPaintEvent*)
{
    if (player_ == 0) return;
    QStylePainter painter(this);
    // Pressed: darken the fill a little so the click is felt.
    const QColor fill = isDown() ? fill_.darker(120) : fill_;
    paintPlayer(painter, rect(), fill, ink_, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Set after initFrom, which fills in the widget's full rectangle and would undo the inset.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = fill;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace orv
