/*
 * Connects a graph view, its two axes, a scroll bar and two mode buttons to one game. Scales and
 * scroll window are computed once at construction; after that mode_ and firstRound_ are the state
 * that changes. A mode change rewrites the vertical labels and a scroll rewrites the round labels,
 * and both end in redraw. The game is held by reference and must outlive the dialog.
 */
#include "stats/graph_dialog.h"

#include <QScrollBar>

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "stats/graph_view.h"
#include "stats/player_swatch.h"
#include "ui_graph_dialog.h"

namespace orv {

// Members are initialised in the order the class declares them, so window_ has to stay declared
// before firstRound_, which reads it.
GraphDialog::GraphDialog(const Game& g, Graph graph, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::GraphDialog>()),
      game_(g),
      scales_(graphScales(g)),
      window_(openGraphWindow(g)),
      mode_(graph == Graph::PlayerStandings ? GraphMode::Armies : GraphMode::Captures),
      firstRound_(window_.firstRound)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const bool standings = graph == Graph::PlayerStandings;
    setWindowTitle(standings ? QStringLiteral("Player Standings by Round")
                             : QStringLiteral("Territory Ownership Changes By Round"));
    ui_->armiesButton->setVisible(standings);
    ui_->territoriesButton->setVisible(standings);
    ui_->legend->setVisible(standings);
    // The labels stand at the top, one third and two thirds down, level with the tick marks
    // GraphView draws; the bottom has none.
    ui_->verticalAxis->setPositions(Qt::Vertical, {0.0, 1.0 / 3, 2.0 / 3});
    ui_->horizontalAxis->setPositions(Qt::Horizontal, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0});
    for (int i = 0; i < 3; ++i)
        ui_->verticalAxis->label(i)->setAccessibleName(QStringLiteral("Scale mark %1").arg(i + 1));
    for (int i = 0; i < 6; ++i)
        ui_->horizontalAxis->label(i)->setAccessibleName(QStringLiteral("Round mark %1").arg(i + 1));

    ui_->roundField->setText(QString::number(g.state.roundNumber));
    ui_->roundField->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    QScrollBar* bar = ui_->roundScroll;
    bar->setRange(1, window_.scrollMaximum);
    bar->setSingleStep(1);
    bar->setPageStep(6);
    // Set before the signal is connected, so that scrollTo does not run while the dialog is still
    // being built.
    bar->setValue(firstRound_);
    bar->setEnabled(window_.scrollEnabled);
    connect(bar, &QScrollBar::valueChanged, this, &GraphDialog::scrollTo);
    // Toggled, not clicked: the arrow keys move between the two buttons too.
    connect(ui_->armiesButton, &QRadioButton::toggled, this, [this](bool on) {
        // Switching buttons emits toggled for both of them; ignoring the one going off avoids a
        // second redraw.
        if (on) setMode(GraphMode::Armies);
    });
    connect(ui_->territoriesButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setMode(GraphMode::Territories);
    });

    for (int p = 1; p <= kPlayerSlots; ++p) {
        auto* swatch = findChild<PlayerSwatch*>(QStringLiteral("legend%1").arg(p));
        swatch->setPlayer(g, p);
        // Read after setPlayer, because the swatch itself reports whether the slot holds a player
        // to list.
        swatch->setVisible(swatch->player() != 0);
    }
    writeVerticalLabels();
    writeRoundLabels();
    redraw();
    ui_->exitButton->setFocus();
    keepPlaced(this, parent);
}

GraphDialog::~GraphDialog() = default;

QScrollBar* GraphDialog::scrollBar() const
{
    return ui_->roundScroll;
}

GraphView* GraphDialog::graphView() const
{
    return ui_->graph;
}

QString GraphDialog::verticalLabel(int i) const
{
    return ui_->verticalAxis->label(i)->text();
}

QString GraphDialog::roundLabel(int i) const
{
    return ui_->horizontalAxis->label(i)->text();
}

void GraphDialog::setMode(GraphMode mode)
{
    mode_ = mode;
    writeVerticalLabels();
    redraw();
}

void GraphDialog::scrollTo(int wanted)
{
    const int first = clampFirstRound(window_, wanted);
    if (first == firstRound_) return;
    // Stored before setValue, which can emit valueChanged and call this method again; the nested
    // call then finds the round unchanged and returns.
    firstRound_ = first;
    ui_->roundScroll->setValue(first);
    writeRoundLabels();
    redraw();
}

void GraphDialog::writeVerticalLabels()
{
    // Before round 2 the labels stay empty, matching the view, which then draws just its
    // background.
    if (game_.state.roundNumber < 2) return;
    // Integer division rounds down, and multiplying first loses less: a scale of 50 gives 50, 33
    // and 16, where 50 / 3 * 2 would give 32.
    const int32_t m = scales_.of(mode_);
    ui_->verticalAxis->label(0)->setText(QString::number(m));
    ui_->verticalAxis->label(1)->setText(QString::number(m * 2 / 3));
    ui_->verticalAxis->label(2)->setText(QString::number(m / 3));
}

void GraphDialog::writeRoundLabels()
{
    for (int i = 0; i < 6; ++i) {
        const int r = horizontalLabelRound(game_, firstRound_, i);
        ui_->horizontalAxis->label(i)->setText(r ? QString::number(r) : QString());
    }
}

void GraphDialog::redraw()
{
    // Uses the same scale as the vertical labels, so the lines and the figures beside them agree.
    ui_->graph->setGraph(game_, mode_, firstRound_, scales_.of(mode_));
}

}  // namespace orv
