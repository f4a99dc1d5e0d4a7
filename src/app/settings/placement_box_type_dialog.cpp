/*
 * Lets the user pick and try out an army-count box type. Radio buttons hold the pending choice,
 * checkedType turns it into a number, and storeChecked writes that to the game for both OK and
 * Test. Showing the box is left to the callback given to the constructor, so this dialog needn't
 * know how it is built.
 */
#include "settings/placement_box_type_dialog.h"

#include <QRadioButton>

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "shell/qt_file_dialogs.h"
#include "ui_placement_box_type_dialog.h"

namespace orv {

PlacementBoxTypeDialog::PlacementBoxTypeDialog(Game& g, TestBox showTestBox, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::PlacementBoxTypeDialog>()),
      game_(g),
      showTestBox_(std::move(showTestBox))
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The position in this array is the stored type number and must agree with the numbers
    // checkedType returns.
    QRadioButton* const buttons[] = {ui_->simpleButton, ui_->minMaxButton, ui_->noScrollButton};
    const int type = g.display.placementBoxType;
    // Any other stored value leaves all three unchecked; OK then closes the dialog without
    // changing that value.
    if (type >= 0 && type <= 2) buttons[type]->setChecked(true);

    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        storeChecked();
        accept();
    });
    connect(ui_->testButton, &QPushButton::clicked, this, &PlacementBoxTypeDialog::test);
    connect(ui_->whatButton, &QPushButton::clicked, this, &PlacementBoxTypeDialog::explain);
    keepPlaced(this, parent);
}

PlacementBoxTypeDialog::~PlacementBoxTypeDialog() = default;

int PlacementBoxTypeDialog::checkedType() const
{
    if (ui_->simpleButton->isChecked()) return 0;
    if (ui_->minMaxButton->isChecked()) return 1;
    if (ui_->noScrollButton->isChecked()) return 2;
    return -1;
}

QString PlacementBoxTypeDialog::helpText()
{
    return QStringLiteral(
        "This option lets you select the type of\n"
        "dialog box that will appear when you need\n"
        "to move or add armies.  To see each box,\n"
        "press the Test button after you have\n"
        "selected a box.");
}

void PlacementBoxTypeDialog::storeChecked()
{
    // With nothing checked there is no choice to store; the old type stays.
    if (const int type = checkedType(); type >= 0) game_.display.placementBoxType = type;
}

void PlacementBoxTypeDialog::test()
{
    storeChecked();
    // Calling an empty std::function would throw, so a dialog built without a callback just stores
    // the type. With nothing checked there is no box to show either.
    if (showTestBox_ && checkedType() >= 0) showTestBox_(checkedType());
}

void PlacementBoxTypeDialog::explain()
{
    QtMessages(this).showMessage(helpText().toStdString(), "Placement Box Type", MessageIcon::None);
}

}  // namespace orv
