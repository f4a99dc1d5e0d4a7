/*
 * Asks who begins, with one button per player slot and one for a random choice, and returns when
 * the modal dialog closes. The click handlers share the local variable chosen, which stays 0
 * unless an active player's button is clicked, so closing the dialog gives the same answer as the
 * random button.
 */
#include "shell/starting_player_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>

#include "settings/map_selection.h"
#include "shell/player_button.h"

namespace orv {

int runStartingPlayerDialog(const Game& g, QWidget* mainWindow)
{
    QDialog dialog(mainWindow);
    dialog.setWindowTitle(QStringLiteral("Select the Starting Player"));
    auto* grid = new QGridLayout(&dialog);
    int chosen = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        auto* button = new PlayerButton(&dialog);
        button->setMinimumSize(140, 26);
        // Slots without an active player keep an unassigned button, and clicking it leaves the
        // dialog open.
        if (g.playerRecords[p].status == StatusActive) button->setPlayer(&g, p);
        // Fills columns of four from the top: slot 5 goes to row 0, column 1.
        grid->addWidget(button, (p - 1) % 4, (p - 1) / 4);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&, p] {
            if (g.playerRecords[p].status != StatusActive) return;
            chosen = p;
            dialog.accept();
        });
    }
    auto* random = new QPushButton(QStringLiteral("Select a Random Player"), &dialog);
    grid->addWidget(random, 4, 0, 1, 2);
    QObject::connect(random, &QPushButton::clicked, &dialog, &QDialog::accept);
    centreOver(dialog, mainWindow);
    dialog.exec();
    return chosen;
}

}  // namespace orv
