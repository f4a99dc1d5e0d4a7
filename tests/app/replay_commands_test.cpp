// File > "Watch Replay" in the real window: a damaged file is refused with
// its message, a good one is played with its controls and the window comes
// back to the title screen with the user's settings.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "map/map_files.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "rules/game_step.h"
#include "settings/replay_watch_dialog.h"
#include "shell/application_names.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"
#include "startup/open_at_start.h"
#include "support/modal_answer.h"

using namespace orv;

namespace {

// A recorded game of four computer players on the built-in map, to its end
// or 1500 steps.
std::string recordedComputerGame()
{
    // The four players are all computer-run and the quiet interface stands in for the window, so
    // the whole game plays out in this function without input. If the map does not load, the
    // result is an empty string, which the damaged-replay test checks for before it uses the text.
    auto g = std::make_unique<Game>();
    applyDefaultPalette(*g);
    applyDefaults(*g);
    for (int p = 1; p <= 4; ++p) {
        g->playerRecords[p].status = StatusActive;
        g->playerRecords[p].kind = Balanced;
    }
    g->state.mapSource = MapSource::Orvantis;
    MapImage image;
    QuietUi quiet;
    if (!loadMap(*g, image, quiet)) return {};
    deriveMapTables(*g, image);
    for (int t = 1; t <= g->territoryCount; ++t) g->territories[t].owner = 0;
    g->flags.noGame = 0;
    enterPhase(*g, GamePhase::SetUp);
    repairLoadedGame(*g);
    // A fixed seed keeps the recorded game the same from run to run. It is set before the recorder
    // starts, so the recording begins from the seeded state.
    g->rng.seed(4242);
    ReplayRecorder recorder;
    recorder.beginNewGame(*g);
    RecordingGameUi ui(quiet, recorder);
    // The recorder is told before and after every game step, so each step in the recording is
    // bracketed by the state around it. The limit of 1500 bounds the test's run time; a game that
    // is not won by then still gives a usable, shorter recording.
    for (int n = 0; n < 1500 && g->state.gamePhase != GamePhase::GameWon; ++n) {
        recorder.step(*g, 0);
        gameStep(*g, ui, 0);
        recorder.stepped(*g);
    }
    return recorder.text();
}

// Puts the text into the folder and returns the full path. The stream is a temporary that closes
// at the end of its statement, so the file is complete before the path is handed out. Binary mode
// keeps line ends as recorded, and an existing file of that name is overwritten, which the loop
// over bad replays relies on.
QString write(const QTemporaryDir& folder, const QString& name, const std::string& text)
{
    const QString path = folder.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    return path;
}

}  // namespace

// QtTest calls init() and cleanup() around each test slot, so every test starts with a new folder
// and a new window and none sees another's game or settings.
class ReplayCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aDamagedReplayIsRefusedWithItsMessage();
    void aReplayIsWatchedWithItsControls();
    void aReplayNamedOnTheCommandLineIsWatched();
    void aGamePlayedInTheWindowIsSavedAsAReplayThatPlaysAgain();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<MainWindow> window_;
};

void ReplayCommandsTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    // Must come before the window is built: configuration that follows the XDG convention then
    // lands in the temporary folder, not in that of the user running the tests.
    qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
    nameApplication();
    window_ = std::make_unique<MainWindow>();
    window_->resize(1000, 760);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->finishStartUp();
}

void ReplayCommandsTest::cleanup()
{
    // Destroys the window while its folder still exists; the folder itself is replaced by the next
    // init().
    window_.reset();
}

void ReplayCommandsTest::aDamagedReplayIsRefusedWithItsMessage()
{
    const std::string good = recordedComputerGame();
    QVERIFY(!good.empty());
    std::string changedMap = good;
    const auto check = changedMap.find("mapcheck ");
    // Replaces the line from its keyword up to, but not including, the line break. The file keeps
    // its shape and its map name, and only the check value differs, so the refusal must come from
    // comparing the map.
    changedMap.replace(check, changedMap.find('\n', check) - check, "mapcheck 42 00000000000000ff");
    struct Case {
        std::string text;
        QString message;
    };
    // The first message stops before the line number, which depends on the recording's length;
    // that is why the texts are compared by their beginning.
    const Case cases[] = {
        {good.substr(0, good.size() / 2),
         "This replay cannot be played: it is damaged (the file ends early, after line "},
        {changedMap,
         "This replay cannot be played: its map Orvantis has changed since the game was recorded."},
    };
    for (const Case& c : cases) {
        const QString path = write(*folder_, QStringLiteral("bad.replay"), c.text);
        QString text, caption;
        // The answer is registered before the call below, because a modal box holds that call
        // until it is dismissed.
        testing::answerNextModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                text = box->text();
                caption = box->windowTitle();
                box->accept();
            }
        });
        QVERIFY(!window_->watchReplayFile(path));
        QVERIFY2(text.startsWith(c.message), qPrintable(text));
        QCOMPARE(caption, QStringLiteral("Replay Error"));
        // Nothing was played: still the title screen, no game.
        QCOMPARE(window_->game().flags.noGame, 1);
        QCOMPARE(window_->game().display.screenMode, ScreenMode::Title);
        QCOMPARE(window_->game().flags.busy, 0);
    }
}

