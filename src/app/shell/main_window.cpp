#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "map/bar_chart_painter.h"
#include "map/hit_test.h"
#include "map/map_files.h"
#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "map/palette_ops.h"
#include "map/screen_painter.h"
#include "model/defaults.h"
#include "model/model_ops.h"
#include "rules/end_of_game.h"
#include "rules/game_step.h"
#include "rules/new_armies.h"
#include "settings/map_selection.h"
#include "shell/blocking_pause.h"
#include "shell/qt_game_ui.h"
#include "shell/sound_player.h"
#include "shell/startup_palette.h"
#include "shell/status_panel.h"

namespace orv {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    game_.display.screenMode = 1;
    setWindowTitle(QStringLiteral("Orvantis"));
    map_ = new MapWidget(game_, image_, this);
    setCentralWidget(map_);
    highlighter_ = std::make_unique<MapHighlighter>(game_, image_, *map_, shell_, blockingPause);
    sounds_ = std::make_unique<SoundPlayer>(game_, shell_);
    ui_ = std::make_unique<QtGameUi>(*this);
    game_.flags.busy = 1;
    game_.flags.noGame = 1;
    shell_.windowInactive = 0;
    game_.rng.seed(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch() & 0xFFFF));
    applyDefaultPlayersAndSettings(game_);
    applyStartupPalette(game_);
    game_.display.screenMode = 1;
    setNewArmiesEstimate([](const Game& g, int p) { return computeNewArmies(g, p); });
    buildMenus();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::tick);
    connect(map_, &MapWidget::mapClicked, this, &MainWindow::onMapClicked);
    setFocusPolicy(Qt::StrongFocus);
    resize(1024, 768);
}

MainWindow::~MainWindow()
{
    timer_.stop();
    panel_.reset();
}

void MainWindow::finishStartUp()
{
    map_->updateScrollRanges();
    map_->repaintNow();
    sounds_->playSound(12);
    dropQueuedInput();
    game_.flags.busy = 0;
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("New Game"), this, [this] {
        if (gameInProgress() && !confirmQuit()) return;
        if (game_.flags.noGame == 0) {
            game_.state.campaignActive = 0;
            endGame(game_, *ui_);
        }
        startNewGame();
    });
    file->addSeparator();
    file->addAction(QStringLiteral("Copy Map to Clipboard"), this, &MainWindow::copyMapToClipboard);
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::requestExit);
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(QStringLiteral("Place Armies Dialog Box"), this, &MainWindow::choosePlacementBox);
    QMenu* statistics = menuBar()->addMenu(QStringLiteral("&Statistics"));
    statistics->setEnabled(false);
    QMenu* graphs = menuBar()->addMenu(QStringLiteral("&Graphs"));
    graphs->addAction(QStringLiteral("Bar Charts"), this, &MainWindow::showBarCharts);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Refresh Display"), this, [this] { map_->repaintNow(); });
    help->addAction(QStringLiteral("Pause Game"), this, &MainWindow::pauseGame);
    QAction* about = help->addAction(QStringLiteral("&About"), this, &MainWindow::showAbout);
    about->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Slash));
}

bool MainWindow::gameInProgress() const { return game_.flags.noGame == 0 && game_.state.gamePhase != PhaseGameWon; }

