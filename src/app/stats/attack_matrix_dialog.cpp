/*
 * Fills a form of named widgets from the game once, in the constructor. The first pass sets up the
 * attackers' swatches and collects their names; the second walks all attacker and defender pairs
 * and uses those names for the cells. Widgets are found by object name, so the form must hold an
 * attacker swatch for each slot and a cell for each pair.
 */
#include "stats/attack_matrix_dialog.h"

#include "map/palette.h"
#include "model/game.h"
#include "settings/player_button.h"
#include "shell/dialog_placement.h"
#include "stats/attack_cell.h"
#include "stats/player_swatch.h"
#include "stats/statistics.h"
#include "ui_attack_matrix_dialog.h"

namespace orv {
namespace {

QColor qColour(const Rgb& c)
{
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

AttackMatrixDialog::AttackMatrixDialog(const Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AttackMatrixDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QColor armyNumbers = qColour(g.palette[ArmyNumbers]);
    // Slots count from 1, so index 0 stays unused.
    QString names[kPlayerSlots + 1];
    for (int r = 1; r <= kPlayerSlots; ++r) {
        auto* attacker = findChild<PlayerSwatch*>(QStringLiteral("attacker%1").arg(r));
        attacker->setPlayer(g, r);
        attacker->setVisible(hasStatisticsRow(g, r));
        names[r] = attacker->playerName();
    }
    for (int r = 1; r <= kPlayerSlots; ++r) {
        for (int c = 1; c <= kPlayerSlots; ++c) {
            AttackCell* box = cell(r, c);
            // Hidden cells are still filled below; visibility needs a statistics row for both
            // players.
            box->setVisible(hasStatisticsRow(g, r) && hasStatisticsRow(g, c));
            box->setAccessibleName(QStringLiteral("Attacks by %1 on %2").arg(names[r], names[c]));
            const auto count = attackMatrixCell(g, r, c);
            if (!count) {
                box->setBlank();  // a player against itself
                box->setAccessibleDescription(QStringLiteral("none"));
                continue;
            }
            const QColor fill = qColour(g.playerRecords[c].colour);
            box->setCount(*count, fill, readableTextColour(fill, armyNumbers));
            box->setAccessibleDescription(box->text());
        }
    }
    ui_->okButton->setFocus();
    keepPlaced(this, parent);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
AttackMatrixDialog::~AttackMatrixDialog() = default;

// The attacker comes first in the name: cell(2, 5) looks for "cell2_5". The result is null when
// the form has no such child.
AttackCell* AttackMatrixDialog::cell(int attacker, int defender) const
{
    return findChild<AttackCell*>(QStringLiteral("cell%1_%2").arg(attacker).arg(defender));
}

}  // namespace orv
