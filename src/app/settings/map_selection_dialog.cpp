/*
 * Offers the map sources as radio buttons and writes the checked one back into the game as the
 * dialog closes. The constructor only reads mapSource; the single write is in done. The game is
 * held by reference and must outlive the dialog.
 */
#include "settings/map_selection_dialog.h"

#include "model/game.h"
#include "shell/dialog_placement.h"
#include "ui_map_selection_dialog.h"

namespace orv {

MapSelectionDialog::MapSelectionDialog(Game& g, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::MapSelectionDialog>()), game_(g)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    switch (g.state.mapSource) {
        case MapSource::MapFile:
            ui_->fileButton->setChecked(true);
            break;
        case MapSource::Australia:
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

// QDialog's accept and reject both end here, and Esc and the close box go through reject, so one
// override catches every way out. The source is stored before the base call ends exec.
void MapSelectionDialog::done(int result)
{
    if (ui_->fileButton->isChecked())
        game_.state.mapSource = MapSource::MapFile;
    else if (ui_->australiaButton->isChecked())
        game_.state.mapSource = MapSource::Australia;
    else
        game_.state.mapSource = MapSource::Orvantis;
    QDialog::done(result);
}

}  // namespace orv
