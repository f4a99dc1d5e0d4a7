// A short game on "Orvantis" played with key events only: New Game, the
// dialogs, placement, an attack that captures and moves in, a free move and
// the end of the turn; then the keys of the army-count box, the screen
// reader's view of the map, and the cue when a turn starts in the background.
#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

#include <functional>

#include "map/map_names.h"
#include "map/map_widget.h"
#include "map/owner_marks.h"
#include "map/territory_description.h"
#include "model/model_ops.h"
#include "rules/keyboard_targets.h"
#include "shell/application_names.h"
#include "shell/army_count_box.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"

using namespace orv;

namespace {

// Keys for whatever modal window is open; a window the handler leaves open
// is rejected, so a broken test fails instead of hanging.
class KeyAnswerer : public QObject {
public:
    using Handler = std::function<bool(QWidget*)>;

    // Polls every 20 ms for a modal window. A dialog's own event loop still runs timers, so the
    // answer arrives while the code that opened the dialog is waiting for it.
    explicit KeyAnswerer(Handler handler) : handler_(std::move(handler))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The handler sends keys, and these may run an event loop in which the timer fires
            // again. Without busy_ the handler would be entered a second time for a window it is
            // still answering.
            if (!modal || !modal->isVisible() || busy_) return;
            busy_ = true;
            // Titles are noted before the answer is tried, so the list keeps the order in which
            // windows were met, including those that were rejected.
            seen << modal->windowTitle();
            if (!handler_(modal)) {
                unanswered << modal->windowTitle();
                // Closing with 0, the value of QDialog::Rejected, ends the dialog's loop and lets
                // the test run on to its check of unanswered.
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
            }
            busy_ = false;
        });
        timer_.start(20);
    }

    QStringList seen;
    QStringList unanswered;

private:
    Handler handler_;
    QTimer timer_;
    bool busy_ = false;
};

void key(QWidget* modal, int k, Qt::KeyboardModifiers mods = {})
{
    QWidget* to = QApplication::focusWidget();
    // Keys go to the focused widget only if it is the modal window or lies inside it. Focus left
    // in the main window would otherwise receive keys meant for the dialog.
    if (!to || (modal && !modal->isAncestorOf(to) && to != modal)) to = modal;
    QTest::keyClick(to, static_cast<Qt::Key>(k), mods);
}

}  // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void playsATurnWithKeysOnly();
    void armyBoxKeys();
    void zoomStepsAndFit();
    void humanTurnInTheBackgroundAsksForAttention();
    void namesFileAndItsFallbacks();

private:
    bool answer(QWidget* w);
    void press(int k, Qt::KeyboardModifiers mods = {});
    // Tab until the ring is on t; every stop must be a territory the phase takes.
    void tabTo(int t);
    void startGame(int seed);
    Game& game() { return window_->game(); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<KeyAnswerer> answerer_;
    std::function<void(ArmyCountBox*)> boxKeys_;  // typed into the next army-count box
    QList<int> boxValues_;                        // what each box gave
};

void KeyboardPlayTest::init()
{
    // A new folder for each test keeps settings written by one game from reaching the next. The
    // variable has to be set before the main window is built.
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
    nameApplication();
    window_ = std::make_unique<MainWindow>();
    window_->resize(1100, 800);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Made last, once the window is shown. From here on any modal window goes through answer(),
    // and one it does not know is rejected and listed.
    answerer_ = std::make_unique<KeyAnswerer>([this](QWidget* w) { return answer(w); });
}

void KeyboardPlayTest::cleanup()
{
    // The answerer goes first so that its timer cannot act on a dialog while the main window is
    // being destroyed.
    answerer_.reset();
    window_.reset();
}

// Returns true only if the window has really closed. False makes the answerer reject it and record
// its title, which playsATurnWithKeysOnly() reports at its end.
bool KeyboardPlayTest::answer(QWidget* w)
{
    const QString title = w->windowTitle();
    if (auto* box = qobject_cast<ArmyCountBox*>(w)) {
        // boxKeys_ stays set after use, so the same keys go to every army-count box until a test
        // replaces them.
        if (boxKeys_) boxKeys_(box);
        key(box, Qt::Key_Escape);  // no way out but a number
        // If Escape has closed the box, it is reported as unanswered, because the box must insist
        // on a number.
        if (!box->isVisible()) return false;
        key(box, Qt::Key_Return);
        boxValues_ << box->value();
        return !box->isVisible();
    }
    // Return alone accepts what each of these two dialogs offers when it opens.
    if (title == QStringLiteral("Map Selection") || title == QStringLiteral("Use This Map?")) {
        key(w, Qt::Key_Return);
        return !w->isVisible();
    }
    return false;
}

