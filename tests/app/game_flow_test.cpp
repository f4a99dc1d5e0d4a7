// One game played through the real main window, from the title screen to
// Exit: every dialog is answered by polling the active modal widget.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <vector>

#include "map/map_widget.h"
#include "map/palette.h"
#include "model/model_ops.h"
#include "persistence/saved_game.h"
#include "replay/replay_player.h"
#include "shell/application_names.h"
#include "shell/army_count_box.h"
#include "shell/main_window.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"
#include "shell/title_fitting.h"
#include "support/territory_point.h"

using namespace orv;

namespace {

// Answers whatever modal window is open with the current handler; what the
// handler leaves open is rejected, so a broken test fails instead of hanging.
class Answerer : public QObject {
public:
    using Handler = std::function<bool(QWidget*)>;

    explicit Answerer(Handler handler) : handler_(std::move(handler))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            seen << modal->windowTitle();
            if (!handler_(modal)) {
                unanswered << modal->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
        timer_.start(10);
    }

    QStringList seen;
    QStringList unanswered;

private:
    Handler handler_;
    QTimer timer_;
};

bool click(QWidget* root, const QString& text)
{
    for (auto* b : root->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible()) {
            b->click();
            return true;
        }
    return false;
}

bool chooseFile(QWidget* w, const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return false;
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

struct Position {
    std::vector<std::pair<int, int>> territories;  // owner, armies
    GamePhase phase = GamePhase::Held;
    int player = 0;
    int round = 0;
    int armiesToPlace = 0;

    static Position of(const Game& g)
    {
        Position p{{}, g.state.gamePhase, g.state.currentPlayer, g.state.roundNumber, g.state.armiesToPlace};
        for (int t = 1; t <= g.territoryCount; ++t)
            p.territories.emplace_back(g.territories[t].owner, g.territories[t].armies);
        return p;
    }
    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace

class GameFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void playsAGameFromTitleToExit();
    void theOfferToSaveBeforePlayingWritesTheGame();

private:
    bool answer(QWidget* w);
    QPoint pointInside(int t);
    void clickTerritory(int t);
    void checkTheMapIsBehind(const QString& dialog);
    bool humanToPlace() const;
    int weakestEnemyNeighbour(int own) const;
    void placeAllOn(int t);
    void attackUntilCaptured(StatusPanel* panel);
    void freeMove(StatusPanel* panel);

    Game& game() { return window_->game(); }
    const Game& game() const { return window_->game(); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<Answerer> answerer_;
    QString filePath_;             // what the next file dialog is given
    QString quitAnswer_ = "&Yes";  // the answer to "Do you want to quit your current game?"
    int armyAnswer_ = -1;          // typed into the army-count box; -1 keeps its value
    QStringList armyPrompts_;
    QStringList savedBoxes_;
    QStringList mainTitles_;   // every title the main window had
    QStringList narrowBoxes_;  // dialogs too narrow for their titles
    struct Behind {
        ScreenMode mode;
        QImage screen;
    };
    QMap<QString, Behind> behindFileDialogs_;  // what the window showed behind each
};

void GameFlowTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
    nameApplication();
    window_ = std::make_unique<MainWindow>();
    connect(window_.get(), &QWidget::windowTitleChanged, this,
            [this](const QString& t) { mainTitles_ << t; });
    window_->resize(1100, 800);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    answerer_ = std::make_unique<Answerer>([this](QWidget* w) { return answer(w); });
}

void GameFlowTest::cleanup()
{
    answerer_.reset();
    window_.reset();
}

bool GameFlowTest::answer(QWidget* w)
{
    const QString title = w->windowTitle();
    if (!(w->windowFlags() & Qt::FramelessWindowHint) && w->width() < widthForTitle(*w))
        narrowBoxes_ << QStringLiteral("%1 (%2 < %3)").arg(title).arg(w->width()).arg(widthForTitle(*w));
    if (auto* box = qobject_cast<ArmyCountBox*>(w)) {
        armyPrompts_ << box->findChild<QLabel*>(QStringLiteral("promptLabel"))->text();
        if (armyAnswer_ >= 0)
            box->findChild<QLineEdit*>(QStringLiteral("numberEdit"))->setText(QString::number(armyAnswer_));
        return click(w, QStringLiteral("OK"));
    }
    if (title == QStringLiteral("Map Selection")) return click(w, QStringLiteral("OK"));
    if (title == QStringLiteral("Use This Map?")) return click(w, QStringLiteral("YES"));
    if (title == QStringLiteral("Game in progress")) return click(w, quitAnswer_);
    if (qobject_cast<QFileDialog*>(w)) {
        behindFileDialogs_[title] = {game().display.screenMode,
                                     window_->mapWidget().viewport()->grab().toImage()};
        return chooseFile(w, filePath_);
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        if (box->text() == QStringLiteral("Game has been saved")) savedBoxes_ << title;
        return click(w, QStringLiteral("OK"));
    }
    return false;
}

// A window point on a pixel of t that lies well inside it.
QPoint GameFlowTest::pointInside(int t)
{
    return testing::windowPointInside(game(), window_->image(), window_->mapWidget().view(), t);
}

void GameFlowTest::clickTerritory(int t)
{
    const QPoint at = pointInside(t);
    if (at.isNull()) QFAIL(qPrintable(QStringLiteral("no inner pixel in territory %1").arg(t)));
    QTest::mouseClick(window_->mapWidget().viewport(), Qt::LeftButton, {}, at);
}

// Behind the file dialog the map was drawn as the game stands: every
// territory in its owner's colour.
void GameFlowTest::checkTheMapIsBehind(const QString& dialog)
{
    QVERIFY(behindFileDialogs_.contains(dialog));
    const Behind& behind = behindFileDialogs_[dialog];
    QCOMPARE(behind.mode, ScreenMode::Map);
    for (int t = 1; t <= game().territoryCount; ++t) {
        const QPoint at = pointInside(t);
        if (at.isNull() || !behind.screen.rect().contains(at)) continue;
        const Rgb owner = game().playerRecords[game().territories[t].owner].colour;
        QCOMPARE(QColor(behind.screen.pixel(at)), QColor(owner.red, owner.green, owner.blue));
    }
}

bool GameFlowTest::humanToPlace() const
{
    return game().state.currentPlayer == 1 && game().state.gamePhase == GamePhase::PlaceSelect;
}

int GameFlowTest::weakestEnemyNeighbour(int own) const
{
    int best = 0;
    for (int t = 1; t <= game().territoryCount; ++t)
        if (game().territories[t].owner != 1 && isAdjacent(game(), own, t) &&
            (best == 0 || game().territories[t].armies < game().territories[best].armies))
            best = t;
    return best;
}

void GameFlowTest::placeAllOn(int t)
{
    const int before = game().territories[t].armies;
    const int toPlace = game().state.armiesToPlace;
    QVERIFY(toPlace > 0);
    armyAnswer_ = -1;  // the box opens on the most it offers
    clickTerritory(t);
    QTRY_VERIFY_WITH_TIMEOUT(game().state.gamePhase == GamePhase::SelectAttacker, 5000);
    QCOMPARE(armyPrompts_.last(), QStringLiteral("Number of armies: %1").arg(toPlace));
    QCOMPARE(game().territories[t].armies, before + toPlace);
}

void GameFlowTest::attackUntilCaptured(StatusPanel* panel)
{
    for (int tries = 0; tries < 20; ++tries) {
        QTRY_VERIFY_WITH_TIMEOUT(game().state.gamePhase == GamePhase::SelectAttacker, 5000);
        // The strongest of the human's territories against its weakest neighbour.
        int from = 0;
        for (int t = 1; t <= game().territoryCount; ++t)
            if (game().territories[t].owner == 1 && game().territories[t].armies >= 2 &&
                weakestEnemyNeighbour(t) &&
                (from == 0 || game().territories[t].armies > game().territories[from].armies))
                from = t;
        QVERIFY(from != 0);
        const int to = weakestEnemyNeighbour(from);
        clickTerritory(from);
        QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::SelectDefender, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(panel->firstLine(), QStringLiteral("Select the defending"), 2000);
        clickTerritory(to);
        while (game().territories[to].owner != 1) {
            QTRY_VERIFY_WITH_TIMEOUT(
                game().state.gamePhase != GamePhase::Attack || game().territories[to].owner == 1, 5000);
            if (game().state.gamePhase != GamePhase::ContinueAttack) break;
            clickTerritory(to);
        }
        if (game().territories[to].owner == 1) {
            // The box for moving in came up with the attacker's armies less one.
            QVERIFY(armyPrompts_.last().startsWith(QStringLiteral("Number of armies: ")));
            QVERIFY(game().territories[to].armies >= 1);
            return;
        }
    }
    QFAIL("no capture in 20 attacks");
}

void GameFlowTest::freeMove(StatusPanel* panel)
{
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::SelectDonor, 5000);
    int donor = 0, receiver = 0;
    for (int a = 1; a <= game().territoryCount && !receiver; ++a) {
        if (game().territories[a].owner != 1 || game().territories[a].armies < 3) continue;
        for (int b = 1; b <= game().territoryCount && !receiver; ++b)
            if (b != a && game().territories[b].owner == 1 && isAdjacent(game(), a, b)) {
                donor = a;
                receiver = b;
            }
    }
    QVERIFY(receiver != 0);
    const int donorBefore = game().territories[donor].armies;
    const int receiverBefore = game().territories[receiver].armies;
    clickTerritory(donor);
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::SelectReceiver, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(panel->firstLine(), QStringLiteral("Select territory to"), 2000);
    armyAnswer_ = 1;
    clickTerritory(receiver);
    QTRY_COMPARE_WITH_TIMEOUT(game().territories[donor].armies, donorBefore - 1, 5000);
    QCOMPARE(game().territories[receiver].armies, receiverBefore + 1);
}

void GameFlowTest::playsAGameFromTitleToExit()
{
    window_->finishStartUp();
    QCOMPARE(game().display.screenMode, ScreenMode::Title);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvantis"));

    // New Game on "Orvantis", quick steps, a fixed draw of the dice.
    game().display.stepIntervalMs = 100;
    game().rng.seed(20240);
    game().state.mapSource = MapSource::Orvantis;
    window_->newGame();
    QCOMPARE(answerer_->seen.mid(0, 2), (QStringList{"Map Selection", "Use This Map?"}));
    QVERIFY(window_->timerRunning());
    StatusPanel* panel = window_->statusPanel();
    QVERIFY(panel);

    // Dealing and the computers' turns run on the timer until the human places.
    QTRY_VERIFY_WITH_TIMEOUT(humanToPlace(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(panel->firstLine(), QStringLiteral("Select territory for"), 2000);

    // Placement through the army-count box, on a territory that can attack.
    int base = 0;
    for (int t = 1; t <= game().territoryCount && !base; ++t)
        if (game().territories[t].owner == 1 && weakestEnemyNeighbour(t)) base = t;
    placeAllOn(base);
    if (QTest::currentTestFailed()) return;

    // An enemy territory is no attacker: a warning, and the phase stays.
    clickTerritory(weakestEnemyNeighbour(base));
    QCOMPARE(panel->firstLine(), QStringLiteral("This territory does"));
    QCOMPARE(panel->secondLine(), QStringLiteral("not belong to you"));
    QCOMPARE(game().state.gamePhase, GamePhase::SelectAttacker);

    const int ownedBefore = game().playerRecords[1].ownedTerritories;
    attackUntilCaptured(panel);
    if (QTest::currentTestFailed()) return;
    QVERIFY(game().playerRecords[1].ownedTerritories > ownedBefore);

    // Exit ends the attacks; one free move.
    // An Exit that is already waiting when the prompt appears counts for nothing.
    QTRY_COMPARE_WITH_TIMEOUT(panel->firstLine(), QStringLiteral("Select your attacking"), 5000);
    QCOMPARE(game().state.gamePhase, GamePhase::SelectAttacker);
    QVERIFY(click(panel, QStringLiteral("Exit")));
    freeMove(panel);
    if (QTest::currentTestFailed()) return;

    // The computers play on the timer until the human's next round.
    const int round = game().state.roundNumber;
    QTRY_VERIFY_WITH_TIMEOUT(humanToPlace() && game().state.roundNumber == round + 1, 90000);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvantis Round: %1").arg(round + 1));

    // Pause twice keeps the first phase; Exit resumes it.
    window_->pauseGame();
    window_->pauseGame();
    QCOMPARE(game().state.gamePhase, GamePhase::Held);
    QCOMPARE(panel->firstLine(), QStringLiteral("Game is paused"));
    QTest::qWait(250);  // ticks while paused change nothing
    QCOMPARE(game().state.gamePhase, GamePhase::Held);
    QVERIFY(click(panel, QStringLiteral("Exit")));
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::PlaceSelect, 2000);

    // The window recorded all of it: played again headless, the replay ends
    // where the game stands.
    const Replay recorded = window_->recorder().replay();
    const std::string recordedText = formatReplay(recorded);
    for (const char* event : {"\ncount ", "\nexit\n", "\npause\npause\n", "\nresume\n"})
        QVERIFY2(recordedText.find(event) != std::string::npos, event);
    QCOMPARE(QString::fromStdString(playWholeReplay(recorded)), QString());

    // Save Game, play on, Load Game: the saved position comes back.
    const Position saved = Position::of(game());
    filePath_ = folder_->filePath(QStringLiteral("flow.sav"));
    window_->saveGame();
    QCOMPARE(savedBoxes_, QStringList{filePath_});
    checkTheMapIsBehind(QStringLiteral("Save Game as"));
    QCOMPARE(QFileInfo(filePath_).size(), qint64(savedGameSize(game().territoryCount)));
    int own = 0;
    for (int t = 1; t <= game().territoryCount && !own; ++t)
        if (game().territories[t].owner == 1) own = t;
    placeAllOn(own);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!(Position::of(game()) == saved));

    quitAnswer_ = QStringLiteral("&Yes");
    window_->loadGame();
    // The game had ended: the title screen, white around its picture, stayed
    // behind the file dialog; "Loading Map..." came after it.
    QVERIFY(behindFileDialogs_.contains(QStringLiteral("Load a Saved Game")));
    const Behind& behindLoad = behindFileDialogs_[QStringLiteral("Load a Saved Game")];
    QCOMPARE(behindLoad.mode, ScreenMode::Title);
    QCOMPARE(QColor(behindLoad.screen.pixel(2, 2)), QColor(Qt::white));
    QVERIFY(Position::of(game()) == saved);
    QCOMPARE(game().flags.noGame, 0);
    QCOMPARE(game().flags.busy, 0);
    QCOMPARE(game().display.screenMode, ScreenMode::Map);
    QVERIFY(window_->timerRunning());
    QVERIFY(window_->statusPanel());
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvantis Round: %1").arg(saved.round));
    QCOMPARE(window_->image().colourTable[territorySlot(own)], game().playerRecords[1].colour);
    placeAllOn(own);  // and the game plays on from there
    if (QTest::currentTestFailed()) return;
    // A game begun from a saved game replays from it.
    QVERIFY(!window_->recorder().replay().savedGame.empty());
    QCOMPARE(QString::fromStdString(playWholeReplay(window_->recorder().replay())), QString());

    // Exit asks; No keeps the game, Yes ends it and the window stays open.
    quitAnswer_ = QStringLiteral("&No");
    window_->requestExit();
    QCOMPARE(game().flags.noGame, 0);
    QVERIFY(window_->timerRunning());
    quitAnswer_ = QStringLiteral("&Yes");
    window_->requestExit();
    QCOMPARE(game().flags.noGame, 1);
    QCOMPARE(game().display.screenMode, ScreenMode::Title);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvantis"));
    QVERIFY(!window_->statusPanel());
    QVERIFY(window_->isVisible());
    // On the title screen Exit closes the program at once.
    window_->requestExit();
    QVERIFY(!window_->isVisible());
    QVERIFY2(answerer_->unanswered.isEmpty(), qPrintable(answerer_->unanswered.join(", ")));

    // Every title exactly as the program sets it, each wide enough to be read.
    const QStringList dialogs{"Map Selection",    "Use This Map?",    "Save Game as", "",
                              "Game in progress", "Load a Saved Game"};
    for (const QString& title : answerer_->seen)
        QVERIFY2(dialogs.contains(title) || title == filePath_, qPrintable(title));
    static const QRegularExpression mainTitle(QStringLiteral("^Orvantis( Round: [1-9][0-9]*)?$"));
    QVERIFY(mainTitles_.contains(QStringLiteral("Orvantis Round: %1").arg(round + 1)));
    for (const QString& title : mainTitles_) QVERIFY2(mainTitle.match(title).hasMatch(), qPrintable(title));
    QVERIFY2(narrowBoxes_.isEmpty(), qPrintable(narrowBoxes_.join(", ")));
    // A display name would be appended to every title under a window manager.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

void GameFlowTest::theOfferToSaveBeforePlayingWritesTheGame()
{
    window_->finishStartUp();
    game().rng.seed(7);
    window_->newGame();
    QTRY_VERIFY_WITH_TIMEOUT(game().state.roundNumber >= 1, 20000);
    filePath_ = folder_->filePath(QStringLiteral("before.sav"));
    // As from inside the game step that asks: the step keeps its hold on the
    // game through the dialogs, so the timer cannot step in meanwhile.
    game().flags.busy = 1;
    window_->ui().saveGameInteractively();
    QCOMPARE(game().flags.busy, 1);
    game().flags.busy = 0;
    QCOMPARE(savedBoxes_, QStringList{filePath_});
    QCOMPARE(QFileInfo(filePath_).size(), qint64(savedGameSize(game().territoryCount)));
    QVERIFY(answerer_->seen.contains(QStringLiteral("Save Game as")));
}

QTEST_MAIN(GameFlowTest)
#include "game_flow_test.moc"
