/*
 * Paints a black graph area with tick marks at the edges and one line per player, or a single
 * white line for captures. setGraph stores what to show and schedules a repaint; paintEvent then
 * asks line() for each line's points, which graphLine computes afresh from the game.
 */
#include "stats/graph_view.h"

#include <QPainter>
#include <QPolygon>

#include "model/game.h"

namespace orv {

GraphView::GraphView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GraphView::setGraph(const Game& g, GraphMode mode, int firstRound, int32_t scale)
{
    // Keeps a pointer, not a copy: the game must live as long as this view may repaint, and
    // changes to it show at the next repaint.
    game_ = &g;
    mode_ = mode;
    firstRound_ = firstRound;
    scale_ = scale;
    update();
}

QSize GraphView::sizeHint() const
{
    const int em = fontMetrics().height();
    return {em * 30, em * 17};
}

QSize GraphView::minimumSizeHint() const
{
    const int em = fontMetrics().height();
    return {em * 18, em * 10};
}

GraphRect GraphView::lineArea() const
{
    return {1, 1, width() - 1, height() - 2};
}

std::vector<GraphPoint> GraphView::line(int p) const
{
    if (!game_) return {};
    return graphLine(*game_, mode_, p, firstRound_, scale_, lineArea());
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!game_ || game_->state.roundNumber <= 1) return;

    const int w = width();
    const int h = height();
    painter.setPen(QPen(QColor(127, 127, 127), 2));
    for (int k = 1; k <= 4; ++k) {
        // A width of 500 puts the marks at 100, 200, 300 and 400, the inner fifths where
        // GraphDialog centres its round labels.
        const int x = w * k / 5;
        painter.drawLine(x, h - 1, x, h - 6);
        painter.drawLine(x, 0, x, 5);
    }
    for (int k = 1; k <= 2; ++k) {
        const int y = h * k / 3;
        painter.drawLine(0, y, 5, y);
        painter.drawLine(w - 1, y, w - 6, y);
    }

    // Turned on after the tick marks, so only the graph lines are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool captures = mode_ == GraphMode::Captures;
    // Captures belong to no single player, so one pass with p = 1 draws them.
    for (int p = 1; p <= (captures ? 1 : kPlayerSlots); ++p) {
        const std::vector<GraphPoint> points = line(p);
        // A single point makes no line, so such a player is skipped.
        if (points.size() < 2) continue;
        QPolygon polyline;
        for (const GraphPoint& pt : points) polyline << QPoint(pt.x, pt.y);
        const Rgb c = game_->playerRecords[p].colour;
        const QColor colour = captures ? QColor(Qt::white) : QColor(c.red, c.green, c.blue);
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(polyline);
    }
}

}  // namespace orv
