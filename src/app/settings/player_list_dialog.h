#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "model/limits.h"

class QLineEdit;
class QPushButton;

namespace Ui {
class PlayerListDialog;
}

namespace orv {

struct Game;
class PlayerButton;

// The list of the eight players: name (on the player's colour), type, team
// and an Edit button each, and the two player-list settings. Every button
// (OK, a name, an Edit) first stores the teams and the two check boxes,
// then closes and tells which one closed it.
class PlayerListDialog : public QDialog {
    Q_OBJECT

public:
    enum class Closed { Ok, Edit, Colour };

    PlayerListDialog(Game& g, QWidget* parent = nullptr);
    ~PlayerListDialog() override;

    Closed closedBy() const { return closedBy_; }
    int player() const { return player_; }  // of Edit or Colour

    // What the type column shows for player p.
    static QString typeText(const Game& g, int p);

private:
    void showPlayers();
    void storeAndClose(Closed how, int p);

    std::unique_ptr<Ui::PlayerListDialog> ui_;
    Game& game_;
    std::array<PlayerButton*, kPlayerSlots + 1> names_{};
    std::array<QLineEdit*, kPlayerSlots + 1> types_{};
    std::array<QLineEdit*, kPlayerSlots + 1> teams_{};
    std::array<QPushButton*, kPlayerSlots + 1> edits_{};
    int teamPlayAtOpening_ = 0;
    int randomOrderAtOpening_ = 0;
    Closed closedBy_ = Closed::Ok;
    int player_ = 0;
};

}  // namespace orv