void KeyboardPlayTest::press(int k, Qt::KeyboardModifiers mods)
{
    // The offscreen platform gives activation back to no one when a box
    // closes; a desktop gives it back to the main window.
    if (!window_->isActiveWindow() && !QApplication::activeModalWidget()) {
        window_->activateWindow();
        // A failed check in a helper leaves only the helper. Tests therefore ask
        // currentTestFailed() after tabTo() and startGame() before they go on.
        QTRY_VERIFY(window_->isActiveWindow());
        if (!QApplication::focusWidget()) window_->setFocus();
    }
    // With nothing focused, the key goes to the main window itself.
    QWidget* to = QApplication::focusWidget();
    QTest::keyClick(to ? to : window_.get(), static_cast<Qt::Key>(k), mods);
}

void KeyboardPlayTest::tabTo(int t)
{
    // The set is read once, for the phase in force when the tabbing starts. Asking for a territory
    // outside it fails at once instead of after a full round of Tab.
    const std::vector<int> taken = acceptedTerritories(game());
    QVERIFY(std::find(taken.begin(), taken.end(), t) != taken.end());
    // The bound allows three presses more than there are accepted territories, for stops outside
    // the map. With 5 territories, for instance, Tab is pressed at most 8 times.
    for (size_t i = 0; i <= taken.size() + 2; ++i) {
        press(Qt::Key_Tab);
        const int at = window_->mapWidget().focusTerritory();
        // The ring counts only while the main window itself has the focus. When Tab has moved on
        // to a button, focusTerritory() is not taken as a stop.
        if (QApplication::focusWidget() == window_.get())
            QVERIFY(std::find(taken.begin(), taken.end(), at) != taken.end());
        if (at == t && QApplication::focusWidget() == window_.get()) return;
    }
    QFAIL(qPrintable(QStringLiteral("Tab never reached territory %1").arg(t)));
}

void KeyboardPlayTest::startGame(int seed)
{
    window_->finishStartUp();
    game().display.stepIntervalMs = 100;
    // Seeding before New Game makes the deal and the dice repeat from run to run.
    game().rng.seed(static_cast<uint32_t>(seed));
    game().state.mapSource = MapSource::Orvantis;
    press(Qt::Key_N, Qt::ControlModifier);
    // The dialogs run inside the key press, so both have been answered by the time press() returns
    // and their order can be checked directly.
    QCOMPARE(answerer_->seen.mid(0, 2), (QStringList{"Map Selection", "Use This Map?"}));
    QVERIFY(window_->timerRunning());
    // Other players may have to move before player 1 is asked to place armies, hence the long
    // limit of 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(
        game().state.currentPlayer == 1 && game().state.gamePhase == GamePhase::PlaceSelect, 60000);
    // The offscreen platform hands activation back to no one after a dialog.
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
}

