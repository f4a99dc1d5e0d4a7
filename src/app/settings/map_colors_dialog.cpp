/*
 * Shows six palette colours as buttons and reports which button ended the dialog. The constructor
 * copies the colours out of the game and keeps no reference to it, so nothing here changes the
 * palette. Each button's click runs through close, which records the reason before accepting; the
 * caller reads closedBy and paletteEntry after exec returns.
 */
#include "settings/map_colors_dialog.h"

#include <utility>

#include "map/palette.h"
#include "model/game.h"
#include "settings/colour_button.h"
#include "settings/dialog_fields.h"
#include "shell/dialog_placement.h"
#include "ui_map_colors_dialog.h"

namespace orv {

MapColorsDialog::MapColorsDialog(const Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MapColorsDialog>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    nameControlsByCaption(this);
    const std::pair<ColourButton*, int> buttons[] = {
        {ui_->oceanButton, Ocean},
        {ui_->bordersButton, Border},
        {ui_->connectorsButton, Connector},
        {ui_->continentValuesButton, ContinentValue},
        {ui_->armyNumbersButton, ArmyNumbers},
        {ui_->hiddenButton, Hidden},
    };
    for (auto [button, entry] : buttons) {
        const Rgb c = g.palette[entry];
        button->setColour(QColor(c.red, c.green, c.blue));
        // entry is captured by value, since the loop variable is gone when the click comes.
        connect(button, &QAbstractButton::clicked, this, [this, entry] { close(Closed::Colour, entry); });
    }
    connect(ui_->okButton, &QPushButton::clicked, this, [this] { close(Closed::Ok, 0); });
    connect(ui_->resetButton, &QPushButton::clicked, this, [this] { close(Closed::Reset, 0); });
    keepPlaced(this, parent);
}

MapColorsDialog::~MapColorsDialog() = default;

// The 0 passed by OK and Reset is only a filler; the entry counts when closedBy is Colour.
void MapColorsDialog::close(Closed how, int entry)
{
    closedBy_ = how;
    entry_ = entry;
    accept();
}

}  // namespace orv
