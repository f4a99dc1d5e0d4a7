#pragma once

#include <QWidget>

#include "stats/graphs.h"

namespace orv {

// The owner-drawn graph: a black field with grey ticks and one line two
// pixels wide per player (or one white line of captures) over the six rounds
// from firstRound. Nothing is drawn before the second round.
class GraphView : public QWidget {
    Q_OBJECT

public:
    explicit GraphView(QWidget* parent = nullptr);

    void setGraph(const Game& g, GraphMode mode, int firstRound, int32_t scale);

    // The area the lines are drawn in, and each line's points, as painted.
    GraphRect lineArea() const;
    std::vector<GraphPoint> line(int p) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Game* game_ = nullptr;
    GraphMode mode_ = GraphMode::Armies;
    int firstRound_ = 1;
    int32_t scale_ = 3;
};

}  // namespace orv
