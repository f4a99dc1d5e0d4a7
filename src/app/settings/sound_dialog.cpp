#include "settings/sound_dialog.h"

#include <utility>

#include "model/display_settings.h"
#include "settings/dialog_fields.h"
#include "shell/dialog_placement.h"
#include "ui_sound_dialog.h"

namespace orv {

SoundDialog::SoundDialog(SoundSettings& sounds, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::SoundDialog>()), sounds_(sounds)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    ignoreEscapeAndClose(this);
    nameControlsByCaption(this);
    transfer(false);
    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        transfer(true);
        accept();
    });
    keepPlaced(this, parent);
}

SoundDialog::~SoundDialog() = default;

// Opening shows every switch (checked when 1); OK stores every check box.
void SoundDialog::transfer(bool store)
{
    const std::pair<QCheckBox*, int32_t SoundSettings::*> switches[] = {
        {ui_->soundEnabledCheck, &SoundSettings::soundEnabled},
        {ui_->humanBattleWonCheck, &SoundSettings::soundHumanBattleWon},
        {ui_->humanBattleLostCheck, &SoundSettings::soundHumanBattleLost},
        {ui_->computerBattleWonCheck, &SoundSettings::soundComputerBattleWon},
        {ui_->computerBattleLostCheck, &SoundSettings::soundComputerBattleLost},
        {ui_->captureTerritoryCheck, &SoundSettings::soundCaptureTerritory},
        {ui_->captureContinentCheck, &SoundSettings::soundCaptureContinent},
        {ui_->humanGameWonCheck, &SoundSettings::soundHumanGameWon},
        {ui_->computerGameWonCheck, &SoundSettings::soundComputerGameWon},
        {ui_->errorBeepCheck, &SoundSettings::soundErrorBeep},
        {ui_->welcomeCheck, &SoundSettings::soundWelcome},
        {ui_->farewellCheck, &SoundSettings::soundFarewell},
        {ui_->blockadeWarningCheck, &SoundSettings::soundBlockadeWarning},
        {ui_->rebellionWarningCheck, &SoundSettings::soundRebellionWarning},
        {ui_->playerEliminatedCheck, &SoundSettings::soundPlayerEliminated},
        {ui_->plagueWarningCheck, &SoundSettings::soundPlagueWarning},
        {ui_->newRoundCheck, &SoundSettings::soundNewRound},
    };
    for (auto [box, field] : switches) {
        if (store)
            sounds_.*field = box->isChecked() ? 1 : 0;
        else
            box->setChecked(sounds_.*field == 1);
    }
}

}  // namespace orv
