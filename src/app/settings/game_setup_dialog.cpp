/*
 * Loads the rule and start settings into a form and writes them back on OK; Cancel leaves the game
 * untouched. Combo boxes work by position: the stored value is the item's index, or the index plus
 * one for the two starting-army limits, so the order of items in the form is part of the data's
 * meaning. select and chosen work as a pair that carries a value the form cannot show through an
 * OK unchanged.
 */
#include "settings/game_setup_dialog.h"

#include <algorithm>

#include "model/game.h"
#include "settings/dialog_fields.h"
#include "shell/dialog_placement.h"
#include "ui_game_setup_dialog.h"

namespace orv {
namespace {

// A rebellion setting is three decimal digits; the dialog's one choice
// switches on the middle-strength set.
constexpr int32_t kRebellionsOn = 121;

// An index with no matching item clears the selection, and that empty selection is what tells
// chosen to keep the old value.
void select(QComboBox* box, int32_t index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The chosen entry; an unknown stored value that nothing replaced stays.
int32_t chosen(const QComboBox* box, int32_t old)
{
    return box->currentIndex() >= 0 ? box->currentIndex() : old;
}

}  // namespace

GameSetupDialog::GameSetupDialog(Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GameSetupDialog>()), game_(g)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    nameControlsByCaption(this);
    // Room for six digits in the dialog's font, plus some for the frame.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
    for (QLineEdit* edit : {ui_->minNewArmiesEdit, ui_->maxNewArmiesEdit, ui_->territoriesPerArmyEdit})
        edit->setFixedWidth(numberWidth);
    showSettings();
    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        storeSettings();
        accept();
    });
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    keepPlaced(this, parent);
}

GameSetupDialog::~GameSetupDialog() = default;

void GameSetupDialog::showSettings()
{
    const RuleSettingsBlock& r = game_.settings.rules;
    const StartSettingsBlock& s = game_.settings.start;
    select(ui_->territorySelectionBox, s.territorySelection);
    // Armies count from 1 and items from 0: a stored 5 selects item 4, and a stored 0 selects
    // nothing.
    select(ui_->maxStartingArmiesBox, s.maxStartingArmies - 1);
    select(ui_->minStartingArmiesBox, s.minStartingArmies - 1);
    select(ui_->attackScoringBox, r.attackScoring);
    select(ui_->freeMoveBox, r.freeMoveMode);
    select(ui_->blockadesBox, r.blockadeMode);
    select(ui_->bonusArmiesBox, r.bonusArmiesMode);
    ui_->minNewArmiesEdit->setText(QString::number(r.minNewArmies));
    ui_->maxNewArmiesEdit->setText(QString::number(r.maxNewArmies));
    ui_->territoriesPerArmyEdit->setText(QString::number(r.territoriesPerArmy));
    // The box asks the opposite of the stored flag, so it is inverted here and again when storing.
    ui_->settingsChangeableCheck->setChecked(s.settingsLocked == 0);
    // 2 is hiding switched on but suspended for the moment: shown unchecked.
    ui_->hideNonAdjacentCheck->setChecked(r.hideNonAdjacent == 1);
    ui_->newContinentPenaltyCheck->setChecked(r.newContinentPenalty != 0);
    ui_->randomPlaguesCheck->setChecked(r.randomPlagues != 0);
    ui_->randomRebellionsCheck->setChecked(r.randomRebellions != 0);
    ui_->selectStartingPlayerCheck->setChecked(s.selectStartingPlayer != 0);
}

void GameSetupDialog::storeSettings()
{
    RuleSettingsBlock& r = game_.settings.rules;
    StartSettingsBlock& s = game_.settings.start;
    // In this order: each limit is checked against the value stored just before.
    s.territorySelection = chosen(ui_->territorySelectionBox, s.territorySelection);
    // The fallback is shifted down as well, so that the + 1 restores it: an unlisted 50 passes
    // through as 49 and comes back as 50.
    s.maxStartingArmies = chosen(ui_->maxStartingArmiesBox, s.maxStartingArmies - 1) + 1;
    s.minStartingArmies = chosen(ui_->minStartingArmiesBox, s.minStartingArmies - 1) + 1;
    // A minimum above the maximum drops to 1, not to the maximum: 8 with a maximum of 5 becomes 1.
    if (s.minStartingArmies > s.maxStartingArmies) s.minStartingArmies = 1;
    r.attackScoring = chosen(ui_->attackScoringBox, r.attackScoring);
    r.freeMoveMode = chosen(ui_->freeMoveBox, r.freeMoveMode);
    r.blockadeMode = chosen(ui_->blockadesBox, r.blockadeMode);
    r.bonusArmiesMode = chosen(ui_->bonusArmiesBox, r.bonusArmiesMode);
    r.minNewArmies = clampedNumberIn(ui_->minNewArmiesEdit->text(), 0, 100);
    // The minimum just stored is the lower limit here: with 10 stored, a typed 3 becomes 10. As
    // that minimum is at most 100, the limits handed to the clamp stay in order.
    r.maxNewArmies = clampedNumberIn(ui_->maxNewArmiesEdit->text(), r.minNewArmies, 9999);
    // An empty or unreadable field reads as 0 and is raised to 1.
    r.territoriesPerArmy = clampedNumberIn(ui_->territoriesPerArmyEdit->text(), 1, 100);
    s.settingsLocked = ui_->settingsChangeableCheck->isChecked() ? 0 : 1;
    // A suspended 2 was shown unchecked, so an unchecked box must leave it alone or pressing OK
    // would end the suspension for good. Checking the box turns it into 1.
    if (ui_->hideNonAdjacentCheck->isChecked())
        r.hideNonAdjacent = 1;
    else if (r.hideNonAdjacent != 2)
        r.hideNonAdjacent = 0;
    r.newContinentPenalty = ui_->newContinentPenaltyCheck->isChecked() ? 1 : 0;
    r.randomPlagues = ui_->randomPlaguesCheck->isChecked() ? 1 : 0;
    // Any non-zero setting was shown as checked, and a checked box is stored as kRebellionsOn
    // whatever digits were there before.
    r.randomRebellions = ui_->randomRebellionsCheck->isChecked() ? kRebellionsOn : 0;
    s.selectStartingPlayer = ui_->selectStartingPlayerCheck->isChecked() ? 1 : 0;
}

}  // namespace orv
