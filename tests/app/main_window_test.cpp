/*
 * Drives a real MainWindow through start-up, configuration, menus, a new game, leaving and
 * loading, and checks the game state, the files and the boxes that result. A modal box blocks the
 * call that opens it, so a test sets up a DialogAnswerer first; its timer fires inside the box's
 * own event loop and clicks or rejects from there. init gives each test an empty configuration
 * folder before a window is made, so no test sees settings another one saved. Tests that show the
 * window wait for its exposure and then call finishStartUp before using it.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <cstdlib>

#include "map/map_widget.h"
#include "map/screen_painter.h"
#include "model/text_field.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "shell/main_window.h"
#include "shell/qt_file_dialogs.h"
#include "shell/qt_game_ui.h"
#include "shell/sound_player.h"
#include "shell/status_panel.h"

using namespace orv;

namespace {

// Answers every modal box that opens with act; rejects what act leaves open,
// so a broken test fails instead of hanging.
class DialogAnswerer : public QObject {
public:
    // The caller's action returns true once it has dealt with the box and false to have it
    // rejected. It runs from the timer while the test itself is stuck in the call that opened the
    // box, so locals it captures by reference must outlive the answerer's use.
    explicit DialogAnswerer(std::function<bool(QWidget*)> act) : act_(std::move(act))
    {
        // Passing this as the context ends the connection with the answerer, so the lambda cannot
        // run on a destroyed object.
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            // The title is noted at every tick that finds a modal box, before the action runs. A
            // box left open over two ticks would be listed twice, so the exact comparisons of seen
            // need each box to close at its first tick.
            seen << modal->windowTitle();
            // Invoking reject by name works on a plain QWidget pointer, whichever dialog class is
            // behind it.
            if (!act_(modal)) QMetaObject::invokeMethod(modal, "reject");
        });
        // The timer repeats, so boxes that open one after another are each answered in turn.
        timer_.start(20);
    }
    QStringList seen;
    // Swaps the reaction but keeps seen, so one list can cover several steps of a test.
    void setAction(std::function<bool(QWidget*)> act) { act_ = std::move(act); }

private:
    std::function<bool(QWidget*)> act_;
    QTimer timer_;
};

// Compares the whole text, mnemonic included: "&No" matches, "No" does not. If no button has the
// text it returns false, which an action can pass on to have the box rejected.
bool clickButton(QWidget* w, const QString& text)
{
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) {
            b->click();
            return true;
        }
    return false;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startsOnTheTitleScreen();
    void settingsOfTheConfigurationTakeEffect();
    void aBrokenConfigurationLeavesTheDefaults();
    void saveConfigurationAsksAndWritesTheUsersFile();
    void menuBarHasTheFiveMenus();
    void newGameOnTheInternalMapStartsTheTimerAndThePanel();
    void exitDuringAGameAsksAndStaysOpen();
    void loadGameCancelledKeepsTheSettingsAndABadFileIsReported();

private:
    // An answerer that lives until the next test starts.
    DialogAnswerer& answerAll(std::function<bool(QWidget*)> act)
    {
        answerer_ = std::make_unique<DialogAnswerer>(std::move(act));
        return *answerer_;
    }

    // Replacing the pointer deletes the previous test's folder together with its files.
    std::unique_ptr<QTemporaryDir> configHome_;
    std::unique_ptr<DialogAnswerer> answerer_;
};

// Each test reads and writes its own configuration folder.
void MainWindowTest::init()
{
    // Qt Test calls init before each test function, so the variable is in place before that test
    // constructs its window.
    configHome_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", configHome_->path().toLocal8Bit());
}

// With an empty configuration folder the window has only its built-in settings to start from.
void MainWindowTest::startsOnTheTitleScreen()
{
    MainWindow window;
    // The spy must be attached before finishStartUp, or the welcome sound would be emitted unseen.
    QSignalSpy sounds(&window.sounds(), &SoundPlayer::playing);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    QCOMPARE(sounds.size(), 1);
    QCOMPARE(sounds.at(0).at(0).toInt(), 173);  // the welcome
    QVERIFY(!titleNotice().isEmpty());
    QCOMPARE(window.configurationFile(), (configHome_->path() + "/orvantis/WinOrva.CNF").toStdString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvantis"));
    QCOMPARE(window.game().display.screenMode, ScreenMode::Title);
    QCOMPARE(window.game().flags.noGame, 1);
    QCOMPARE(window.game().flags.busy, 0);
    QVERIFY(!window.timerRunning());
}

void MainWindowTest::settingsOfTheConfigurationTakeEffect()
{
    Game saved;
    // The defaults fill the whole Game first, so the file holds sensible values apart from the
    // ones changed below.
    applyDefaults(saved);
    applyDefaultPalette(saved);
    saved.display.zoomPercent = 200;
    saved.display.stepIntervalMs = 150;
    saved.display.showContinentValues = 0;
    saved.display.placementBoxType = 2;
    saved.sounds.soundWelcome = 0;
    saved.palette[10] = {10, 20, 30};
    setText(saved.playerRecords[1].name, "Ada");
    const std::string path = (configHome_->path() + "/orvantis/WinOrva.CNF").toStdString();
    QtMessages messages(nullptr);
    // writeConfiguration can report through a modal box, so the answerer must be ready before the
    // call or the test would block.
    answerAll([](QWidget* w) { return clickButton(w, QStringLiteral("OK")); });
    QCOMPARE(writeConfiguration(saved, path, messages), 1);

    // Constructed only now, because the file has to be complete before a window looks for it.
    MainWindow window;
    QSignalSpy sounds(&window.sounds(), &SoundPlayer::playing);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    QCOMPARE(sounds.size(), 0);  // the welcome is switched off
    const Game& g = window.game();
    QCOMPARE(g.display.zoomPercent, 200);
    QCOMPARE(g.display.stepIntervalMs, 150);
    QCOMPARE(g.display.showContinentValues, 0);
    QCOMPARE(g.display.placementBoxType, 2);
    QCOMPARE(g.palette[10], (Rgb{10, 20, 30}));
    QCOMPARE(std::string(textOf(g.playerRecords[1].name)), std::string("Ada"));
    QCOMPARE(g.display.screenMode, ScreenMode::Title);
}

void MainWindowTest::aBrokenConfigurationLeavesTheDefaults()
{
    // QFile creates a missing file but not a missing folder.
    QDir(configHome_->path()).mkpath(QStringLiteral("orvantis"));
    QFile file(configHome_->path() + "/orvantis/WinOrva.CNF");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The right magic and a player name, then nothing: read part-way.
    QByteArray bytes("WinOrvaV01.4");
    // The file ends after 12 + 7 + 600 = 619 bytes. If what was read before the end were kept,
    // "Someone" or the filler bytes would turn up in the comparisons below.
    bytes.append("Someone");
    bytes.append(QByteArray(600, '\1'));
    file.write(bytes);
    // Closing flushes the buffered bytes to disk before the window reads them.
    file.close();
    MainWindow window;
    // A separately filled Game is the reference. Whole player records and the whole palette are
    // compared, so even one overwritten entry fails the test.
    Game defaults;
    applyDefaults(defaults);
    applyDefaultPalette(defaults);
    QCOMPARE(window.game().playerRecords, defaults.playerRecords);
    QCOMPARE(window.game().display.zoomPercent, 100);
    QCOMPARE(window.game().palette, defaults.palette);
}

// Saves twice with the same window: answering No must leave no file, answering Yes must write one
// that can be read back.
void MainWindowTest::saveConfigurationAsksAndWritesTheUsersFile()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    // Gives the saved file a value to recognise when it is read back at the end.
    window.game().display.stepIntervalMs = 700;
    QStringList texts;
    auto& answer = answerAll([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) texts << box->text();
        if (w->windowTitle() == QStringLiteral("Game Configuration Save"))
            return clickButton(w, QStringLiteral("&No"));
        return false;
    });
    window.saveConfiguration();
    QVERIFY(!QFile::exists(QString::fromStdString(window.configurationFile())));
    // The same answerer goes on, so seen and texts cover both rounds.
    answer.setAction([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) texts << box->text();
        if (w->windowTitle() == QStringLiteral("Game Configuration Save"))
            return clickButton(w, QStringLiteral("&Yes"));
        // After Yes a second box confirms the save; it has only to be closed with OK.
        return clickButton(w, QStringLiteral("OK"));
    });
    window.saveConfiguration();
    // One title comes from the round answered No, two from the round answered Yes.
    QCOMPARE(answer.seen, (QStringList{"Game Configuration Save", "Game Configuration Save", "WinOrva.CNF"}));
    QCOMPARE(texts.last(), QStringLiteral("Game settings have been saved"));
    QCOMPARE(texts.first(),
             QStringLiteral("Do you want to make the current settings your default settings?"));
    // Reading into a fresh Game shows that 700 came from the file and not from the window's
    // memory.
    Game reread;
    QCOMPARE(readConfiguration(reread, window.configurationFile()), 1);
    QCOMPARE(reread.display.stepIntervalMs, 700);
}

void MainWindowTest::menuBarHasTheFiveMenus()
{
    MainWindow window;
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Options", "&Statistics", "&Graphs", "&Help"}));
    QStringList file;
    for (QAction* a : window.menuBar()->actions().first()->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{"New Game", "Load Game", "Save Game", "Load Campaign", "-",
                                "Restart Current Game", "-", "Create a Campaign", "Save Configuration",
                                "Copy Map to Clipboard", "E&xit", "-", "Save Replay", "Watch Replay"}));
    QStringList statistics;
    // Index 2 is the Statistics menu by the order checked above.
    for (QAction* a : window.menuBar()->actions()[2]->menu()->actions())
        statistics << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(statistics.mid(0, 4),
             (QStringList{"Map Information", "Map Text Description", "Campaign Description", "-"}));
    DialogAnswerer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box) {
            // On failure QCOMPARE leaves the enclosing function with a bare return, which a lambda
            // returning bool does not allow, so it sits in a void lambda of its own.
            [&] { QCOMPARE(box->text(), QStringLiteral("No Game is in progress")); }();
        }
        return false;
    });
    window.showBarCharts();
    // Also shows that the box opened at all; otherwise the text check in the answerer could be
    // skipped without notice.
    QCOMPARE(answer.seen, QStringList{"Unable to Show Statistics"});
}

void MainWindowTest::newGameOnTheInternalMapStartsTheTimerAndThePanel()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    DialogAnswerer answer([](QWidget* w) {
        if (w->windowTitle() == QStringLiteral("Map Selection")) return clickButton(w, QStringLiteral("OK"));
        if (w->windowTitle() == QStringLiteral("Use This Map?")) return clickButton(w, QStringLiteral("YES"));
        return false;
    });
    QVERIFY(window.startNewGame());
    QCOMPARE(answer.seen, (QStringList{"Map Selection", "Use This Map?"}));
    QCOMPARE(window.game().flags.noGame, 0);
    QVERIFY(window.game().territoryCount > 0);
    QVERIFY(window.timerRunning());
    QVERIFY(window.statusPanel() != nullptr);
    QCOMPARE(window.game().display.screenMode, ScreenMode::Map);
    // The viewport owns the panel; only the end of the game destroys it, never a refresh.
    StatusPanel* panel = window.statusPanel();
    QCOMPARE(panel->parentWidget(), window.mapWidget().viewport());
    // The flag is set by hand, without the steps that end a game, so the refresh and the warning
    // run as if no game were on and must still leave the same panel in place.
    window.game().flags.noGame = 1;
    window.ui().refreshStatus();
    window.ui().showWarning(2);
    QCOMPARE(window.statusPanel(), panel);
    window.game().flags.noGame = 0;
}

// Answering Yes to the question ends the game and returns to the title screen, while the window
// stays open.
void MainWindowTest::exitDuringAGameAsksAndStaysOpen()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    DialogAnswerer answer([](QWidget* w) {
        if (w->windowTitle() == QStringLiteral("Map Selection")) return clickButton(w, QStringLiteral("OK"));
        if (w->windowTitle() == QStringLiteral("Use This Map?")) return clickButton(w, QStringLiteral("YES"));
        if (w->windowTitle() == QStringLiteral("Game in progress"))
            return clickButton(w, QStringLiteral("&Yes"));
        return false;
    });
    QVERIFY(window.startNewGame());
    window.requestExit();
    // Only membership is checked, because seen already begins with the two boxes of the new game.
    QVERIFY(answer.seen.contains(QStringLiteral("Game in progress")));
    QCOMPARE(window.game().flags.noGame, 1);
    QCOMPARE(window.game().display.screenMode, ScreenMode::Title);
    QVERIFY(window.isVisible());
    QVERIFY(!window.timerRunning());
}

void MainWindowTest::loadGameCancelledKeepsTheSettingsAndABadFileIsReported()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    window.game().display.stepIntervalMs = 700;  // changed, not saved
    // Steers the answerer: empty means cancel the file dialog, otherwise this path is typed into
    // it.
    QString file;
    QStringList texts;
    answerAll([&](QWidget* w) {
        // Message boxes come first, so the report of a bad file is recorded and closed with OK.
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            texts << box->text();
            return clickButton(w, QStringLiteral("OK"));
        }
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || file.isEmpty()) return false;  // Cancel
        // fileNameEdit is the object name of the line edit in Qt's own file dialog; a native
        // dialog would have no such child.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        // accept is protected in QFileDialog but public in QDialog. The cast makes it callable,
        // and being virtual it still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    window.loadGame();
    QCOMPARE(answerer_->seen, QStringList{"Load a Saved Game"});
    QVERIFY(texts.isEmpty());
    // A cancelled load must not fall back to stored or default settings.
    QCOMPARE(window.game().display.stepIntervalMs, 700);
    QCOMPARE(window.game().display.screenMode, ScreenMode::Title);
    QCOMPARE(window.game().flags.busy, 0);

    // The answerer holds file by reference, so this assignment alone makes the next dialog accept
    // a path.
    file = configHome_->filePath(QStringLiteral("short.sav"));
    QFile bad(file);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("WinOrvaV01.3 and nothing more");
    bad.close();
    window.loadGame();
    // texts was empty after the cancelled load, so this single entry belongs to the bad file.
    QCOMPARE(texts, QStringList{"Unable to read this file"});
    QCOMPARE(window.game().flags.noGame, 1);
    QCOMPARE(window.game().display.screenMode, ScreenMode::Title);
    QVERIFY(!window.timerRunning());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
