#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class StartingPlayerDialog;
}

namespace orv {

struct Game;
class PlayerButton;

// "Select the Starting Player": one button per player in the game (players
// 1 to 4 on the left, 5 to 8 on the right) and "Select a Random Player".
// Clicking a player's button closes the dialog with that player chosen; the
// random button, Esc and the close box choose no one, so the game start
// keeps the player it drew.
class StartingPlayerDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartingPlayerDialog(const Game& g, QWidget* parent = nullptr);
    ~StartingPlayerDialog() override;

    // The chosen slot 1..8, or 0 when none was chosen.
    int chosenPlayer() const { return chosen_; }

    PlayerButton* buttonOf(int p) const;

private:
    std::unique_ptr<Ui::StartingPlayerDialog> ui_;
    std::array<PlayerButton*, 9> buttons_{};
    int chosen_ = 0;
};

}  // namespace orv
