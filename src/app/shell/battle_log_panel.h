#pragma once

#include <QWidget>
#include <memory>

#include "model/game.h"
#include "port/game_log.h"

namespace Ui {
class BattleLogPanel;
}

namespace orv {

// The battle log: every attack of the game as it happens, with what was
// drawn, and every capture, elimination, bonus, blockade, rebellion and
// plague; it can be copied or saved as text. It keeps its lines while hidden.
class BattleLogPanel : public QWidget {
    Q_OBJECT

public:
    BattleLogPanel(const Game& game, QWidget* parent = nullptr);
    ~BattleLogPanel() override;

    void add(const GameLogEntry& entry);
    void clear();
    QString text() const;
    void copyToClipboard() const;

signals:
    void saveRequested();

private:
    std::unique_ptr<Ui::BattleLogPanel> ui_;
    const Game& game_;
};

}  // namespace orv