bool MainWindow::confirmQuit()
{
    game_.flags.busy = 1;
    showStatusPanel(false);
    const auto answer = QMessageBox::question(this, QStringLiteral("Game in progress"),
                                              QStringLiteral("Do you want to quit your current game?"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) return true;
    game_.flags.busy = 0;
    showStatusPanel(true);
    return false;
}

bool MainWindow::setStepTimer(bool on)
{
    if (on) {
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
    game_.flags.busy = 1;
    showStatusPanel(false);
    dialog();
    dropQueuedInput();
    game_.flags.busy = 0;
    showStatusPanel(true);
}

void MainWindow::createStatusPanel()
{
    if (!panel_) {
        panel_ = std::make_unique<StatusPanel>(game_, shell_, map_->viewport());
        connect(panel_.get(), &StatusPanel::focusToMainWindow, this, [this] { setFocus(); });
    }
    setFocus();
}

void MainWindow::destroyStatusPanel() { panel_.reset(); }

void MainWindow::showStatusPanel(bool shown)
{
    if (panel_) panel_->setVisible(shown);
}

void MainWindow::tick()
{
    if (game_.flags.busy || game_.flags.noGame || map_->dragging()) return;
    if (game_.state.gamePhase == PhaseHeld) {
        if (shell_.exitRequested) {
            shell_.exitRequested = 0;
            game_.state.gamePhase = shell_.phaseBeforePause;
            if (panel_) panel_->refreshStatus();
        }
        return;
    }
    game_.flags.busy = 1;
    gameStep(game_, *ui_, 0);
    if (shell_.windowInactive == 1 && game_.flags.noGame == 0) gameStep(game_, *ui_, 0);
    dropQueuedInput();
    game_.flags.busy = 0;
}

void MainWindow::onMapClicked(QPoint position)
{
    if (game_.display.screenMode == 10) {
        game_.display.screenMode = 0;
        map_->repaintNow();
        showStatusPanel(true);
        return;
    }
    if (game_.flags.busy || game_.flags.noGame) return;
    game_.flags.busy = 1;
    const HitResult hit = hitTestTerritory(game_, image_, map_->view(), position.x(), position.y());
    highlighter_->answerClick(hit);
    gameStep(game_, *ui_, hit.territory);
    dropQueuedInput();
    game_.flags.busy = 0;
}

bool MainWindow::selectMap()
{
    if (!runMapSelection(game_, this)) return false;
    for (;;) {
        game_.flags.noGame = 1;
        game_.display.screenMode = 4;
        map_->repaintNow();
        if (game_.state.mapSource == -1 && !chooseMapFile(game_, this)) return false;
        if (!loadMap(game_, image_, *ui_)) {
            const QString path = QString::fromLocal8Bit(game_.state.mapPath.data());
            QMessageBox::critical(this, QStringLiteral("File Open error"), QStringLiteral("Unable to load file: '%1'").arg(path));
            return false;
        }
        deriveMapTables(game_, image_);
        map_->imageReplaced();
        map_->updateScrollRanges();
        game_.display.screenMode = 2;
        // The preview shows the continents, each in a colour of its own.
        for (int t = 1; t <= game_.territoryCount; ++t) {
            const int c = game_.territories[t].continent;
            image_.colourTable[territorySlot(t)] = game_.playerRecords[(c - 1) % kPlayerSlots + 1].colour;
        }
        map_->repaintNow();
        const MapAnswer answer = askUseThisMap(game_, image_, this);
        if (answer == MapAnswer::Yes) break;
        if (answer == MapAnswer::Cancel || game_.state.mapSource != -1) return false;
    }
    for (int t = 1; t <= game_.territoryCount; ++t) game_.territories[t].owner = 0;
    recolourTerritories(game_, image_, -1);
    game_.display.screenMode = 0;
    map_->repaintNow();
    return true;
}

bool MainWindow::startNewGame()
{
    game_.flags.busy = 1;
    GameStateBlock& s = game_.state;
    s.currentPlayer = s.roundNumber = s.blockadeActive = s.markedTerritory = s.armiesToPlace = 0;
    s.fromTerritory = s.toTerritory = 0;
    s.gamePhase = PhaseHeld;
    s.campaignActive = 0;
    game_.territoryCount = game_.continentCount = 0;
    if (!selectMap()) {
        game_.display.screenMode = 1;
        map_->updateScrollRanges();
        map_->repaintNow();
        game_.flags.busy = 0;
        return false;
    }
    game_.flags.busy = 0;
    game_.flags.noGame = 0;
    s.gamePhase = PhaseSetUp;
    setStepTimer(true);
    createStatusPanel();
    map_->updateScrollRanges();
    showStatusPanel(true);
    return true;
}

void MainWindow::leaveGame()
{
    setStepTimer(false);
    destroyStatusPanel();
    game_.display.screenMode = 1;
    setWindowTitle(QStringLiteral("Orvantis"));
    destroyMapImage(image_);
    map_->imageReplaced();
    map_->updateScrollRanges();
    map_->repaintNow();
}

void MainWindow::copyMapToClipboard()
{
    if (game_.flags.noGame == 1 || image_.empty()) return;
    QImage copy(image_.mapWidth, image_.mapHeight, QImage::Format_RGB32);
    if (copy.isNull()) {
        QMessageBox::critical(this, QStringLiteral("Memory Error"), QStringLiteral("Unable to allocate clipboard memory"));
        return;
    }
    for (int y = 0; y < image_.mapHeight; ++y)
        for (int x = 0; x < image_.mapWidth; ++x) {
            const Rgb c = image_.colourTable[image_.pixel(x, y)];
            copy.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    QApplication::clipboard()->setImage(copy);
}

void MainWindow::pauseGame()
{
    if (game_.flags.noGame == 1) return;
    if (game_.state.gamePhase != PhaseHeld) {
        shell_.phaseBeforePause = game_.state.gamePhase;
        game_.state.gamePhase = PhaseHeld;
        if (panel_) panel_->refreshStatus();
    }
}

void MainWindow::showBarCharts()
{
    if (game_.state.gamePhase < 0 || game_.flags.noGame == 1) {
        runModal([this] {
            QMessageBox::warning(this, QStringLiteral("Unable to Show Statistics"), QStringLiteral("No Game is in progress"));
        });
        return;
    }
    recountPlayers(game_);
    showStatusPanel(false);
    game_.display.screenMode = 10;
    map_->repaintNow();
}

void MainWindow::showAbout()
{
    runModal([this] {
        QDialog about(this);
        about.setWindowTitle(QStringLiteral("About Orvantis"));
        auto* layout = new QVBoxLayout(&about);
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(map_->titlePicture().scaledToWidth(300, Qt::SmoothTransformation)));
        layout->addWidget(picture);
        auto* version = new QLabel(QString::fromLatin1(kVersionText));
        version->setAlignment(Qt::AlignCenter);
        layout->addWidget(version);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
        connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
        layout->addWidget(buttons);
        centreOver(about, this);
        about.exec();
    });
}

void MainWindow::choosePlacementBox()
{
    runModal([this] { runPlacementBoxDialog(game_, shell_, this); });
}

void MainWindow::requestExit()
{
    game_.flags.busy = 1;
    showStatusPanel(false);
    if (game_.flags.noGame == 1 || game_.state.gamePhase == PhaseGameWon) {
        game_.state.campaignActive = 0;
        if (game_.flags.noGame == 0) endGame(game_, *ui_);
        closing_ = true;
        close();
        return;
    }
    const auto answer = QMessageBox::question(this, QStringLiteral("Game in progress"),
                                              QStringLiteral("Do you want to quit your current game?"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes) {
        game_.state.campaignActive = 0;
        endGame(game_, *ui_);
    } else {
        showStatusPanel(true);
    }
    dropQueuedInput();
    game_.flags.busy = 0;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: {
        const int p = game_.state.currentPlayer;
        if (game_.flags.noGame == 0 && isPlayerSlot(p) && isHuman(game_.playerRecords[p]) && shell_.exitRequested == 0)
            shell_.exitRequested = 1;
        break;
    }
    case Qt::Key_Left: map_->scrollMap(0, -50); break;
    case Qt::Key_Up: map_->scrollMap(1, -50); break;
    case Qt::Key_Right: map_->scrollMap(0, 50); break;
    case Qt::Key_Down: map_->scrollMap(1, 50); break;
    default: break;
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || game_.flags.noGame == 1) return;
    const bool active = isActiveWindow();
    if (game_.display.pauseWhenMinimized) setStepTimer(active);
    shell_.windowInactive = active ? 0 : 1;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        game_.flags.busy = 1;
        showStatusPanel(false);
        if (gameInProgress() && !confirmQuit()) {
            event->ignore();
            return;
        }
        game_.state.campaignActive = 0;
        if (game_.flags.noGame == 0) endGame(game_, *ui_);
    }
    setStepTimer(false);
    destroyStatusPanel();
    sounds_->playSound(5);  // the farewell plays to its end
    event->accept();
}

}  // namespace orv