void ReplayCommandsTest::aReplayNamedOnTheCommandLineIsWatched()
{
    const QString path = write(*folder_, QStringLiteral("given.replay"), recordedComputerGame());
    bool watching = false;
    // The flag is set only if the modal window really is the watch dialog, so an error box in its
    // place cannot pass the test. Stopping at once lets openAtStart return.
    testing::answerNextModal([&](QWidget* w) {
        if (auto* dialog = qobject_cast<ReplayWatchDialog*>(w)) {
            watching = true;
            testing::buttonWithText(dialog, QStringLiteral("St&op Watching"))->click();
        }
    });
    openAtStart(*window_, {StartRequest::Open::Replay, path});
    QVERIFY(watching);
}

void ReplayCommandsTest::aReplayIsWatchedWithItsControls()
{
    const QString path = write(*folder_, QStringLiteral("good.replay"), recordedComputerGame());
    window_->game().display.stepIntervalMs = 730;  // the user's own, back after watching
    QStringList names, positions;
    int roundAfterJump = -1;
    bool panelShown = false;
    // Runs while watchReplayFile is still waiting on the dialog. What the dialog shows is copied
    // into the variables above and compared after the call, when the dialog is gone.
    testing::answerNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ReplayWatchDialog*>(w);
        if (!dialog) return;
        // Every control carries its caption for screen readers; labels lead to theirs.
        for (QWidget* c : dialog->findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractSlider*>(c) ||
                qobject_cast<QAbstractSpinBox*>(c) || !c->accessibleName().isEmpty())
                names << c->accessibleName();
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->accessibleName().isEmpty()) QVERIFY(label->buddy());
        auto* position = dialog->findChild<QLabel*>(QStringLiteral("positionLabel"));
        auto* step = testing::buttonWithText(dialog, QStringLiteral("S&tep"));
        // Three clicks must give "step 3 of" a total in the position text, which the pattern below
        // checks.
        for (int i = 0; i < 3; ++i) step->click();
        positions << position->text();
        dialog->findChild<QSpinBox*>(QStringLiteral("roundBox"))->setValue(2);
        testing::buttonWithText(dialog, QStringLiteral("&Jump to Round"))->click();
        // Read straight after the click, so the jump has to be complete when the click returns. It
        // also has to be read in here, since the game goes back to the title screen once watching
        // ends.
        roundAfterJump = window_->game().state.roundNumber;
        positions << position->text();
        panelShown = window_->statusPanel() && window_->statusPanel()->isVisible();
        // 60 steps a second: ticks come during the steps' own pauses and wait.
        dialog->findChild<QSlider*>(QStringLiteral("speedSlider"))->setValue(7);
        testing::buttonWithText(dialog, QStringLiteral("&Play"))->click();
        // Keeps the event loop running so that playback can advance. Pausing before the position
        // is read makes the text stand still.
        QTest::qWait(600);
        testing::buttonWithText(dialog, QStringLiteral("&Pause"))->click();
        positions << position->text();
        testing::buttonWithText(dialog, QStringLiteral("St&op Watching"))->click();
    });
    QVERIFY(window_->watchReplayFile(path));
    // Buttons, sliders and spin boxes are listed even when their accessible name is empty, so a
    // control that lacks one appears as an empty entry and breaks this comparison. The order is
    // that of findChildren.
    QCOMPARE(names, (QStringList{"Position", "Speed", "Steps per second", "Round", "Jump to Round", "Play",
                                 "Step", "Stop Watching"}));
    // The total may not be zero. value() gives an empty string for a missing entry, so a dialog
    // that never opened fails the match here instead of crashing.
    static const QRegularExpression afterThreeSteps(QStringLiteral("^Round [0-9]+, step 3 of [1-9][0-9]*$"));
    QVERIFY2(afterThreeSteps.match(positions.value(0)).hasMatch(), qPrintable(positions.value(0)));
    QCOMPARE(roundAfterJump, 2);
    QVERIFY2(positions.value(1).startsWith(QStringLiteral("Round 2, step ")), qPrintable(positions.value(1)));
    QVERIFY(positions.value(2) != positions.value(1));  // playing went on
    QVERIFY2(positions.value(2).startsWith(QStringLiteral("Round ")), qPrintable(positions.value(2)));
    QVERIFY(panelShown);
    // Back on the title screen with the user's settings.
    QCOMPARE(window_->game().flags.noGame, 1);
    QCOMPARE(window_->game().flags.busy, 0);
    QCOMPARE(window_->game().display.screenMode, ScreenMode::Title);
    QCOMPARE(window_->game().display.stepIntervalMs, 730);
    QVERIFY(!window_->statusPanel());
}

