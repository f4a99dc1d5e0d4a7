/*
 * Drives the game from one window: timer ticks, map clicks, the keyboard's click and the repeated
 * attack all end in runStep(), which advances the turn state machine, brackets each step for the
 * replay recorder and then refreshes the panels. Two flags guard that path: busy holds the game
 * during a step, a click or a box, and noGame is set while no game is on. The constructor sets
 * both, and finishStartUp() leads to welcome(), which clears busy. The status, odds and turn
 * panels belong to one game: createStatusPanel() makes them, and leaveGame() or closing the window
 * destroys them.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDockWidget>
#include <QKeyEvent>
#include <cstdlib>

#include "map/hit_test.h"
#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "model/model_ops.h"
#include "persistence/atomic_file.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "rules/end_of_game.h"
#include "rules/game_step.h"
#include "rules/new_armies.h"
#include "shell/battle_log_panel.h"
#include "shell/blocking_pause.h"
#include "shell/busy_scope.h"
#include "shell/font_warm_up.h"
#include "shell/game_summary_dialog.h"
#include "shell/odds_panel.h"
#include "shell/program_settings.h"
#include "shell/qt_file_dialogs.h"
#include "shell/qt_game_ui.h"
#include "shell/sound_player.h"
#include "shell/status_panel.h"
#include "shell/title_fitting.h"
#include "shell/turn_line.h"
#include "stats/statistics_commands.h"

namespace orv {
namespace {

// An unset variable comes back as an empty string, because a std::string must not be built from a
// null pointer.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    game_.display.screenMode = ScreenMode::Title;
    setWindowTitle(QStringLiteral("Orvantis"));
    fitEveryDialogToItsTitle();
    map_ = new MapWidget(game_, image_, this);
    setCentralWidget(map_);
    // The order counts from here on: the highlighter needs *map_, and recordingUi_ wraps *ui_, so
    // each must be made after the object it dereferences.
    highlighter_ = std::make_unique<MapHighlighter>(game_, image_, *map_, shell_, blockingPause);
    sounds_ = std::make_unique<SoundPlayer>(game_, shell_);
    ui_ = std::make_unique<QtGameUi>(*this);
    recordingUi_ = std::make_unique<RecordingGameUi>(*ui_, recorder_);
    // With both flags set, tick() and onMapClicked() cannot start a step while the window is still
    // being built. welcome() gives up busy later.
    game_.flags.busy = 1;
    game_.flags.noGame = 1;
    shell_.windowInactive = 0;
    game_.rng.seed(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch() & 0xFFFF));
    // Must be set before applyStartupSettings() and before the first ProgramSettings, since both
    // work from this path.
    configPath_ = configurationPath(environment("XDG_CONFIG_HOME"), environment("HOME"));
    applyStartupSettings();
    // Set again because the defaults and the configuration have just been written into game_; the
    // window starts on the title whatever they left there.
    game_.display.screenMode = ScreenMode::Title;
    map_->setNewArmiesEstimate([](const Game& g, int p) { return computeNewArmies(g, p); });
    // A hidden battle log is made once the title is on the screen. A shown
    // one is the first text; else the menu bar is, when the window is shown
    // (making the menus measures no text and overlaps fontconfig's first
    // read: it loads the image format plugins, for the menu bar's icon).
    if (ProgramSettings(configPath_).battleLog()) {
        awaitFonts();
        makeBattleLog();
    }
    buildMenus();
    awaitFonts();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::tick);
    connect(map_, &MapWidget::mapClicked, this, &MainWindow::onMapClicked);
    setFocusPolicy(Qt::StrongFocus);
    resize(1024, 768);
}

MainWindow::~MainWindow()
{
    timer_.stop();
    // Left to Qt, the panel would be deleted by the base class destructor, after game_ and shell_,
    // which it was made with, are gone.
    delete panel_;
}

// Safe to call repeatedly: once log_ is set it returns at once. A new dock takes its visibility
// from the stored setting, so showBattleLog() stores its choice before calling this.
void MainWindow::makeBattleLog()
{
    if (log_) return;
    auto* dock = new QDockWidget(QStringLiteral("Battle Log"), this);
    dock->setObjectName(QStringLiteral("battleLogDock"));
    dock->setAccessibleName(QStringLiteral("Battle Log"));
    // Shown and hidden from the Options menu only, so the menu's mark stays true.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->hide();  // a dock added to a window already shown would show at once
    log_ = new BattleLogPanel(game_, dock);
    dock->setWidget(log_);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    logDock_ = dock;
    dock->setVisible(ProgramSettings(configPath_).battleLog());
    connect(log_, &BattleLogPanel::saveRequested, this, &MainWindow::saveBattleLog);
}

void MainWindow::applyStartupSettings()
{
    applyDefaults(game_);
    applyDefaultPalette(game_);
    // The reader may have stored part of a broken file before it gave up.
    if (!readConfiguration(game_, configPath_)) {
        applyDefaults(game_);
        applyDefaultPalette(game_);
    }
}

// Tries to paint the title at once and welcomes directly if that worked. Otherwise the first later
// paint and a one-second timer compete to call welcome(); both may fire, and welcomed_ lets only
// the first through.
void MainWindow::finishStartUp(std::function<void()> afterWelcome)
{
    game_.display.screenMode = ScreenMode::Title;
    afterWelcome_ = std::move(afterWelcome);
    map_->updateScrollRanges();
    bool painted = false;
    const auto watch = connect(map_, &MapWidget::painted, this, [&painted] { painted = true; });
    map_->repaintNow();
    // The lambda holds a reference to the local variable painted, so the connection must not
    // outlive this function.
    disconnect(watch);
    if (painted) {
        welcome();
        return;
    }
    connect(map_, &MapWidget::painted, this, &MainWindow::welcome,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(1000, this, &MainWindow::welcome);
}

void MainWindow::welcome()
{
    if (welcomed_) return;
    welcomed_ = true;
    emit titleShown();
    makeBattleLog();
    sounds_->playSound(SoundEvent::Welcome);
    sounds_->prepare();  // with the welcome switched off, the game's first sound is not kept waiting
    dropQueuedInput();
    game_.flags.busy = 0;
    // The exchange empties afterWelcome_ as it hands the callback over, and the zero timer runs it
    // from the event loop after welcome() has returned.
    if (afterWelcome_) QTimer::singleShot(0, this, std::exchange(afterWelcome_, {}));
}

// A won game still has noGame at 0 but does not count here, so closing the window after a win asks
// no question.
bool MainWindow::gameInProgress() const
{
    return game_.flags.noGame == 0 && game_.state.gamePhase != GamePhase::GameWon;
}

// On Yes it returns with busy still set and the panel hidden, ready for the game to be ended. No
// and Cancel are treated alike: the game is released and the panel shown again.
bool MainWindow::confirmQuit()
{
    game_.flags.busy = 1;
    showStatusPanel(false);
    const auto answer =
        QtMessages(this).askYesNoCancel("Do you want to quit your current game?", "Game in progress");
    dropQueuedInput();
    if (answer == QtMessages::Answer::Yes) return true;
    game_.flags.busy = 0;
    showStatusPanel(true);
    return false;
}

void MainWindow::endCurrentGame()
{
    // leaveGame() goes on with the campaign when this flag is 1, so it is cleared before the game
    // is ended.
    game_.state.campaignActive = 0;
    endGame(game_, *ui_);
}

void MainWindow::showStop(const QString& text, const QString& caption)
{
    ui_->showMessage(text.toStdString(), caption.toStdString(), MessageIcon::Stop);
}

// Switching on returns true; switching off returns true only if the timer was running, so a caller
// can tell whether it stopped anything.
bool MainWindow::setStepTimer(bool on)
{
    if (on) {
        // An interval outside the range is pulled to its nearer end: 50 becomes 100 and 3000
        // becomes 1000.
        timer_.start(std::clamp(game_.display.stepIntervalMs, 100, 1000));
        shell_.timerRunning = 1;
        return true;
    }
    if (!shell_.timerRunning) return false;
    timer_.stop();
    shell_.timerRunning = 0;
    return true;
}

void MainWindow::runModal(const std::function<void()>& dialog)
{
    // Both values are read before the scope takes busy and the panel is hidden. A box opened
    // inside a step gives the panel its former state back; one opened outside a step shows the
    // panel afterwards in either case.
    const bool insideStep = game_.flags.busy != 0;
    const bool wasShown = panel_ && panel_->isVisible();
    {
        // A box opened from inside a game step must not let the timer back
        // in before the step has returned: the scope gives back the step's hold.
        const BusyScope busy(game_);
        showStatusPanel(false);
        dialog();
    }
    showStatusPanel(insideStep ? wasShown : true);
}

// Only the first call for a game builds anything; while the panel exists, a further call just
// takes the focus. Once destroyStatusPanel() has run, panel_ is null again and the next call
// builds a new set.
void MainWindow::createStatusPanel()
{
    if (!panel_) {
        battleLog().clear();  // a new game's log and summary
        summaryShown_ = false;
        panel_ = new StatusPanel(game_, shell_, map_->viewport());
        connect(panel_, &StatusPanel::focusToMainWindow, this, [this] { setFocus(); });
        odds_ = new OddsPanel(game_, panel_, map_->viewport());
        odds_->setEnabledByPlayer(ProgramSettings(configPath_).oddsPanel());
        connect(odds_, &OddsPanel::pressOnRequested, this, &MainWindow::attackUntilItFalls);
        turnLine_ = new TurnLine(game_, panel_, map_->viewport());
    }
    setFocus();
}

StatusPanel* MainWindow::statusPanel()
{
    return panel_;
}

OddsPanel* MainWindow::oddsPanel()
{
    return odds_;
}

void MainWindow::showOddsPanel(bool on)
{
    ProgramSettings(configPath_).setOddsPanel(on);
    if (odds_) odds_->setEnabledByPlayer(on);
}

void MainWindow::showBattleLog(bool on)
{
    ProgramSettings(configPath_).setBattleLog(on);
    makeBattleLog();
    logDock_->setVisible(on);
}

bool MainWindow::battleLogShown() const
{
    // isHidden() asks whether the dock itself was hidden, not whether it can be seen, so the log
    // still counts as shown while the whole window is minimized.
    return logDock_ && !logDock_->isHidden();
}

void MainWindow::saveBattleLog()
{
    FileDialogRequest request;
    request.title = "Save Battle Log";
    request.filters = {{"Text Files (*.txt)", "*.txt"}};
    request.defaultExtension = "txt";
    const FileChoice choice = ui_->chooseSaveFile(request);
    if (choice.outcome != FileDialogOutcome::Chosen) return;
    const QByteArray text = battleLog().text().toUtf8() + '\n';
    // A view into text, which therefore has to stay alive until the write below has returned.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.constData());
    writeFileReporting(choice.path, std::span<const uint8_t>(bytes, static_cast<size_t>(text.size())), *ui_,
                       "Unable to create file '%s'", "Save Battle Log");
}

// Holds busy for the whole run, so no timer tick slips in between the steps. It ends when a step
// changes the attacking or the defending territory, the game ends, the armies reach the limit or
// another phase comes up.
void MainWindow::attackUntilItFalls()
{
    if (game_.flags.busy || game_.flags.noGame || !odds_) return;
    const BusyScope busy(game_);
    const int from = game_.state.fromTerritory;
    const int to = game_.state.toTerritory;
    // At least 1, even for a lower panel limit. With a limit of 3, the attack is pressed again at
    // 4 armies and stops at 3.
    const int stopAt = std::max(1, odds_->stopAt());
    while (game_.flags.noGame == 0 && game_.state.fromTerritory == from && game_.state.toTerritory == to) {
        if (game_.state.gamePhase == GamePhase::Attack) {
            runStep(0);  // the timer's step fights the attack
        } else if (game_.state.gamePhase == GamePhase::ContinueAttack && isTerritory(game_, from) &&
                   game_.territories[from].armies > stopAt) {
            runStep(to);  // the click on the defender again
        } else {
            break;
        }
    }
}

// The QPointers turn null as their widgets are deleted, so a second call, as when the window
// closes after leaveGame(), deletes nothing. The odds panel and turn line were made with panel_
// and go before it.
void MainWindow::destroyStatusPanel()
{
    delete odds_;
    delete turnLine_;
    delete panel_;
}

void MainWindow::showStatusPanel(bool shown)
{
    // The bar charts cover the whole window; the panel waits for the map.
    if (panel_) panel_->setVisible(shown && game_.display.screenMode != ScreenMode::BarCharts);
}

void MainWindow::tick()
{
    if (game_.flags.busy || game_.flags.noGame || map_->dragging()) return;
    if (game_.state.gamePhase == GamePhase::Held) {
        // A tick in the held phase only tries to resume; the next step waits for a later tick. The
        // recorder hears of it only when the game really resumed.
        if (resumePausedGame(game_, *ui_)) recorder_.resume(game_);
        return;
    }
    // In the background the timer's steps come two at a time.
    runStep(0, shell_.windowInactive == 1);
}

// The recorder is told before and after each gameStep(), and the answers given in between reach it
// through recordingUi_. Keep the three calls together and in this order.
void MainWindow::runStep(int clicked, bool again)
{
    const BusyScope busy(game_);
    recorder_.step(game_, clicked);
    gameStep(game_, *recordingUi_, clicked);
    recorder_.stepped(game_);
    // The first step may have ended the game, so noGame is checked again. The second step passes
    // 0, so a click is not played twice.
    if (again && game_.flags.noGame == 0) {
        recorder_.step(game_, 0);
        gameStep(game_, *recordingUi_, 0);
        recorder_.stepped(game_);
    }
    afterStep();
    cueHumanTurn();
}

// Runs after every step, but builds the summary once per game: summaryShown_ stays set until
// createStatusPanel() makes the panel for a new game.
void MainWindow::afterStep()
{
    if (odds_) odds_->refresh();
    if (turnLine_) turnLine_->refresh();
    if (game_.flags.noGame != 0 || game_.state.gamePhase != GamePhase::GameWon || summaryShown_) return;
    summaryShown_ = true;
    // The summary of an earlier game may still be open. If it was closed, it deleted itself and
    // the QPointer is null.
    delete summary_;
    summary_ = new GameSummaryDialog(game_, this);
    summary_->setAttribute(Qt::WA_DeleteOnClose);
    auto* views = new StatisticsCommands(*this);
    // Parented to the dialog, so the command object lives exactly as long as the buttons that use
    // it.
    views->setParent(summary_);
    connect(summary_, &GameSummaryDialog::statisticsRequested, views,
            &StatisticsCommands::showPlayerStatistics);
    connect(summary_, &GameSummaryDialog::graphsRequested, views, &StatisticsCommands::showPlayerStandings);
    // Queued, as is the new game below, so the work starts from the event loop after the dialog's
    // own handler has returned.
    connect(summary_, &GameSummaryDialog::saveReplayRequested, this, &MainWindow::saveReplay,
            Qt::QueuedConnection);
    connect(summary_, &GameSummaryDialog::newGameRequested, this, &MainWindow::newGame, Qt::QueuedConnection);
    summary_->show();
}

TurnLine* MainWindow::turnLine()
{
    return turnLine_;
}

GameSummaryDialog* MainWindow::gameSummary()
{
    return summary_;
}

void MainWindow::cueHumanTurn()
{
    const GameStateBlock& s = game_.state;
    if (game_.flags.noGame == 1 || !isPlayerSlot(s.currentPlayer) ||
        !isHuman(game_.playerRecords[s.currentPlayer]))
        return;
    const bool setUp = isSetUpPhase(s.gamePhase);
    if (!setUp && s.gamePhase != GamePhase::PlaceSelect && s.gamePhase != GamePhase::ArmiesComputed) return;
    const std::tuple<int, int, bool> turn{s.roundNumber, s.currentPlayer, setUp};
    if (turn == cuedTurn_) return;
    // Stored before the window's state is checked, so a turn that began in the active window
    // raises no alert if the player switches away during it. For example, once {3, 2, false} is
    // stored, the later steps of player 2 in round 3 return above.
    cuedTurn_ = turn;
    if (isActiveWindow()) return;
    ++attentionRequests_;
    QApplication::alert(this);
}

void MainWindow::onMapClicked(QPoint position)
{
    // Comes before the busy check: a click on the charts only brings back the map and the panel,
    // and never reaches the game.
    if (game_.display.screenMode == ScreenMode::BarCharts) {
        game_.display.screenMode = ScreenMode::Map;
        map_->repaintNow();
        showStatusPanel(true);
        return;
    }
    if (game_.flags.busy || game_.flags.noGame) return;
    // The rings' pauses let timers in; the game is held from the click on.
    const BusyScope busy(game_);
    const HitResult hit = hitTestTerritory(game_, image_, map_->view(), position.x(), position.y());
    // Answered before the step, while the game is still in the state the player clicked on. A
    // click beside every territory also goes on to runStep().
    highlighter_->answerClick(hit);
    runStep(hit.territory);
}

void MainWindow::leaveGame()
{
    recorder_.stop();
    // Without this, a new game opening with the same round, player and set-up state as the last
    // cue would not ask for attention.
    cuedTurn_ = {-1, -1, false};
    setStepTimer(false);
    destroyStatusPanel();
    game_.display.screenMode = ScreenMode::Title;
    setWindowTitle(QStringLiteral("Orvantis"));
    destroyMapImage(image_);
    map_->imageReplaced();
    map_->updateScrollRanges();
    map_->repaintNow();
    // Comes last, because the next scenario needs the old panels, timer and map image already
    // cleared away.
    if (game_.state.campaignActive == 1) continueCampaign();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Escape: {
            const int p = game_.state.currentPlayer;
            // Escape only leaves a request in shell_, and only on a human's turn; nothing is ended
            // here.
            if (game_.flags.noGame == 0 && isPlayerSlot(p) && isHuman(game_.playerRecords[p]) &&
                shell_.exitRequested == 0)
                shell_.exitRequested = 1;
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Enter on the numeric keypad arrives with KeypadModifier, so that one modifier is let
            // through.
            if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)
                clickFocusTerritory();
            break;
        case Qt::Key_Left:
            map_->scrollMap(ScrollAxis::Horizontal, -50);
            break;
        case Qt::Key_Up:
            map_->scrollMap(ScrollAxis::Vertical, -50);
            break;
        case Qt::Key_Right:
            map_->scrollMap(ScrollAxis::Horizontal, 50);
            break;
        case Qt::Key_Down:
            map_->scrollMap(ScrollAxis::Vertical, 50);
            break;
        default:
            break;
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || game_.flags.noGame == 1) return;
    const bool active = isActiveWindow();
    // Any loss of activation stops the timer here, not just minimizing. With the setting off the
    // timer runs on, and windowInactive makes each tick play two steps.
    if (game_.display.pauseWhenMinimized) setStepTimer(active);
    shell_.windowInactive = active ? 0 : 1;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        // Refusing the question leaves the window open and the game running. A won game skips the
        // question but is still ended below, since its noGame is 0.
        if (gameInProgress() && !confirmQuit()) {
            event->ignore();
            return;
        }
        if (game_.flags.noGame == 0) endCurrentGame();
    }
    setStepTimer(false);
    destroyStatusPanel();
    sounds_->playSound(SoundEvent::Farewell);  // it plays to its end
    event->accept();
}

}  // namespace orv
