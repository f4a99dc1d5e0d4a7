/*
 * Draws a lettered tag to the right of the army number of each owned, visible territory. The
 * painting code works out the numbers' bold font from the zoom to learn how wide each number is,
 * then sets the tag beside it in smaller type. Letters are worked out anew for each tag from the
 * player records, so they follow changes of name or status.
 */
#include "map/owner_marks.h"

#include <QFontMetrics>
#include <algorithm>

#include "map/palette_ops.h"
#include "model/model_ops.h"
#include "model/text_field.h"
#include "settings/game_text.h"

namespace orv {
namespace {

QChar initialOf(const Game& g, int p)
{
    const QString name = fromGameText(textOf(g.playerRecords[p].name)).trimmed();
    return name.isEmpty() ? QChar() : name.front().toUpper();
}

}  // namespace

QChar ownerMarkLetter(const Game& g, int p)
{
    if (!isPlayerSlot(p)) return {};
    const QChar initial = initialOf(g, p);
    // A blank name, or one that starts with a symbol, goes straight to the slot letter.
    bool shared = initial.isNull() || !initial.isLetterOrNumber();
    // Players Anna in slot 1 and alex in slot 3 both have the initial A, so they get the slot
    // letters A and C. Inactive slots do not count as a clash.
    for (int q = 1; q <= kPlayerSlots && !shared; ++q)
        if (q != p && g.playerRecords[q].status != StatusInactive && initialOf(g, q) == initial)
            shared = true;
    return shared ? QChar(QLatin1Char(static_cast<char>('A' + p - 1))) : initial;
}

void paintOwnerMarks(QPainter& p, const Game& g, const MapView& view, const QRect& dirty)
{
    const int z = view.zoomPercent;
    QFont numbers = p.font();
    numbers.setBold(true);
    // Zoom 100 gives 13 pixels, 50 gives 6 raised to 11, and 200 gives 26 cut to 20.
    numbers.setPixelSize(std::clamp(13 * z / 100, 11, 20));
    QFont markFont = numbers;
    markFont.setPixelSize(std::max(8, numbers.pixelSize() * 3 / 4));
    const QFontMetrics numberMetrics(numbers);
    const QFontMetrics markMetrics(markFont);
    const QFont before = p.font();
    p.setFont(markFont);
    const int tagHeight = markMetrics.height();
    const int tagWidth = markMetrics.horizontalAdvance(QLatin1Char('W')) + 2;
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& terr = g.territories[t];
        if (terr.owner < 1 || territoryHidden(g, t)) continue;
        const int cx = terr.labelX * z / 100 - view.scrollX;
        const int cy = terr.labelY * z / 100 - view.scrollY;
        const int half = numberMetrics.horizontalAdvance(QString::number(terr.armies)) / 2;
        const QRect tag(cx + half + 3, cy - tagHeight / 2, tagWidth, tagHeight);
        if (!dirty.isNull() && !tag.intersects(dirty)) continue;
        p.fillRect(tag, Qt::black);
        p.fillRect(tag.adjusted(1, 1, -1, -1), Qt::white);
        p.setPen(Qt::black);
        p.drawText(tag, Qt::AlignCenter, QString(ownerMarkLetter(g, terr.owner)));
    }
    p.setFont(before);
}

}  // namespace orv