void KeyboardPlayTest::playsATurnWithKeysOnly()
{
    startGame(20240);
    if (QTest::currentTestFailed()) return;
    const Game& g = game();
    // Gives the weakest neighbour of own that player 1 does not hold, or 0 if there is none.
    // Territories count from 1, so 0 is free to mean "none", and the strict comparison keeps the
    // first of equals.
    auto enemyNextTo = [&](int own) {
        int best = 0;
        for (int t : neighboursOf(g, own))
            if (g.territories[t].owner != 1 &&
                (best == 0 || g.territories[t].armies < g.territories[best].armies))
                best = t;
        return best;
    };

    // Placement: the ring visits own territories only; End takes them all.
    int base = 0;
    // Stops at the first own territory with an enemy beside it, so that the armies placed there
    // can be used to attack.
    for (int t = 1; t <= g.territoryCount && !base; ++t)
        if (g.territories[t].owner == 1 && enemyNextTo(t)) base = t;
    const int before = g.territories[base].armies;
    const int toPlace = g.state.armiesToPlace;
    // Home goes to the minimum first, so the value can only be the maximum again if End works.
    boxKeys_ = [](ArmyCountBox* box) {
        key(box, Qt::Key_Home);
        key(box, Qt::Key_End);
    };
    tabTo(base);
    if (QTest::currentTestFailed()) return;
    press(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(g.state.gamePhase, GamePhase::SelectAttacker, 5000);
    // End took the whole allotment, so base must have gained all of toPlace and the phase has
    // moved on to attacking.
    QCOMPARE(g.territories[base].armies, before + toPlace);

    // Attacks until one captures; moving in takes one army less than offered.
    const int ownedBefore = [&] {
        int n = 0;
        for (int t = 1; t <= g.territoryCount; ++t) n += g.territories[t].owner == 1;
        return n;
    }();
    // The box opens at its maximum, so one Down moves in one army less than that.
    boxKeys_ = [](ArmyCountBox* box) { key(box, Qt::Key_Down); };
    bool captured = false;
    // Up to 20 choices of attacker and defender are allowed, since a single pairing may end
    // without a capture.
    for (int tries = 0; tries < 20 && !captured; ++tries) {
        QTRY_COMPARE_WITH_TIMEOUT(g.state.gamePhase, GamePhase::SelectAttacker, 5000);
        int from = 0;
        // Takes the own territory with the most armies that borders an enemy. At least 2 are
        // required, because one army has to stay behind. It is worked out anew each time, as
        // losses change the answer.
        for (int t = 1; t <= g.territoryCount; ++t)
            if (g.territories[t].owner == 1 && g.territories[t].armies >= 2 && enemyNextTo(t) &&
                (from == 0 || g.territories[t].armies > g.territories[from].armies))
                from = t;
        QVERIFY(from != 0);
        const int to = enemyNextTo(from);
        tabTo(from);
        if (QTest::currentTestFailed()) return;
        press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(g.state.gamePhase, GamePhase::SelectDefender, 5000);
        tabTo(to);
        if (QTest::currentTestFailed()) return;
        press(Qt::Key_Return);
        // One pass per round of dice. It waits until the Attack phase is over or the defender has
        // fallen, then repeats with Return while the game offers to continue. Any other phase ends
        // the pairing, and the outer loop chooses again.
        for (;;) {
            QTRY_VERIFY_WITH_TIMEOUT(g.state.gamePhase != GamePhase::Attack || g.territories[to].owner == 1,
                                     5000);
            if (g.territories[to].owner == 1 || g.state.gamePhase != GamePhase::ContinueAttack) break;
            // The ring must still be on the defender when the game asks whether to continue, or
            // Return would choose something else.
            QCOMPARE(window_->mapWidget().focusTerritory(), to);
            press(Qt::Key_Return);  // the ring stays on the defender: on with the attack
        }
        captured = g.territories[to].owner == 1;
    }
    QVERIFY(captured);
    QVERIFY(g.territories[base].owner == 1);
    int ownedAfter = 0;
    for (int t = 1; t <= g.territoryCount; ++t) ownedAfter += g.territories[t].owner == 1;
    // The loop ends at the first capture and base is still held, so the count must have grown by
    // exactly one.
    QCOMPARE(ownedAfter, ownedBefore + 1);

    // Tab reaches the status panel's Exit; Space presses it and the attacks end.
    QTRY_COMPARE_WITH_TIMEOUT(window_->statusPanel()->firstLine(), QStringLiteral("Select your attacking"),
                              5000);
    QTest::qWait(300);  // an Exit waiting as the prompt appears counts for nothing
    const auto buttons = window_->statusPanel()->keyboardButtons();
    // Tab passes through the map's territories before it reaches the panel, so the number of stops
    // depends on the position. The cap of 200 turns a button that is never reached into a failed
    // comparison instead of an endless loop.
    for (int i = 0; i < 200 && QApplication::focusWidget() != static_cast<QWidget*>(buttons[0]); ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(buttons[0]));
    press(Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(g.state.gamePhase, GamePhase::SelectDonor, 5000);

    // A free move of one army.
    int donor = 0, receiver = 0;
    // Finds the first own territory with at least 3 armies and an own neighbour, so the donor
    // keeps 2 or more after giving one.
    for (int a = 1; a <= g.territoryCount && !receiver; ++a) {
        if (g.territories[a].owner != 1 || g.territories[a].armies < 3) continue;
        for (int b : neighboursOf(g, a))
            if (g.territories[b].owner == 1 && !receiver) {
                donor = a;
                receiver = b;
            }
    }
    QVERIFY(receiver != 0);
    const int donorBefore = g.territories[donor].armies;
    const int receiverBefore = g.territories[receiver].armies;
    // The digit is typed into the box's line edit. The two counts checked below show that exactly
    // one army moved.
    boxKeys_ = [](ArmyCountBox* box) { QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("1")); };
    tabTo(donor);
    if (QTest::currentTestFailed()) return;
    press(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(g.state.gamePhase, GamePhase::SelectReceiver, 5000);
    tabTo(receiver);
    if (QTest::currentTestFailed()) return;
    press(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(g.territories[donor].armies, donorBefore - 1, 5000);
    QCOMPARE(g.territories[receiver].armies, receiverBefore + 1);

    // Esc ends the turn if moves are left; the next player is to move.
    if (g.state.gamePhase == GamePhase::SelectDonor) press(Qt::Key_Escape);
    // Leaving player 1 is the sign that the turn has ended, whether Esc ended it or the moves had
    // run out before.
    QTRY_VERIFY_WITH_TIMEOUT(g.state.currentPlayer != 1, 5000);
    // Any window that answer() did not know or could not close shows up here by its title.
    QVERIFY2(answerer_->unanswered.isEmpty(), qPrintable(answerer_->unanswered.join(", ")));
}

// Tries the box alone with a range of 3 to 12. It opens at 12, Page Down takes off 5 to give 7,
// and Home followed by Up gives 4. Keys that would pass either end leave the value at 3 or 12.
void KeyboardPlayTest::armyBoxKeys()
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        int expected;
    } cases[] = {
        {"opens at the maximum", {}, 12},
        {"Home, then Up", {Qt::Key_Home, Qt::Key_Up}, 4},
        {"Page Down from the top", {Qt::Key_PageDown}, 7},
        {"Page Up at the top stays", {Qt::Key_PageUp}, 12},
        {"Down below the minimum stays", {Qt::Key_Home, Qt::Key_Down}, 3},
        {"End after Home", {Qt::Key_Home, Qt::Key_End}, 12},
    };
    for (const Case& c : cases) {
        // The keys must behave alike in all three layouts, so every case runs in each and the
        // message names the layout that failed.
        for (int layout : {0, 1, 2}) {
            ArmyCountBox box(game(), window_->shell(), window_.get(), layout, ArmyCountBox::Mode::Placement,
                             3, 12);
            box.show();
            auto* edit = box.findChild<QLineEdit*>();
            // Keys are sent to the line edit, which has its own meaning for Home and End. The box
            // has to take them as minimum and maximum all the same.
            for (int k : c.keys) QTest::keyClick(edit, static_cast<Qt::Key>(k));
            // Escape has to leave the box open and its value unchanged. Only the Return that
            // follows closes it.
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY2(box.isVisible(), c.name);
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY2(!box.isVisible(), c.name);
            QVERIFY2(box.value() == c.expected, qPrintable(QStringLiteral("%1, layout %2: %3")
                                                               .arg(QLatin1String(c.name))
                                                               .arg(layout)
                                                               .arg(box.value())));
        }
    }
}

void KeyboardPlayTest::zoomStepsAndFit()
{
    startGame(20240);
    if (QTest::currentTestFailed()) return;
    // Zoom moves between fixed stops, not by equal amounts: from 100 one step up gives 150, two
    // steps down from there give 90, and one up from 90 gives 100 again.
    game().display.zoomPercent = 100;
    press(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(game().display.zoomPercent, 150);
    press(Qt::Key_Minus, Qt::ControlModifier);
    press(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(game().display.zoomPercent, 90);
    // An angle of 120 is one notch of an ordinary wheel turned away from the user. With Ctrl held
    // it must zoom in by one stop instead of scrolling.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window_->mapWidget().viewport(), &wheel);
    QCOMPARE(game().display.zoomPercent, 100);
    window_->mapWidget().fitToWindow();
    const QSize client = window_->mapWidget().clientSize();
    const int z = game().display.zoomPercent;
    // The fitted zoom is the largest whole percentage that fits both ways. For a map 1000 wide in
    // a client 805 wide, 80 gives 800 and fits, while 81 gives 810 and does not, so one more
    // percent must overflow in at least one direction.
    QVERIFY(window_->image().mapWidth * z / 100 <= client.width());
    QVERIFY(window_->image().mapHeight * z / 100 <= client.height());
    QVERIFY(window_->image().mapWidth * (z + 1) / 100 > client.width() ||
            window_->image().mapHeight * (z + 1) / 100 > client.height());

    // The screen reader's view of the map: the ring's territory described.
    const int t = acceptedTerritories(game()).front();
    // The first Tab is expected on the first accepted territory, whose name and details the screen
    // reader must then be given.
    press(Qt::Key_Tab);
    QCOMPARE(window_->mapWidget().focusTerritory(), t);
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(&window_->mapWidget());
    QVERIFY(map);
    // Rules out the numbered fallback. Without this check the comparison below would also pass if
    // no names had been loaded.
    QVERIFY(mapNames().territory(t) != QStringLiteral("Territory %1").arg(t));
    QCOMPARE(map->text(QAccessible::Name), QStringLiteral("Map: ") + mapNames().territory(t));
    const QString description = map->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("Armies: %1").arg(game().territories[t].armies)),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("reaches ")), qPrintable(description));
    // The built-in map's names file names its territories and continents.
    const int c = game().territories[t].continent;
    QVERIFY(mapNames().continent(c) != QStringLiteral("Continent %1").arg(c));
    QVERIFY2(description.contains(mapNames().continent(c) +
                                  QStringLiteral(", bonus %1").arg(game().continents[c].bonus)),
             qPrintable(description));
    QCOMPARE(territoryToolTip(game(), t).split(QLatin1Char('\n')).size(), 4);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(window_->statusPanel());
    // Retried because the panel's text may follow the phase change with a delay.
    QTRY_COMPARE(panel->text(QAccessible::Name), QStringLiteral("Select territory for placing new armies"));
}

