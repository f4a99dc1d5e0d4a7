/*
 * Offers a button for each active player and remembers the slot that was clicked. The game is read
 * once, in the constructor, and the buttons are kept by slot number with a null at index 0.
 * chosen_ is set just before accept(), so closing in another way leaves it 0.
 */
#include "settings/starting_player_dialog.h"

#include "model/game.h"
#include "settings/player_button.h"
#include "shell/dialog_placement.h"
#include "ui_starting_player_dialog.h"

namespace orv {

StartingPlayerDialog::StartingPlayerDialog(const Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::StartingPlayerDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buttons_ = {nullptr,
                ui_->player1Button,
                ui_->player2Button,
                ui_->player3Button,
                ui_->player4Button,
                ui_->player5Button,
                ui_->player6Button,
                ui_->player7Button,
                ui_->player8Button};
    for (int p = 1; p <= kPlayerSlots; ++p) {
        PlayerButton* button = buttons_[p];
        const bool inGame = g.playerRecords[p].status == StatusActive;
        // Players not in the game leave their place empty, so every player
        // keeps the same spot in the grid.
        QSizePolicy keepPlace = button->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        button->setSizePolicy(keepPlace);
        button->setPlayer(g, p);
        button->setVisible(inGame);
        if (inGame) {
            // Connected for active players only, so chosen_ cannot name a slot that is out of the
            // game.
            connect(button, &QAbstractButton::clicked, this, [this, p] {
                chosen_ = p;
                accept();
            });
        }
    }
    keepPlaced(this, parent);
}

StartingPlayerDialog::~StartingPlayerDialog() = default;

// Returns null outside 1..8. Within the range the button may be a hidden one, so a non-null result
// does not mean the player can be chosen.
PlayerButton* StartingPlayerDialog::buttonOf(int p) const
{
    return (p >= 1 && p <= kPlayerSlots) ? buttons_[p] : nullptr;
}

}  // namespace orv
