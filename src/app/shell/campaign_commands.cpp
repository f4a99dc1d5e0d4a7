// The campaign commands of the menu and the way from one scenario to the
// next: a campaign's scenario is an ordinary game that, when it ends, loads
// the campaign's current scenario again (the next one after a human win).
#include "map/map_files.h"
#include "map/map_widget.h"
#include "model/limits.h"
#include "model/text_field.h"
#include "persistence/atomic_file.h"
#include "persistence/campaign.h"
#include "rules/end_of_game.h"
#include "settings/campaign_information_dialog.h"
#include "settings/game_text.h"
#include "shell/main_window.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"

namespace orv {

void MainWindow::presentScenario()
{
    map_->imageReplaced();
    createStatusPanel();
    showStatusPanel(false);
    map_->updateScrollRanges();
    ui_->refreshTerritoryColors(-1);
    map_->repaintNow();
}

bool MainWindow::startLoadedScenario(LoadOutcome outcome)
{
    if (outcome != LoadOutcome::Loaded) return false;
    scenarioPlaying_ = campaign_.header.currentScenario;
    // The loader has shown the map beneath the Campaign Information view
    // already; a second pass changes nothing.
    presentScenario();
    setStepTimer(true);
    setWindowTitle(QStringLiteral("Orvantis Round: %1").arg(game_.state.roundNumber));
    ui_->redrawColourButton();
    showStatusPanel(true);
    ui_->refreshStatus();
    recorder_.beginFromPosition(game_, image_.colourTable);
    return true;
}

bool MainWindow::runCampaign(int continuing)
{
    game_.flags.busy = 1;
    const LoadOutcome outcome = playCampaign(game_, campaign_, image_, continuing, *ui_, *ui_);
    if (startLoadedScenario(outcome)) return true;
    // A Cancel in the file dialog is no failure: back to the title screen
    // with every setting as it was.
    if (outcome == LoadOutcome::Failed) {
        ui_->showMessage("Unable to read this file", "File Error", MessageIcon::Stop);
        applyStartupSettings();
    }
    endGame(game_, *ui_);
    game_.flags.busy = 0;
    return false;
}

bool MainWindow::continueCampaign()
{
    if (startLoadedScenario(playCampaign(game_, campaign_, image_, 1, *ui_, *ui_))) return true;
    // The loader has left the campaign, so this ends on the title screen.
    applyStartupSettings();
    endGame(game_, *ui_);
    return false;
}

void MainWindow::loadCampaign()
{
    if (game_.flags.noGame == 0) {
        if (!confirmQuit()) return;
        endCurrentGame();
    }
    runCampaign(0);
}

bool MainWindow::openCampaignFile(const QString& path)
{
    if (game_.flags.noGame == 0) {
        if (!confirmQuit()) return false;
        endCurrentGame();
    }
    const std::string bytes = toPathBytes(path);
    // The game's path fields cannot hold a longer name whole, and a cut
    // name would be another file.
    if (bytes.empty() || bytes.size() >= static_cast<size_t>(kPathSize)) {
        ui_->showMessage(fillIn("Unable to open file '%s'", bytes), "File Open error", MessageIcon::Stop);
        return false;
    }
    campaign_.path = bytes;
    return runCampaign(1);
}

void MainWindow::advanceCampaign()
{
    // The move is counted from the scenario this game was started from: a
    // scenario won again after Restart Current Game moves the campaign on
    // once, not past the next scenario.
    campaign_.header.currentScenario = scenarioPlaying_;
    orv::advanceCampaign(campaign_, *ui_);
}

void MainWindow::createCampaign()
{
    if (game_.flags.noGame == 0) {
        orv::createCampaign(game_, campaign_, image_, {}, *ui_, *ui_);
        return;
    }
    game_.flags.busy = 1;
    // Adding a scenario loads its saved game's map into the game record;
    // New Game's choice of map stays the user's.
    const MapSource mapSource = game_.state.mapSource;
    const auto mapPath = game_.state.mapPath;
    const int32_t mapType = game_.state.mapType;
    const MapLoader loader = [this](Game& g, MapImage& image, MapSource source, const std::string& path) {
        g.state.mapSource = source;
        setText(g.state.mapPath, path);
        return loadMap(g, image, *ui_);
    };
    orv::createCampaign(game_, campaign_, image_, loader, *ui_, *ui_);
    game_.state.mapSource = mapSource;
    game_.state.mapPath = mapPath;
    game_.state.mapType = mapType;
    game_.territoryCount = game_.continentCount = 0;
    destroyMapImage(image_);
    map_->imageReplaced();
    game_.display.screenMode = ScreenMode::Title;
    map_->updateScrollRanges();
    map_->repaintNow();
    game_.flags.busy = 0;
}

void MainWindow::showCampaignDescription()
{
    if (game_.flags.noGame == 1) {
        ui_->showMessage("Please start a game first", "No Statistics Available", MessageIcon::Warning);
        return;
    }
    const CampaignInformation info = campaignInformation(campaign_);
    runModal([&] {
        CampaignInformationDialog dialog(info, this);
        dialog.exec();
    });
}

}  // namespace orv