void KeyboardPlayTest::humanTurnInTheBackgroundAsksForAttention()
{
    QWidget other;
    other.show();
    other.activateWindow();
    // The other window must have taken the activation before the game starts, or the turn would
    // not begin in the background.
    QTRY_VERIFY(!window_->isActiveWindow());
    window_->finishStartUp();
    game().display.stepIntervalMs = 100;
    game().state.mapSource = MapSource::Orvantis;
    // Called directly and not through press(), which would activate the main window and so undo
    // the situation under test.
    window_->newGame();
    QTRY_VERIFY_WITH_TIMEOUT(
        game().state.currentPlayer == 1 && game().state.gamePhase == GamePhase::PlaceSelect, 60000);
    QVERIFY(!window_->isActiveWindow());
    // Exactly one request is expected for the start of the turn, so neither the dialogs nor the
    // moves of other players may add their own.
    QCOMPARE(window_->attentionRequests(), 1);
}

void KeyboardPlayTest::namesFileAndItsFallbacks()
{
    MapNames names;
    // The lines come in no order and mix good with bad. Blanks around a name are trimmed but the
    // one inside "Low Fens" stays, while a number that is not one and an unknown first word are
    // skipped without stopping the read.
    names.read(
        QStringLiteral("continent 2 Ostmark\nterritory 12   Low Fens  \nterritory x Bad\n"
                       "nonsense\nterritory 99999 Far\ncontinent 1 Varn\n"));
    QCOMPARE(names.continent(1), QStringLiteral("Varn"));
    QCOMPARE(names.continent(2), QStringLiteral("Ostmark"));
    QCOMPARE(names.continent(3), QStringLiteral("Continent 3"));
    QCOMPARE(names.territory(12), QStringLiteral("Low Fens"));
    QCOMPARE(names.territory(11), QStringLiteral("Territory 11"));
    QCOMPARE(names.territory(0), QStringLiteral("Territory 0"));
    // The text does name 99999 "Far", yet the numbered fallback is expected, so a number that
    // large must be refused when read.
    QCOMPARE(names.territory(99999), QStringLiteral("Territory 99999"));
}

QTEST_MAIN(KeyboardPlayTest)
#include "keyboard_play_test.moc"
