// The menu bar and the commands that show something without touching the
// game's files.
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>

#include "help/help_window.h"
#include "map/map_widget.h"
#include "model/model_ops.h"
#include "rules/game_step.h"
#include "settings/about_dialog.h"
#include "settings/placement_box_type_dialog.h"
#include "shell/army_count_box.h"
#include "shell/main_window.h"
#include "shell/program_settings.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"
#include "stats/statistics_commands.h"

namespace orv {

// Runs from the constructor after configPath_ and the battle log dock are set up, because the
// check marks below are read from both. Calling it earlier would dereference a dock that does not
// exist yet.
void MainWindow::buildMenus()
{
    // Commands of later steps get their entries with their behaviour; the
    // separators stand where those entries will close their groups.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // The usual shortcuts stand beside the table's accelerators.
    file->addAction(QStringLiteral("New Game"), this, &MainWindow::newGame)->setShortcut(QKeySequence::New);
    // The standard keys resolve to the platform's own binding, so no key is spelled out here.
    file->addAction(QStringLiteral("Load Game"), this, &MainWindow::loadGame)
        ->setShortcut(QKeySequence::Open);
    file->addAction(QStringLiteral("Save Game"), this, &MainWindow::saveGame)
        ->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Load Campaign"), this, &MainWindow::loadCampaign);
    file->addSeparator();
    file->addAction(QStringLiteral("Restart Current Game"), this, &MainWindow::restartGame);
    file->addSeparator();
    file->addAction(QStringLiteral("Create a Campaign"), this, &MainWindow::createCampaign);
    file->addAction(QStringLiteral("Save Configuration"), this, &MainWindow::saveConfiguration);
    file->addAction(QStringLiteral("Copy Map to Clipboard"), this, &MainWindow::copyMapToClipboard);
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::requestExit);
    // setShortcuts() takes the whole list at once; a second setShortcut() call would replace the
    // first key instead of adding one.
    exit->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    file->addSeparator();
    file->addAction(QStringLiteral("Save Replay"), this, &MainWindow::saveReplay);
    file->addAction(QStringLiteral("Watch Replay"), this, &MainWindow::watchReplay);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(QStringLiteral("Game Setup"), this, &MainWindow::openGameSetup);
    options->addAction(QStringLiteral("Player Setup"), this, &MainWindow::openPlayerSetup);
    options->addAction(QStringLiteral("Display"), this, &MainWindow::openDisplaySettings);
    options->addAction(QStringLiteral("Sound"), this, &MainWindow::openSoundSettings);
    options->addAction(QStringLiteral("Colors"), this, &MainWindow::openMapColors);
    options->addAction(QStringLiteral("Place Armies Dialog Box"), this, &MainWindow::choosePlacementBox);
    // Gets the menu itself, so whatever it appends lands before the separator that follows.
    addViewCommands(options);
    options->addSeparator();
    // For a checkable entry the triggered signal carries the new check state, which arrives as the
    // bool argument of showOddsPanel(). The same holds for the battle log entry below.
    QAction* odds = options->addAction(QStringLiteral("Show Battle Odds"), this, &MainWindow::showOddsPanel);
    odds->setCheckable(true);
    // Setting the mark from code does not emit triggered, so the stored setting is read here
    // without being written straight back.
    odds->setChecked(ProgramSettings(configPath_).oddsPanel());
    QAction* log = options->addAction(QStringLiteral("Show Battle Log"), this, &MainWindow::showBattleLog);
    log->setCheckable(true);
    // Taken from the dock and not from the settings, so the mark agrees with what the window will
    // show.
    log->setChecked(battleLogShown());
    // One command object serves the entries of both the Statistics and the Graphs menu; entries
    // that need the window's own state go to MainWindow instead.
    auto* views = new StatisticsCommands(*this);
    QMenu* statistics = menuBar()->addMenu(QStringLiteral("&Statistics"));
    statistics->addAction(QStringLiteral("Map Information"), views, &StatisticsCommands::showMapInformation);
    statistics->addAction(QStringLiteral("Map Text Description"), views,
                          &StatisticsCommands::showMapDescription);
    statistics->addAction(QStringLiteral("Campaign Description"), this, &MainWindow::showCampaignDescription);
    statistics->addSeparator();
    statistics->addAction(QStringLiteral("Estimated New Armies"), views,
                          &StatisticsCommands::showEstimatedNewArmies);
    statistics->addAction(QStringLiteral("Armies and Territories"), views,
                          &StatisticsCommands::showPlayerStatistics);
    statistics->addAction(QStringLiteral("Initiated Attack Statistics"), views,
                          &StatisticsCommands::showAttackMatrix);
    statistics->addAction(QStringLiteral("Attacker Statistics"), views,
                          &StatisticsCommands::showAttackStatistics);
    statistics->addAction(QStringLiteral("&Won/Loss Statistics"), views, &StatisticsCommands::showWonLoss);
    QMenu* graphs = menuBar()->addMenu(QStringLiteral("&Graphs"));
    graphs->addAction(QStringLiteral("Bar Charts"), this, &MainWindow::showBarCharts);
    graphs->addAction(QStringLiteral("Player Standings"), views, &StatisticsCommands::showPlayerStandings);
    graphs->addAction(QStringLiteral("Territory Ownership"), views,
                      &StatisticsCommands::showTerritoryOwnership);
    graphs->addSeparator();
    graphs->addAction(QStringLiteral("Continent Grouping Map"), views,
                      &StatisticsCommands::showContinentGrouping);
    graphs->addAction(QStringLiteral("Territory Ownership Map"), views,
                      &StatisticsCommands::showOwnershipMap);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* contents =
        help->addAction(QStringLiteral("Show Help Contents"), this, [this] { showHelpContents(this); });
    contents->setShortcut(QKeySequence::HelpContents);
    contents->setShortcutContext(Qt::ApplicationShortcut);  // also from the status panel
    help->addSeparator();
    help->addAction(QStringLiteral("Refresh Display"), this, [this] { map_->repaintNow(); });
    help->addAction(QStringLiteral("Pause Game"), this, &MainWindow::pauseGame);
    QAction* about = help->addAction(QStringLiteral("&About"), this, &MainWindow::showAbout);
    about->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Slash));
}

