/*
 * Keeps a list of child labels in step with a list of fractions and positions them by hand,
 * without a layout. setPositions rebuilds both lists together, and place() relies on them having
 * the same length. Placement runs again after a resize, a font change or a change in a label's
 * size. Callers write the texts through label().
 */
#include "stats/axis_labels.h"

#include <QEvent>

#include <algorithm>

namespace orv {

AxisLabels::AxisLabels(QWidget* parent) : QWidget(parent) {}

void AxisLabels::setPositions(Qt::Orientation orientation, const QList<double>& positions)
{
    // The old labels are destroyed here, so pointers obtained from label() before this call must
    // not be used afterwards.
    qDeleteAll(labels_);
    labels_.clear();
    orientation_ = orientation;
    positions_ = positions;
    for (int i = 0; i < positions_.size(); ++i) {
        auto* l = new QLabel(this);
        l->setAlignment(orientation_ == Qt::Horizontal ? Qt::AlignCenter
                                                       : (Qt::AlignRight | Qt::AlignVCenter));
        labels_ << l;
    }
    if (orientation_ == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    updateGeometry();
    place();
}

QSize AxisLabels::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for four digits whatever the labels hold now, so the graph does
    // not move when they change.
    const int digits = metrics.horizontalAdvance(QStringLiteral("0000")) + 6;
    if (orientation_ == Qt::Horizontal)
        return {digits * static_cast<int>(labels_.size()), metrics.height() + 4};
    return {digits, metrics.height() * static_cast<int>(labels_.size())};
}

QSize AxisLabels::minimumSizeHint() const
{
    return sizeHint();
}

bool AxisLabels::event(QEvent* e)
{
    // With no layout installed, a label whose size hint changes makes Qt post a LayoutRequest to
    // this widget; without handling it, a longer text would keep its old rectangle.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(e);
}

void AxisLabels::resizeEvent(QResizeEvent*)
{
    place();
}

void AxisLabels::place()
{
    const int length = orientation_ == Qt::Horizontal ? width() : height();
    for (int i = 0; i < labels_.size(); ++i) {
        QLabel* l = labels_[i];
        const QSize hint =
            l->sizeHint().expandedTo(QSize(fontMetrics().horizontalAdvance(QStringLiteral("0000")), 0));
        // In a row 300 wide, position 1.0 gives centre 299; a label 30 wide would start at 284 and
        // is clamped to 270. The inner max keeps clamp's upper bound from going below 0 when the
        // widget is smaller than the label.
        const int centre = static_cast<int>(positions_[i] * (length - 1));
        if (orientation_ == Qt::Horizontal) {
            const int x = std::clamp(centre - hint.width() / 2, 0, std::max(0, width() - hint.width()));
            l->setGeometry(x, 0, hint.width(), height());
        } else {
            const int y = std::clamp(centre - hint.height() / 2, 0, std::max(0, height() - hint.height()));
            l->setGeometry(0, y, width(), hint.height());
        }
    }
}

}  // namespace orv
