/*
 * Paints a player's button from the game's record at each repaint, through a pointer it does not
 * own, so the game must stay alive while it is set. A helper turns dialog units into pixels.
 */
#include "shell/player_button.h"

#include <QPainter>

#include "map/view_raster.h"
#include "model/model_ops.h"

namespace orv {

PlayerButton::PlayerButton(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::NoFocus); }

void PlayerButton::setPlayer(const Game* game, int slot)
{
    game_ = game;
    slot_ = slot;
    update();
}

void PlayerButton::paintEvent(QPaintEvent*)
{
    if (!game_ || !isPlayerSlot(slot_)) return;
    const Player& p = game_->playerRecords[slot_];
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(toQColor(p.colour));
    // A one-pixel outline reaches one pixel past the rectangle's size, so the right and bottom
    // edges are drawn in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(toQColor(game_->palette[11]));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromLatin1(p.name.data(), static_cast<int>(qstrnlen(p.name.data(), p.name.size()))));
}

QSize dialogUnits(const QWidget& w, int x, int y)
{
    const QFontMetrics m(w.font());
    // Average character width of the letters, as dialog layouts were measured.
    const int base = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // With 364 pixels for the 52 letters the average is 7, a unit 1.75, and 40 units make 70
    // pixels.
    const double unitX = (base / 52.0) / 4.0;
    const double unitY = m.height() / 8.0;
    return QSize(static_cast<int>(x * unitX + 0.5), static_cast<int>(y * unitY + 0.5));
}

}  // namespace orv
