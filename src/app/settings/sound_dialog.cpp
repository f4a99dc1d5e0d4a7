/*
 * Shows the sound switches as check boxes and writes them back on OK. Showing and storing both
 * walk the table from switchesOf, so a switch is added there and both directions follow. The boxes
 * are not tied to the settings while the dialog is open; nothing changes until OK.
 */
#include "settings/sound_dialog.h"

#include <array>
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
    // Hiding the close button does not by itself stop Esc or a close request from the window
    // manager, hence this separate call.
    ignoreEscapeAndClose(this);
    nameControlsByCaption(this);
    showSwitches();
    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        storeSwitches();
        accept();
    });
    keepPlaced(this, parent);
}

SoundDialog::~SoundDialog() = default;

namespace {

using Switches = std::array<std::pair<QCheckBox*, int32_t SoundSettings::*>, 17>;

// Pairs each box with a pointer to member, so the table needs the form but no settings object. The
// array size must match the rows: too many do not compile, too few leave null pairs that the loops
// would dereference.
Switches switchesOf(const Ui::SoundDialog& ui)
{
    return {{
        {ui.soundEnabledCheck, &SoundSettings::soundEnabled},
        {ui.humanBattleWonCheck, &SoundSettings::soundHumanBattleWon},
        {ui.humanBattleLostCheck, &SoundSettings::soundHumanBattleLost},
        {ui.computerBattleWonCheck, &SoundSettings::soundComputerBattleWon},
        {ui.computerBattleLostCheck, &SoundSettings::soundComputerBattleLost},
        {ui.captureTerritoryCheck, &SoundSettings::soundCaptureTerritory},
        {ui.captureContinentCheck, &SoundSettings::soundCaptureContinent},
        {ui.humanGameWonCheck, &SoundSettings::soundHumanGameWon},
        {ui.computerGameWonCheck, &SoundSettings::soundComputerGameWon},
        {ui.errorBeepCheck, &SoundSettings::soundErrorBeep},
        {ui.welcomeCheck, &SoundSettings::soundWelcome},
        {ui.farewellCheck, &SoundSettings::soundFarewell},
        {ui.blockadeWarningCheck, &SoundSettings::soundBlockadeWarning},
        {ui.rebellionWarningCheck, &SoundSettings::soundRebellionWarning},
        {ui.playerEliminatedCheck, &SoundSettings::soundPlayerEliminated},
        {ui.plagueWarningCheck, &SoundSettings::soundPlagueWarning},
        {ui.newRoundCheck, &SoundSettings::soundNewRound},
    }};
}

}  // namespace

void SoundDialog::showSwitches()
{
    // Just the value 1 shows as checked; any other value shows as unchecked and is written back as
    // 0 on OK.
    for (auto [box, field] : switchesOf(*ui_)) box->setChecked(sounds_.*field == 1);
}

// The master switch is stored like the rest, so turning it off leaves the choices for the single
// events as they are.
void SoundDialog::storeSwitches()
{
    for (auto [box, field] : switchesOf(*ui_)) sounds_.*field = box->isChecked() ? 1 : 0;
}

}  // namespace orv
