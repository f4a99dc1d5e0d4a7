/*
 * Paints a player's name box from a game it points to but does not own, so that game must outlive
 * the painting. setPlayer stores the slot and the name. The size hint, the accessible texts and
 * the painting then work from these.
 */
#include "stats/player_swatch.h"

#include <QPainter>

#include <algorithm>

#include "model/game.h"
#include "model/text_field.h"
#include "settings/game_text.h"
#include "settings/player_button.h"
#include "stats/statistics.h"

namespace orv {

PlayerSwatch::PlayerSwatch(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void PlayerSwatch::setPlayer(const Game& g, int p)
{
    game_ = &g;
    // Slot 0 means no player: a p without a statistics row gets an empty name, and paintEvent
    // draws nothing.
    player_ = hasStatisticsRow(g, p) ? p : 0;
    name_ = player_ ? fromGameText(textOf(g.playerRecords[p].name)) : QString();
    setAccessibleName(caption_.isEmpty() ? name_ : caption_);
    setAccessibleDescription(name_);
    setToolTip(name_);
    // sizeHint depends on the name, so the layout has to ask for it again; update() alone would
    // only repaint at the old size.
    updateGeometry();
    update();
}

void PlayerSwatch::setCaption(const QString& caption)
{
    caption_ = caption;
    // Repeats the choice made in setPlayer, so the two setters may be called in either order.
    setAccessibleName(caption_.isEmpty() ? name_ : caption_);
}

QSize PlayerSwatch::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for a long name, so the columns of a table line up.
    const int width =
        std::max(metrics.horizontalAdvance(name_), metrics.horizontalAdvance(QLatin1Char('M')) * 10);
    return {width + 16, metrics.height() + 8};
}

QSize PlayerSwatch::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QLatin1Char('M')) * 5, metrics.height() + 6};
}

void PlayerSwatch::paintEvent(QPaintEvent*)
{
    if (!game_ || player_ == 0) return;
    QPainter painter(this);
    drawPlayerButton(painter, rect(), *game_, player_);
}

}  // namespace orv