// Copies the whole map at its own size, one image pixel for each map pixel, so the zoom and scroll
// position of the view have no influence. Without a game or an image it leaves the clipboard as it
// was.
void MainWindow::copyMapToClipboard()
{
    if (game_.flags.noGame == 1 || image_.empty()) return;
    QImage copy(image_.mapWidth, image_.mapHeight, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null and does not throw, so this has to be
    // checked before the pixels are written.
    if (copy.isNull()) {
        showStop(QStringLiteral("Unable to allocate clipboard memory"), QStringLiteral("Memory Error"));
        return;
    }
    for (int y = 0; y < image_.mapHeight; ++y)
        for (int x = 0; x < image_.mapWidth; ++x) {
            // Map pixels are indexes and not colours: a pixel holding 7 is copied as entry 7 of
            // the colour table. The copy therefore carries true colours and needs no palette from
            // whoever pastes it.
            const Rgb c = image_.colourTable[image_.pixel(x, y)];
            copy.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    QApplication::clipboard()->setImage(copy);
}

// The game is paused first, then the recorder is told, then the status is redrawn from the changed
// state. The way back is in tick(), which tries to resume whenever it finds the phase Held.
void MainWindow::pauseGame()
{
    if (game_.flags.noGame == 1) return;
    // The qualifier is required: inside the class the plain name finds this member function, which
    // takes no argument.
    orv::pauseGame(game_);
    recorder_.pause(game_);
    ui_->refreshStatus();
}

// Switches the map widget to the charts, and is refused during set-up as well as without a game.
// The next click on the map goes back, in onMapClicked().
void MainWindow::showBarCharts()
{
    if (isSetUpPhase(game_.state.gamePhase) || game_.flags.noGame == 1) {
        ui_->showMessage("No Game is in progress", "Unable to Show Statistics", MessageIcon::Warning);
        return;
    }
    // The players are recounted before the mode changes and the repaint follows, so the drawing
    // comes after the new counts.
    recountPlayers(game_);
    // From here until the mode is Map again, showStatusPanel(true) keeps the panel hidden, so a
    // dialog closing over the charts does not bring it back.
    game_.display.screenMode = ScreenMode::BarCharts;
    showStatusPanel(false);
    map_->repaintNow();
}

// The dialog lives on the stack inside the callback, so it is gone before runModal() releases the
// game and shows the status panel again.
void MainWindow::showAbout()
{
    runModal([this] {
        AboutDialog about(this);
        about.exec();
    });
}

// The callback opens the army count box in its Test mode for the type handed to it, while this
// dialog is still open. Both run within one runModal(), so the game stays held until the chooser
// itself has closed.
void MainWindow::choosePlacementBox()
{
    runModal([this] {
        PlacementBoxTypeDialog dialog(
            game_,
            [this](int boxType) {
                runArmyCountBox(game_, shell_, this, boxType, ArmyCountBox::Mode::Test, 0, 35);
            },
            this);
        dialog.exec();
    });
}

}  // namespace orv
