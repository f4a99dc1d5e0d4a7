#pragma once

#include <QDialog>
#include <memory>

#include "model/game.h"

namespace Ui {
class GameSummaryDialog;
}

namespace orv {

// Shown once when a game is won: the winner and the round, the final
// standings, and the way on to the statistics, the graphs, saving the
// game's replay or a new game.
// It leaves the game alone: the won game waits for Exit as always.
class GameSummaryDialog : public QDialog {
    Q_OBJECT

public:
    GameSummaryDialog(const Game& game, QWidget* parent);
    ~GameSummaryDialog() override;

    QString winnerText() const;
    int standingsRows() const;

signals:
    void statisticsRequested();
    void graphsRequested();
    void saveReplayRequested();
    void newGameRequested();

private:
    std::unique_ptr<Ui::GameSummaryDialog> ui_;
};

}  // namespace orv
