/*
 * Shows the loaded map's description in a text box that the constructor fills once; description()
 * reads the text back from that box, not from the game.
 */
#include "stats/map_description_dialog.h"

#include "model/game.h"
#include "model/text_field.h"
#include "settings/game_text.h"
#include "shell/dialog_placement.h"
#include "ui_map_description_dialog.h"

namespace orv {

MapDescriptionDialog::MapDescriptionDialog(const Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MapDescriptionDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui_->descriptionText->setPlainText(fromGameText(textOf(g.map.mapDescription)));
    // About 40 characters by 8 lines: a map's description holds 255 bytes.
    const QFontMetrics metrics(ui_->descriptionText->font());
    // The width counts 28 widths of M, a wide letter, so in a proportional font a line of ordinary
    // text holds more characters than that.
    ui_->descriptionText->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * 28,
                                         metrics.lineSpacing() * 8 + 12);
    ui_->okButton->setFocus();
    keepPlaced(this, parent);
}

MapDescriptionDialog::~MapDescriptionDialog() = default;

QString MapDescriptionDialog::description() const
{
    return ui_->descriptionText->toPlainText();
}

}  // namespace orv
