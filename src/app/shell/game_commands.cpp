// The commands that start, end, save and load games, and save the settings.
#include "map/map_files.h"
#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "map/palette_ops.h"
#include "model/model_ops.h"
#include "model/text_field.h"
#include "persistence/configuration.h"
#include "persistence/saved_game.h"
#include "rules/end_of_game.h"
#include "rules/game_step.h"
#include "settings/game_text.h"
#include "settings/map_file_choice.h"
#include "settings/map_selection_dialog.h"
#include "settings/use_this_map_dialog.h"
#include "shell/blocking_pause.h"
#include "shell/main_window.h"
#include "shell/qt_file_dialogs.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"
#include "stats/map_views.h"

namespace orv {
namespace {

QString mapPathOf(const Game& g)
{
    return fromPathBytes(std::string(textOf(g.state.mapPath)));
}

// The window's file dialogs, with the "Loading Map..." screen brought up once
// a file has been chosen in the open dialog: the dialog itself opens over the
// screen that was up, and the wait that follows says what it is.
class LoadingOnceChosen : public FileDialogPort {
public:
    // Both the dialogs and whatever showLoading captures must outlive this object; the callers
    // keep it on the stack for one selection.
    LoadingOnceChosen(FileDialogPort& dialogs, std::function<void()> showLoading)
        : dialogs_(dialogs), showLoading_(std::move(showLoading))
    {
    }

    FileChoice chooseOpenFile(const FileDialogRequest& request) override
    {
        FileChoice choice = dialogs_.chooseOpenFile(request);
        // After a cancel the callback is not run, so the screen that was up stays. The other
        // methods only pass their call on.
        if (choice.outcome == FileDialogOutcome::Chosen) showLoading_();
        return choice;
    }
    FileChoice chooseSaveFile(const FileDialogRequest& request) override
    {
        return dialogs_.chooseSaveFile(request);
    }
    bool askYesNo(std::string_view text, std::string_view caption) override
    {
        return dialogs_.askYesNo(text, caption);
    }
    bool enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description) override
    {
        return dialogs_.enterTitleAndDescription(mode, title, description);
    }
    void showCampaignInformation(const CampaignInformation& info) override
    {
        dialogs_.showCampaignInformation(info);
    }

private:
    FileDialogPort& dialogs_;
    std::function<void()> showLoading_;
};

}  // namespace

void MainWindow::newGame()
{
    // The question is asked only for a game in progress, but any game that still exists is ended
    // before the new one starts. Declining changes nothing.
    if (gameInProgress() && !confirmQuit()) return;
    if (game_.flags.noGame == 0) endCurrentGame();
    startNewGame();
}

// Lets the user choose a map and confirm it on a preview, going round again when a map file is
// turned down. It leaves noGame at 1 in the loop and does not tidy up after a false return:
// startNewGame sets the final flags, and on failure destroys the image and brings back the title
// screen.
bool MainWindow::selectMap()
{
    bool accepted = false;
    runModal([&] {
        MapSelectionDialog dialog(game_, this);
        accepted = dialog.exec() == QDialog::Accepted;
    });
    if (!accepted) return false;
    LoadingOnceChosen dialogs(*ui_, [this] { showLoadingScreen(); });
    for (;;) {
        game_.flags.noGame = 1;
        // Only a map file goes through a dialog that can bring up the loading screen; other
        // sources need it shown here.
        if (game_.state.mapSource != MapSource::MapFile)
            showLoadingScreen();
        else if (!chooseMapFile(game_, dialogs, *ui_))
            return false;
        if (!loadMap(game_, image_, *ui_)) {
            showStop(QStringLiteral("Unable to load file: '%1'").arg(mapPathOf(game_)),
                     QStringLiteral("File Open error"));
            return false;
        }
        deriveMapTables(game_, image_);
        map_->imageReplaced();
        map_->updateScrollRanges();
        game_.display.screenMode = ScreenMode::MapPreview;
        // The preview shows the continents, each in a colour of its own.
        colourByContinent(game_, image_);
        // The colours changed after the widget was last told of the image, so it is told again
        // before the repaint.
        map_->imageReplaced();
        map_->repaintNow();
        UseThisMapDialog::Answer answer = UseThisMapDialog::Answer::Cancelled;
        runModal([&] {
            UseThisMapDialog dialog(game_, image_.mapWidth, image_.mapHeight, this);
            dialog.exec();
            answer = dialog.answer();
        });
        if (answer == UseThisMapDialog::Answer::Yes) break;
        // Turning down a map file leads back to the file dialog. Other sources have no file to
        // choose again, so turning one down ends the selection like a cancel.
        if (answer == UseThisMapDialog::Answer::Cancelled || game_.state.mapSource != MapSource::MapFile)
            return false;
    }
    // Territories are numbered from 1. The owners are cleared before the recolouring, which
    // replaces the continent colours of the preview.
    for (int t = 1; t <= game_.territoryCount; ++t) game_.territories[t].owner = 0;
    recolourTerritories(game_, image_, -1);
    map_->imageReplaced();
    game_.display.screenMode = ScreenMode::Map;
    map_->repaintNow();
    return true;
}