void ReplayCommandsTest::aGamePlayedInTheWindowIsSavedAsAReplayThatPlaysAgain()
{
    // Nothing to save before the first game.
    QString warning;
    testing::answerNextModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) warning = box->windowTitle() + ": " + box->text();
    });
    window_->saveReplay();
    QCOMPARE(warning, QStringLiteral("Unable to Save Replay: No game has been recorded yet"));

    // New Game on the built-in map, computers only, quick steps.
    Game& g = window_->game();
    g.display.stepIntervalMs = 100;
    g.rng.seed(77);
    g.state.mapSource = MapSource::Orvantis;
    for (int p = 1; p <= kPlayerSlots; ++p) g.playerRecords[p].kind = Balanced;
    // Two modal windows follow each other. The answer to the second is registered before OK is
    // clicked, because the click may open it and not return until it is closed.
    testing::answerNextModal([](QWidget* selection) {
        testing::answerNextModal(
            [](QWidget* useIt) { testing::buttonWithText(useIt, QStringLiteral("YES"))->click(); });
        testing::buttonWithText(selection, QStringLiteral("OK"))->click();
    });
    QVERIFY(window_->startNewGame());
    // The game advances through the event loop, which this wait keeps running for up to a minute.
    // Two rounds give the recording some substance before it is paused.
    QTRY_VERIFY_WITH_TIMEOUT(g.state.roundNumber >= 2, 60000);
    window_->pauseGame();

    const QString path = folder_->filePath(QStringLiteral("played.replay"));
    testing::answerNextModal([&](QWidget* w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            // QFileDialog makes accept() protected, while it is public in QDialog, hence the cast.
            // The call still reaches the file dialog's own version because it is virtual.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    window_->saveReplay();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    Replay replay;
    std::string reason;
    QVERIFY2(parseReplay(text, replay, reason), reason.c_str());
    QVERIFY(text.find("\npause\n") != std::string::npos);
    // An empty string means the replay ran to its end without a complaint; comparing strings puts
    // any complaint into the test's output.
    QCOMPARE(QString::fromStdString(playWholeReplay(replay)), QString());
    // Fields count from 0, so 1 to 3 skips the first word and keeps the round, the player and the
    // phase. A game paused in round 2 on player 3 must give "2 3" followed by the number of the
    // Held phase, matching the live game.
    QCOMPARE(QString::fromStdString(replay.finalPosition).section(' ', 1, 3), QStringLiteral("%1 %2 %3")
                                                                                  .arg(g.state.roundNumber)
                                                                                  .arg(g.state.currentPlayer)
                                                                                  .arg(int(GamePhase::Held)));

    // A second game in the same window starts its replay afresh: nothing the
    // first game left behind makes it play otherwise.
    testing::answerNextModal([](QWidget* quit) {
        testing::answerNextModal([](QWidget* selection) {
            testing::answerNextModal(
                [](QWidget* useIt) { testing::buttonWithText(useIt, QStringLiteral("YES"))->click(); });
            testing::buttonWithText(selection, QStringLiteral("OK"))->click();
        });
        testing::buttonWithText(quit, QStringLiteral("&Yes"))->click();
    });
    window_->newGame();
    QVERIFY(window_->recorder().recording());
    QTRY_VERIFY_WITH_TIMEOUT(g.state.roundNumber >= 3, 60000);
    // Taken while the second game is still running, without pausing it. A pause line in the text
    // could therefore only be left over from the first game.
    const Replay second = window_->recorder().replay();
    QVERIFY(formatReplay(second).find("\npause\n") == std::string::npos);  // the first game's pause
    QCOMPARE(QString::fromStdString(playWholeReplay(second)), QString());
}

QTEST_MAIN(ReplayCommandsTest)
#include "replay_commands_test.moc"
