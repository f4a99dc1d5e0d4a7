/*
 * Fills two small boxes with figures computed from the game and places each at the corner asked
 * for. Both constructors keep the same order: build the form, compute the figures once, write them
 * into the fields, settle the widths and only then place the box. The figures are stored as text,
 * so an open box does not follow later changes to the game.
 */
#include "stats/map_view_dialogs.h"

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "stats/map_views.h"
#include "ui_continent_grouping_dialog.h"
#include "ui_ownership_changes_dialog.h"

namespace orv {
namespace {

// A number outside 1 to 3 ends up at the bottom right, so 4 and an unexpected value give the same
// placement.
Placement cornerPlacement(int corner)
{
    switch (corner) {
        case 1:
            return Placement::TopLeftOfWindow;
        case 2:
            return Placement::TopRightOfWindow;
        case 3:
            return Placement::BottomLeftOfWindow;
        default:
            return Placement::BottomRightOfWindow;
    }
}

// Finds the fields by searching the dialog's children, so it must run after setupUi; before that
// there would be none to size.
void fitFields(QWidget* dialog)
{
    // The sample has room for a figure such as 12345.6, with 16 pixels to spare, and grows with
    // the dialog's font.
    const int width = dialog->fontMetrics().horizontalAdvance(QStringLiteral("00000.0")) + 16;
    for (QLineEdit* f : dialog->findChildren<QLineEdit*>()) f->setFixedWidth(width);
}

}  // namespace

ContinentGroupingDialog::ContinentGroupingDialog(const Game& g, int corner, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ContinentGroupingDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const ContinentFigures f = continentFigures(g);
    ui_->territoriesField->setText(QString::number(f.territories));
    ui_->continentsField->setText(QString::number(f.continents));
    ui_->averageField->setText(QString::fromStdString(f.averagePerContinent));
    fitFields(this);
    // Wide enough for its caption in the title bar.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + fontMetrics().height() * 7);
    ui_->okButton->setFocus();
    keepPlaced(this, parent, cornerPlacement(corner));
}

ContinentGroupingDialog::~ContinentGroupingDialog() = default;

OwnershipChangesDialog::OwnershipChangesDialog(const Game& g, int corner, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OwnershipChangesDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const OwnershipFigures f = ownershipFigures(g);
    ui_->unchangedField->setText(QString::number(f.unchanged));
    ui_->maximumField->setText(QString::number(f.mostChanges));
    ui_->averageField->setText(QString::fromStdString(f.averagePerRound));
    fitFields(this);
    // The long captions wrap at a readable width instead of widening the box.
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    ui_->explanation->setMaximumWidth(em * 30);
    for (QLabel* l : {ui_->unchangedFieldLabel, ui_->maximumFieldLabel, ui_->averageFieldLabel})
        l->setMinimumWidth(em * 18);
    ui_->okButton->setFocus();
    keepPlaced(this, parent, cornerPlacement(corner));
}

OwnershipChangesDialog::~OwnershipChangesDialog() = default;

}  // namespace orv
