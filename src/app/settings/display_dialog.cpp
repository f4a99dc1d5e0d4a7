/*
 * Shows the game's display settings in a form and writes them back when OK is pressed.
 * showSettings and storeSettings are mirror images and must change together: each switch read in
 * one is written in the other, with the two "Off" fields inverted in both. The zoom goes through
 * one table of radio buttons, and the speed slider through speedPosition and stepInterval.
 */
#include "settings/display_dialog.h"

#include <algorithm>

#include "model/game.h"
#include "settings/dialog_fields.h"
#include "shell/dialog_placement.h"
#include "ui_display_dialog.h"

namespace orv {
namespace {

// Ties a percentage to its radio button through a pointer to member, so loading and storing share
// one list. A percentage without a row here opens as a custom zoom.
struct ZoomChoice {
    int percent;
    QRadioButton* Ui::DisplayDialog::*button;
};
constexpr ZoomChoice kZoomChoices[] = {
    {100, &Ui::DisplayDialog::zoom100}, {90, &Ui::DisplayDialog::zoom90},
    {75, &Ui::DisplayDialog::zoom75},   {66, &Ui::DisplayDialog::zoom66},
    {50, &Ui::DisplayDialog::zoom50},   {150, &Ui::DisplayDialog::zoom150},
    {200, &Ui::DisplayDialog::zoom200}, {400, &Ui::DisplayDialog::zoom400},
};

}  // namespace

DisplayDialog::DisplayDialog(Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DisplayDialog>()), game_(g)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The window flag only asks for no close box; this filter also stops close requests that come
    // another way, and Esc.
    ignoreEscapeAndClose(this);
    // Must come before nameControlsByCaption, which fills in only names that are still empty.
    ui_->customZoomEdit->setAccessibleName(QStringLiteral("Custom zoom"));
    ui_->customZoomEdit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    nameControlsByCaption(this);
    showSettings();
    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        // Stored before accept(), so the caller finds the new values in the game as soon as the
        // dialog returns.
        storeSettings();
        accept();
    });
    keepPlaced(this, parent);
}

DisplayDialog::~DisplayDialog() = default;

// 100 ms is position 10 and 1000 ms position 1. The division drops the remainder: 250 ms shows as
// position 9, which stepInterval turns into 200 ms.
int DisplayDialog::speedPosition(int stepIntervalMs)
{
    return 11 - stepIntervalMs / 100;
}

int DisplayDialog::stepInterval(int position)
{
    return (11 - position) * 100;
}

QRadioButton* DisplayDialog::zoomButton(int percent) const
{
    for (const ZoomChoice& c : kZoomChoices)
        if (c.percent == percent) return (*ui_).*c.button;
    return ui_->zoomCustom;
}

void DisplayDialog::showSettings()
{
    const DisplaySettings& d = game_.display;
    ui_->thickBordersCheck->setChecked(d.thickBorders == 1);
    ui_->continentValuesCheck->setChecked(d.showContinentValues == 1);
    ui_->eraseCheck->setChecked(d.eraseOnRefresh == 1);
    ui_->selectionWarningsCheck->setChecked(d.selectionWarningsOff == 0);
    ui_->pauseMinimizedCheck->setChecked(d.pauseWhenMinimized == 1);
    ui_->selectionCirclesCheck->setChecked(d.selectionCirclesOff == 0);
    // An interval outside 100..1000 (only from a file) opens at the nearer end.
    ui_->speedSlider->setValue(std::clamp(speedPosition(d.stepIntervalMs), 1, 10));
    // Filled in even when a preset matches, so switching to the custom button starts from the
    // current zoom.
    ui_->customZoomEdit->setText(QString::number(d.zoomPercent));
    zoomButton(d.zoomPercent)->setChecked(true);
}

void DisplayDialog::storeSettings()
{
    DisplaySettings& d = game_.display;
    // Stands if no button at all is checked.
    int zoom = 100;
    for (const ZoomChoice& c : kZoomChoices)
        if (((*ui_).*c.button)->isChecked()) zoom = c.percent;
    // The typed number counts only with the custom button checked: "5" or an empty field gives 20,
    // "5000" gives 1000.
    if (ui_->zoomCustom->isChecked()) zoom = clampedNumberIn(ui_->customZoomEdit->text(), 20, 1000);
    d.zoomPercent = zoom;
    d.stepIntervalMs = stepInterval(ui_->speedSlider->value());
    d.thickBorders = ui_->thickBordersCheck->isChecked() ? 1 : 0;
    d.showContinentValues = ui_->continentValuesCheck->isChecked() ? 1 : 0;
    d.eraseOnRefresh = ui_->eraseCheck->isChecked() ? 1 : 0;
    d.selectionWarningsOff = ui_->selectionWarningsCheck->isChecked() ? 0 : 1;
    d.pauseWhenMinimized = ui_->pauseMinimizedCheck->isChecked() ? 1 : 0;
    d.selectionCirclesOff = ui_->selectionCirclesCheck->isChecked() ? 0 : 1;
}

}  // namespace orv
