#include "settings/map_selection_dialog.h"

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "ui_map_selection_dialog.h"

namespace orv {

namespace {

constexpr int kFromFile = -1;
constexpr int kOrvantis = 0;
constexpr int kAustralia = 1;

}  // namespace

MapSelectionDialog::MapSelectionDialog(Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MapSelectionDialog>()), game_(g)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    switch (g.state.mapSource) {
        case kFromFile:
            ui_->fileButton->setChecked(true);
            break;
        case kAustralia:
            ui_->australiaButton->setChecked(true);
            break;
        // A value no map answers to proposes the first built-in map.
        default:
            ui_->orvantisButton->setChecked(true);
            break;
    }
    keepPlaced(this, parent);
}

MapSelectionDialog::~MapSelectionDialog() = default;

void MapSelectionDialog::done(int result)
{
    if (ui_->fileButton->isChecked())
        game_.state.mapSource = kFromFile;
    else if (ui_->australiaButton->isChecked())
        game_.state.mapSource = kAustralia;
    else
        game_.state.mapSource = kOrvantis;
    QDialog::done(result);
}

}  // namespace orv
