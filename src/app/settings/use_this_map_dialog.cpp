/*
 * Fills the labels once from the loaded map and turns the way the dialog was closed into an
 * answer. The buttons end it with different result codes, so the answer is derived from QDialog's
 * result and needs no field of its own.
 */
#include "settings/use_this_map_dialog.h"

#include "model/game.h"
#include "model/text_field.h"
#include "settings/game_text.h"
#include "shell/dialog_placement.h"
#include "ui_use_this_map_dialog.h"

namespace orv {

UseThisMapDialog::UseThisMapDialog(const Game& g, int imageWidth, int imageHeight, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::UseThisMapDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QFont nameFont = ui_->mapNameLabel->font();
    nameFont.setBold(true);
    // A quarter larger than the form's font: 10 points become 12.5, hence the fractional size.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    ui_->mapNameLabel->setFont(nameFont);
    ui_->mapNameLabel->setText(fromGameText(textOf(g.map.mapTitle)));

    ui_->territoriesValue->setText(QString::number(g.territoryCount));
    ui_->continentsValue->setText(QString::number(g.continentCount));
    ui_->sizeValue->setText(QString::asprintf("%i x %i pixels", imageWidth, imageHeight));
    // Set as plain text, so markup in a map's description is shown literally.
    ui_->descriptionView->setPlainText(fromGameText(textOf(g.map.mapDescription)));

    connect(ui_->yesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->noButton, &QPushButton::clicked, this, [this] { done(No); });
    ui_->yesButton->setFocus();
    keepPlaced(this, parent, Placement::BottomRightOfWindow);
}

UseThisMapDialog::~UseThisMapDialog() = default;

// Until the dialog is closed the result is 0, the same as Rejected, and this returns Cancelled.
UseThisMapDialog::Answer UseThisMapDialog::answer() const
{
    if (result() == Accepted) return Answer::Yes;
    if (result() == No) return Answer::No;
    return Answer::Cancelled;
}

}  // namespace orv
