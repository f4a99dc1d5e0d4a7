/*
 * Paints the standings as four quarters of the client area: the map picture and three charts with
 * a row for each active player. Everything is laid out from one row height, a twentieth of the
 * window's height, so titles, frames and bars line up only while they share it. The armies and
 * territories bars are placed by rank and scaled to the leader's count, while the estimates stand
 * in slot order. Nothing is kept between calls; each one paints the whole screen from the game
 * state.
 */
#include "map/bar_chart_painter.h"

#include "map/palette_ops.h"
#include "map/view_raster.h"
#include "model/model_ops.h"

namespace orv {
namespace {

constexpr int kCentred = Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine;

// Takes right and bottom as exclusive edges, whereas QRect's two-point form includes them:
// corners(0, 0, 10, 5) is 10 wide and 5 high.
QRect corners(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// drawRect with a one-pixel pen reaches a pixel past the rectangle's width and height; the
// adjustment keeps the outline inside r.
void outlined(QPainter& p, const QRect& r, const QColor& fill, const QColor& outline)
{
    p.setPen(outline);
    p.setBrush(fill);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Two nested lines, the second a pixel further out, dark at the top and left and lighter at the
// bottom and right, which makes the chart look sunken.
void chartFrame(QPainter& p, int left, int top, int right, int bottom)
{
    for (int i = 0; i < 2; ++i) {
        p.setPen(QColor(64, 64, 64));
        p.drawLine(left - i, top - i, left - i, bottom + i);
        p.drawLine(left - i, top - i, right + i, top - i);
        p.setPen(QColor(127, 127, 127));
        p.drawLine(right + i, top - i, right + i, bottom + i);
        p.drawLine(left - i, bottom + i, right + i, bottom + i);
    }
}

bool active(const Game& g, int p)
{
    return g.playerRecords[p].status == StatusActive;
}

// 1 + players with more, + players in lower slots with as many.
int rankBy(const Game& g, int player, int32_t Player::*field)
{
    const int32_t mine = g.playerRecords[player].*field;
    int rank = 1;
    for (int q = 1; q <= kPlayerSlots; ++q) {
        if (!active(g, q) || q == player) continue;
        const int32_t theirs = g.playerRecords[q].*field;
        // Breaking ties by slot gives each active player a rank of their own, so no two bars share
        // a row. With 5, 9 and 5 armies in slots 1 to 3 the ranks are 2, 1 and 3.
        if (theirs > mine || (theirs == mine && q < player)) ++rank;
    }
    return rank;
}

}  // namespace

void paintBarCharts(QPainter& p, const Game& g, const MapImage& image, const QImage& rgb, QSize client,
                    const NewArmiesEstimate& newArmies)
{
    const int W = client.width();
    const int H = client.height();
    const QColor grey(96, 96, 96);
    outlined(p, corners(W / 2, 0, W, H / 2), grey, Qt::black);
    outlined(p, corners(W / 2, H / 2, W, H), grey, Qt::black);
    outlined(p, corners(0, H / 2, W / 2, H), grey, Qt::black);
    if (!rgb.isNull() && !image.empty()) p.drawImage(QRect(0, 0, W / 2, H / 2), rgb);

    const int h = H / 20;
    // Under 200 pixels of height the rows are too low for text, so only the boxes and the map are
    // painted.
    if (h < 10) return;
    const QColor ink = toQColor(paletteColor(g, 11));
    const QColor highlight = toQColor(paletteColor(g, 13));
    // The shadow first, two pixels down and right, then the white title over it; the other order
    // would cover the title.
    for (int d : {2, 0}) {
        p.setPen(d == 2 ? ink : QColor(Qt::white));
        p.drawText(corners(d + 10, H / 2 + d + 1, W / 2 + d - 10, H / 2 + d + 1 + h + d), kCentred,
                   QStringLiteral("Armies"));
        p.drawText(corners(W / 2 + d + 10, H / 2 + d + 1, W + d - 10, H / 2 + d + 1 + h + d), kCentred,
                   QStringLiteral("Territories"));
        p.drawText(corners(W / 2 + d + 10, d + 1, W + d - 10, d + 1 + h + d), kCentred,
                   QStringLiteral("New Armies (Estimated)"));
    }
    // Starts where the bar of rank 1 does and leaves room for eight rows. With H = 600, h is 30
    // and the rows run from 331 to 571.
    const int y1 = H / 2 + h + 1;
    const int y2 = y1 + 8 * h;
    chartFrame(p, 9, y1 - 1, W / 2 - 9, y2 + 1);
    chartFrame(p, W / 2 + 9, y1 - 1, W - 9, y2 + 1);

    // Slot 1 stands in when there is no valid leader, which keeps the index in range.
    const int leaderArmies =
        g.playerRecords[isPlayerSlot(g.leaderByArmies()) ? g.leaderByArmies() : 1].ownedArmies;
    const int leaderTerritories =
        g.playerRecords[isPlayerSlot(g.leaderByTerritories()) ? g.leaderByTerritories() : 1].ownedTerritories;
    int newArmiesRow = 0;
    for (int pl = 1; pl <= kPlayerSlots; ++pl) {
        if (!active(g, pl)) continue;
        const Player& player = g.playerRecords[pl];
        const QColor colour = toQColor(player.colour);
        const QString name = QString::fromLatin1(player.name.data());
        auto bar = [&](int x0, int x1, int count, int leader, int rank) {
            // The leader's bar fills the width: 30 armies against 40 on 480 pixels give 360.
            // Multiplying first keeps the integer division from cutting the share to 0, and a
            // leader with nothing gives no length instead of a division by zero.
            const int length = leader > 0 ? (x1 - x0) * count / leader : 0;
            const int y = H / 2 + 1 + rank * h;
            outlined(p, corners(x0, y, x0 + length, y + h), colour, colour);
            p.setPen(ink);
            // Laid out over the full width, not the bar's, so a short bar still carries its whole
            // label.
            p.drawText(corners(x0, y, x1, y + h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       QStringLiteral(" %1:  %2").arg(name).arg(count));
        };
        bar(10, W / 2 - 10, player.ownedArmies, leaderArmies, rankBy(g, pl, &Player::ownedArmies));
        bar(W / 2 + 10, W - 10, player.ownedTerritories, leaderTerritories,
            rankBy(g, pl, &Player::ownedTerritories));

        const int x0 = W / 2 + 10;
        const int x1 = x0 + W / 4;
        // Counts active players only, so an empty slot leaves no gap; the first row is 1, below
        // the title.
        const int y = 1 + (++newArmiesRow) * h;
        outlined(p, corners(x0, y, x1, y + h), colour, colour);
        p.setPen(pl == g.state.currentPlayer ? highlight : ink);
        p.drawText(corners(x0, y, x1, y + h), kCentred, name);
        outlined(p, corners(x1 + 1, y, W - 10, y + h), Qt::white, Qt::black);
        p.setPen(ink);
        const int estimate = newArmies ? newArmies(g, pl) : 0;
        p.drawText(corners(x1 + 1, y, W - 10, y + h), kCentred, QString::number(estimate));
    }
    p.setPen(ink);
    p.drawText(corners(W / 2, H - h, W, H - 1), kCentred, QStringLiteral("Click anywhere to exit"));
}

}  // namespace orv
