/*
 * Fills the generated form with the window's icon and an enlarged, bold program name, then has
 * keepPlaced handle its placement.
 */
#include "settings/about_dialog.h"

#include <QApplication>

#include "shell/dialog_placement.h"
#include "ui_about_dialog.h"

namespace orv {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::AboutDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // With no parent the application's icon serves instead; a null icon hides its label rather
    // than leaving an empty space.
    const QIcon icon = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
    if (icon.isNull())
        ui_->iconLabel->hide();
    else
        ui_->iconLabel->setPixmap(icon.pixmap(64, 64));

    QFont nameFont = ui_->nameLabel->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    ui_->nameLabel->setFont(nameFont);
    ui_->okButton->setFocus();
    keepPlaced(this, parent);
}

AboutDialog::~AboutDialog() = default;

}  // namespace orv
