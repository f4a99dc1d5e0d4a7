#pragma once

#include <QDialog>

#include <memory>

#include "stats/graphs.h"

namespace Ui {
class GraphDialog;
}

class QLabel;
class QScrollBar;

namespace orv {

class GraphView;

// The two graphs of the Graphs menu. "Player Standings by Round" draws every
// player's armies or territories, "Territory Ownership Changes By Round" the
// captures; both show six rounds and scroll over the game. The caller
// recounts the players first.
class GraphDialog : public QDialog {
    Q_OBJECT

public:
    enum class Graph { PlayerStandings, TerritoryOwnership };

    GraphDialog(const Game& g, Graph graph, QWidget* parent = nullptr);
    ~GraphDialog() override;

    GraphMode mode() const { return mode_; }
    int firstRound() const { return firstRound_; }
    QScrollBar* scrollBar() const;
    GraphView* graphView() const;
    // 0 top, 1 middle, 2 bottom of the vertical axis; 0..5 of the rounds.
    QString verticalLabel(int i) const;
    QString roundLabel(int i) const;

private:
    void setMode(GraphMode mode);
    void scrollTo(int wanted);
    void writeVerticalLabels();
    void writeRoundLabels();
    void redraw();

    std::unique_ptr<Ui::GraphDialog> ui_;
    const Game& game_;
    GraphScales scales_;
    GraphWindow window_;
    GraphMode mode_;
    int firstRound_;
};

}  // namespace orv