void MainWindow::showLoadingScreen()
{
    game_.display.screenMode = ScreenMode::Loading;
    map_->repaintNow();
}

// Clears the turn state, has the user select a map and then starts the set-up phase. Returns
// false, with the title screen up and no game, when no map was settled on.
bool MainWindow::startNewGame()
{
    // Busy keeps the step timer and map clicks out while the record is half reset; both ways out
    // of this method clear it.
    game_.flags.busy = 1;
    GameStateBlock& s = game_.state;
    s.currentPlayer = s.roundNumber = s.blockadeActive = s.markedTerritory = s.armiesToPlace = 0;
    s.fromTerritory = s.toTerritory = 0;
    enterPhase(game_, GamePhase::Held);
    s.campaignActive = 0;
    game_.territoryCount = game_.continentCount = 0;
    if (!selectMap()) {
        game_.flags.noGame = 1;
        destroyMapImage(image_);
        map_->imageReplaced();
        game_.display.screenMode = ScreenMode::Title;
        map_->updateScrollRanges();
        map_->repaintNow();
        game_.flags.busy = 0;
        return false;
    }
    game_.flags.busy = 0;
    game_.flags.noGame = 0;
    // The phase is set before the step timer starts, so the first step finds SetUp and not Held.
    enterPhase(game_, GamePhase::SetUp);
    setStepTimer(true);
    createStatusPanel();
    map_->updateScrollRanges();
    showStatusPanel(true);
    // The panel opens on the player of the set-up; the steps start from a real one.
    repairLoadedGame(game_);
    // Comes after the repair, so the recorder is handed the game as the repair left it.
    recorder_.beginNewGame(game_);
    return true;
}

// Reads a saved game and then the map it names; an empty path asks for the file first. On success
// it clears busy and noGame itself and starts the steps. On a cancel or failure both flags stay
// set and the caller has to finish the clean-up.
LoadOutcome MainWindow::loadSavedGameAndMap(const std::string& path)
{
    game_.flags.noGame = 1;
    game_.state.campaignActive = 0;
    map_->updateScrollRanges();
    LoadOutcome read;
    if (path.empty()) {
        LoadingOnceChosen dialogs(*ui_, [this] { showLoadingScreen(); });
        read = readSavedGame(game_, *ui_, dialogs);
    } else {
        showLoadingScreen();
        read = readSavedGameFile(game_, path, *ui_);
    }
    if (read != LoadOutcome::Loaded) {
        game_.display.screenMode = ScreenMode::Title;
        map_->repaintNow();
        return read;
    }
    // The map must be the one the game was saved on: with another number of
    // territories the saved owners and armies would land on the wrong ones.
    const int savedTerritories = game_.territoryCount;
    // loadMap runs first and replaces the count, which is why the saved one was copied: a game
    // saved with 42 territories is refused on a map of 40.
    if (!loadMap(game_, image_, *ui_) || game_.territoryCount != savedTerritories) {
        showStop(QStringLiteral("Unable to load map: '%1'").arg(mapPathOf(game_)),
                 QStringLiteral("File Open error"));
        game_.display.screenMode = ScreenMode::Title;
        return LoadOutcome::Failed;
    }
    deriveMapTables(game_, image_);
    map_->imageReplaced();
    game_.display.screenMode = ScreenMode::Map;
    game_.flags.busy = 0;
    game_.flags.noGame = 0;
    createStatusPanel();
    setStepTimer(true);
    map_->updateScrollRanges();
    ui_->refreshTerritoryColors(-1);
    map_->repaintNow();
    // A game saved before its first round has round 0, and the title is then left as it is.
    if (game_.state.roundNumber >= 1)
        setWindowTitle(QStringLiteral("Orvantis Round: %1").arg(game_.state.roundNumber));
    showStatusPanel(true);
    ui_->refreshStatus();
    recorder_.beginFromPosition(game_, image_.colourTable);
    return LoadOutcome::Loaded;
}

