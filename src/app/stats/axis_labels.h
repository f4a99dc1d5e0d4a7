#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

namespace orv {

// A row or column of labels, each centred on a fraction of the widget's
// length, so they line up with the ticks of a graph of the same length
// beside them. A label that would stick out at an end is pushed inside.
class AxisLabels : public QWidget {
    Q_OBJECT

public:
    explicit AxisLabels(QWidget* parent = nullptr);

    // Makes one label per position: fractions 0..1 from the left
    // (horizontal) or from the top (vertical).
    void setPositions(Qt::Orientation orientation, const QList<double>& positions);

    QLabel* label(int i) const { return labels_.value(i); }
    int count() const { return static_cast<int>(labels_.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    Qt::Orientation orientation_ = Qt::Horizontal;
    QList<double> positions_;
    QList<QLabel*> labels_;
};

}  // namespace orv
