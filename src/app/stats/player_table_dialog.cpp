/*
 * Builds one table dialog that serves three different statistics, chosen by the Table value.
 * textsOf supplies the caption and headings, figuresOf the three figures of a player, and fillRow
 * joins them in the widgets of one slot. The form has widgets for every slot, found by their
 * object names, and rows without statistics are hidden, not removed. The figures are read once in
 * the constructor, so any recount has to happen before the dialog is made.
 */
#include "stats/player_table_dialog.h"

#include <QLineEdit>

#include <array>

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "stats/player_swatch.h"
#include "stats/statistics.h"
#include "ui_player_table_dialog.h"

namespace orv {
namespace {

struct TableTexts {
    const char* caption;
    std::array<const char*, 3> headings;
};

// The headings stand in column order and must match figuresOf: for WonLoss, column 1 is "Loss"
// here and exchangesLost there.
TableTexts textsOf(PlayerTableDialog::Table table)
{
    switch (table) {
        case PlayerTableDialog::Table::EstimatedNewArmies:
            return {"Estimated New Armies",
                    {"From Territory Ownership", "From Continent Ownership", "Total"}};
        case PlayerTableDialog::Table::PlayerStatistics:
            return {"Player Statistics", {"Armies", "States", "Density"}};
        case PlayerTableDialog::Table::WonLoss:
            return {"Won/Loss Statistics", {"Won", "Loss", "Success Rate"}};
    }
    // Each Table value returns above, so only a value outside the enum gets here; it yields empty
    // texts, not null pointers.
    return {"", {"", "", ""}};
}

// fillRow calls this only for a slot with a statistics row; p indexes the player records directly
// and is not checked here.
std::array<QString, 3> figuresOf(const Game& g, PlayerTableDialog::Table table, int p)
{
    switch (table) {
        case PlayerTableDialog::Table::EstimatedNewArmies: {
            const EstimatedNewArmies e = estimatedNewArmies(g, p);
            return {QString::number(e.fromTerritories), QString::number(e.fromContinents),
                    QString::number(e.total)};
        }
        case PlayerTableDialog::Table::PlayerStatistics: {
            const PlayerStanding s = playerStanding(g, p);
            return {QString::number(s.armies), QString::number(s.territories),
                    QString::fromStdString(s.density)};
        }
        case PlayerTableDialog::Table::WonLoss: {
            const Player& player = g.playerRecords[p];
            // The rate is a whole number, and %% prints a single percent sign, so 40 is shown as
            // "40 %".
            return {QString::number(player.exchangesWon), QString::number(player.exchangesLost),
                    QString::asprintf("%d %%", successRate(player))};
        }
    }
    return {};
}

}  // namespace

PlayerTableDialog::PlayerTableDialog(const Game& g, Table table, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PlayerTableDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const TableTexts texts = textsOf(table);
    setWindowTitle(QString::fromLatin1(texts.caption));
    QLabel* headings[3] = {ui_->firstHeading, ui_->secondHeading, ui_->thirdHeading};
    // Wide enough for the longest figure at any font size; the headings of
    // the new-army table wrap onto two lines instead.
    const QFontMetrics metrics(font());
    const int fieldWidth = metrics.horizontalAdvance(QStringLiteral("00000.0")) + 16;
    for (int c = 0; c < 3; ++c) {
        headings[c]->setText(QString::fromLatin1(texts.headings[c]));
        // A wrapped heading cannot break inside a word, so the column is kept at least as wide as
        // "Ownership" plus 8 pixels.
        headings[c]->setMinimumWidth(
            std::max(fieldWidth, metrics.horizontalAdvance(QStringLiteral("Ownership")) + 8));
        for (int p = 1; p <= kPlayerSlots; ++p) field(p, c)->setMinimumWidth(fieldWidth);
    }
    for (int p = 1; p <= kPlayerSlots; ++p) fillRow(g, table, p);
    const bool minimumShown = table == Table::EstimatedNewArmies;
    ui_->minimumLabel->setVisible(minimumShown);
    ui_->minimumField->setVisible(minimumShown);
    ui_->minimumField->setText(QString::number(g.settings.rules.minNewArmies));
    ui_->minimumField->setMaximumWidth(fieldWidth);
    ui_->okButton->setFocus();
    keepPlaced(this, parent);
}

PlayerTableDialog::~PlayerTableDialog() = default;

// The object name is the column's prefix followed by the slot: column 1 of slot 3 is "second3".
// The column must be 0 to 2, and since callers use the result unchecked, renaming a field in the
// form breaks the table.
QLineEdit* PlayerTableDialog::field(int p, int column) const
{
    static const char* const prefixes[3] = {"first", "second", "third"};
    return findChild<QLineEdit*>(QString::fromLatin1(prefixes[column]) + QString::number(p));
}

PlayerSwatch* PlayerTableDialog::swatch(int p) const
{
    return findChild<PlayerSwatch*>(QStringLiteral("swatch") + QString::number(p));
}

void PlayerTableDialog::fillRow(const Game& g, Table table, int p)
{
    PlayerSwatch* s = swatch(p);
    // Must come before the loop below, whose accessible names take the player's name from the
    // swatch, giving for example "Armies, " and the name.
    s->setPlayer(g, p);
    const bool shown = hasStatisticsRow(g, p);
    s->setVisible(shown);
    const TableTexts texts = textsOf(table);
    // A slot without a row gets three empty strings, so figuresOf is never asked about it and its
    // hidden fields hold no stale figures.
    const std::array<QString, 3> figures = shown ? figuresOf(g, table, p) : std::array<QString, 3>{};
    for (int c = 0; c < 3; ++c) {
        QLineEdit* f = field(p, c);
        f->setVisible(shown);
        f->setText(figures[c]);
        f->setAccessibleName(
            QStringLiteral("%1, %2").arg(QString::fromLatin1(texts.headings[c]), s->playerName()));
    }
}

}  // namespace orv