void MainWindow::loadGame()
{
    // The empty path makes loadSavedGameAndMap open the file dialog.
    loadGameFrom({});
}

void MainWindow::loadGameFrom(const std::string& path)
{
    if (game_.flags.noGame == 0) {
        if (!confirmQuit()) return;
        endCurrentGame();
    }
    game_.flags.busy = 1;
    const LoadOutcome outcome = loadSavedGameAndMap(path);
    // Busy is already cleared on this path, and the step timer is running.
    if (outcome == LoadOutcome::Loaded) return;
    // A Cancel in the file dialog is no failure: back to the title screen
    // with every setting as it was.
    if (outcome == LoadOutcome::Failed) {
        ui_->showMessage("Unable to read this file", "File Error", MessageIcon::Stop);
        // The saved game's settings may already have replaced the user's.
        applyStartupSettings();
    }
    endGame(game_, *ui_);
    game_.flags.busy = 0;
}

int MainWindow::saveCurrentGame()
{
    return orv::saveGame(game_, image_.colourTable, *ui_, *ui_);
}

void MainWindow::saveGame()
{
    if (game_.flags.noGame == 1) {
        ui_->showMessage("No Game is in progress", "Unable to Save Game", MessageIcon::Warning);
        return;
    }
    // The save may open dialogs, so it runs inside runModal.
    runModal([this] { saveCurrentGame(); });
}

void MainWindow::restartGame()
{
    if (game_.flags.noGame == 1) {
        ui_->showMessage("No Game is in progress", "Unable to restart the game", MessageIcon::Warning);
        return;
    }
    // A game that exists but is no longer in progress is restarted without a question.
    if (gameInProgress()) {
        auto answer = QtMessages::Answer::Cancel;
        runModal([&] {
            answer = QtMessages(this).askYesNoCancel("Do you want to restart your current game?",
                                                     "Game in progress");
        });
        if (answer != QtMessages::Answer::Yes) return;
    }
    // The recorder is handed the game before the phase changes to Restart. The step is then run
    // directly instead of waiting for the timer.
    recorder_.restart(game_);
    enterPhase(game_, GamePhase::Restart);
    runStep(0);
}

void MainWindow::saveConfiguration()
{
    runModal([this] {
        // No returns from the lambda only, which ends the modal section without writing anything.
        if (!QtMessages(this).askYesNo("Do you want to make the current settings your default settings?",
                                       "Game Configuration Save"))
            return;
        if (!writeConfiguration(game_, configPath_, *ui_))
            ui_->showMessage("Unable to save configuration", "File Error", MessageIcon::Stop);
    });
}

// Closes the window at once when there is no game or the game is won; otherwise it asks first.
// Cancel and No both keep the game and bring the status panel back.
void MainWindow::requestExit()
{
    game_.flags.busy = 1;
    showStatusPanel(false);
    if (game_.flags.noGame == 1 || game_.state.gamePhase == GamePhase::GameWon) {
        if (game_.flags.noGame == 0) endCurrentGame();
        // close() delivers its close event before it returns, so closing_ has to be set first.
        // Busy stays set on this path.
        closing_ = true;
        close();
        return;
    }
    const auto answer =
        QtMessages(this).askYesNoCancel("Do you want to quit your current game?", "Game in progress");
    if (answer == QtMessages::Answer::Yes)
        endCurrentGame();
    else
        showStatusPanel(true);
    // Input held back during the question is delivered while busy is still 1; clearing the flag
    // first would let those clicks act on the game.
    dropQueuedInput();
    game_.flags.busy = 0;
}

}  // namespace orv
