// The Options menu's set-up commands: the game's rules, the players, the
// display, the sounds and the map colours.
#include <array>

#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "settings/colour_choosers.h"
#include "settings/display_dialog.h"
#include "settings/game_setup_dialog.h"
#include "settings/individual_player_dialog.h"
#include "settings/map_colors_dialog.h"
#include "settings/player_list_dialog.h"
#include "settings/sound_dialog.h"
#include "shell/main_window.h"
#include "shell/qt_file_dialogs.h"
#include "shell/qt_game_ui.h"

namespace orv {
namespace {

// The map colours that Reset puts on the map (and only there).
struct MapColourDefault {
    // Index into image_.colourTable, written by openMapColors on a Reset.
    int entry;
    Rgb colour;
};
// Reset writes just the entries listed here; the rest of the image's colour table, the players'
// colours included, stays as it is.
constexpr std::array<MapColourDefault, 6> kMapColourDefaults{{
    {Ocean, {0, 0, 255}},
    {Border, {0, 0, 0}},
    {Connector, {255, 255, 255}},
    {ContinentValue, {191, 191, 191}},
    {ArmyNumbers, {0, 0, 0}},
    {Hidden, {127, 127, 127}},
}};

}  // namespace

// Returns true when the caller must give up, after telling the user why. The lock counts only
// while a game is on: settingsLocked == 1 with noGame != 0 returns false and shows nothing.
bool MainWindow::refuseLockedSettings()
{
    if (game_.settings.start.settingsLocked != 1 || game_.flags.noGame != 0) return false;
    runModal([this] {
        QtMessages(this).showMessage("A game is in progress", "Game Settings are Locked",
                                     MessageIcon::Warning);
    });
    return true;
}

// Hands the palette to the image and then tells the map widget; the callers here follow with
// repaintNow to bring the new colours to the screen.
void MainWindow::applyPaletteToMap()
{
    // Entries 0..19: the players' and the map's own colours.
    pushPaletteToImage(image_, game_.palette, 1);
    map_->imageReplaced();
}

void MainWindow::openGameSetup()
{
    if (refuseLockedSettings()) return;
    runModal([this] {
        GameSetupDialog dialog(game_, this);
        dialog.exec();
    });
    // Runs however the dialog was closed, since its result is not looked at.
    recorder_.noteSettings(game_);
    ui_->refreshTerritoryColors(-1);
}

// Goes back and forth between the player list and one player's editor or colour chooser, until the
// list is closed in another way or the lock stops an edit. The list is built anew on each pass,
// after the changes of the pass before.
void MainWindow::openPlayerSetup()
{
    runModal([this] {
        for (;;) {
            PlayerListDialog list(game_, this);
            list.exec();
            const int p = list.player();
            if (list.closedBy() == PlayerListDialog::Closed::Edit) {
                // The lock bars editing a player but not changing a colour, so it is tested here
                // and not on entry. The message is shown directly because this code already runs
                // inside runModal, which refuseLockedSettings would enter a second time.
                if (game_.settings.start.settingsLocked == 1 && game_.flags.noGame == 0) {
                    QtMessages(this).showMessage("A game is in progress", "Game Settings are Locked",
                                                 MessageIcon::Warning);
                    break;
                }
                IndividualPlayerDialog dialog(game_, p, this);
                dialog.exec();
            } else if (list.closedBy() == PlayerListDialog::Closed::Colour) {
                const auto colour =
                    chooseColour(this, game_.playerRecords[p].colour, playerCustomColours(game_));
                // Without a chosen colour the record stays as it was and the list opens again.
                if (colour) {
                    game_.playerRecords[p].colour = *colour;
                    applyPaletteToMap();
                    map_->repaintNow();
                }
            } else {
                break;
            }
        }
    });
    recorder_.noteSettings(game_);
    if (game_.flags.noGame == 0) ui_->refreshTerritoryColors(-1);
    // The panel's button shows the current player's name and colour.
    ui_->redrawColourButton();
}

void MainWindow::openDisplaySettings()
{
    // The dialog is given game_ itself, so the old values must be read before it runs to tell
    // afterwards what changed.
    const int oldZoom = game_.display.zoomPercent;
    const int oldInterval = game_.display.stepIntervalMs;
    runModal([this] {
        DisplayDialog dialog(game_, this);
        dialog.exec();
    });
    recorder_.noteSettings(game_);
    if (game_.display.zoomPercent != oldZoom) map_->updateScrollRanges();
    // With a game on, going from 100 to 200 ms calls setStepTimer; a change of zoom alone leaves
    // the timer untouched.
    if (game_.flags.noGame == 0 && game_.display.stepIntervalMs != oldInterval) setStepTimer(true);
    map_->repaintNow();
}

void MainWindow::openSoundSettings()
{
    runModal([this] {
        SoundDialog dialog(game_.sounds, this);
        dialog.exec();
    });
    recorder_.noteSettings(game_);
}

void MainWindow::openMapColors()
{
    runModal([this] {
        for (;;) {
            MapColorsDialog dialog(game_, this);
            dialog.exec();
            if (dialog.closedBy() == MapColorsDialog::Closed::Ok) return;
            if (dialog.closedBy() == MapColorsDialog::Closed::Reset) {
                // Only the map shows the defaults; the settings keep their colours
                // until the palette is next put on the map.
                if (!image_.empty())
                    for (const MapColourDefault& d : kMapColourDefaults)
                        image_.colourTable[d.entry] = d.colour;
                // Outside the test for an empty image: without an image only the colour writes are
                // skipped.
                map_->imageReplaced();
                map_->repaintNow();
                return;
            }
            const int entry = dialog.paletteEntry();
            if (const auto colour =
                    chooseColour(this, game_.palette[entry], mapCustomColours(game_, entry))) {
                // Unlike Reset, a picked colour goes into the game's palette first and reaches the
                // map from there. The loop then opens the dialog again for another entry.
                game_.palette[entry] = *colour;
                applyPaletteToMap();
                map_->repaintNow();
            }
        }
    });
}

}  // namespace orv
