#include <QAbstractButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include "map/map_widget.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"

using namespace orv;

namespace {

// Answers every modal box that opens with act; rejects what act leaves open,
// so a broken test fails instead of hanging.
class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(std::function<bool(QWidget*)> act) : act_(std::move(act))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            seen << modal->windowTitle();
            if (!act_(modal)) QMetaObject::invokeMethod(modal, "reject");
        });
        timer_.start(20);
    }
    QStringList seen;

private:
    std::function<bool(QWidget*)> act_;
    QTimer timer_;
};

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
    void startsOnTheTitleScreen();
    void menuBarHasTheFiveMenus();
    void newGameOnTheInternalMapStartsTheTimerAndThePanel();
    void exitDuringAGameAsksAndStaysOpen();
};

void MainWindowTest::startsOnTheTitleScreen()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvantis"));
    QCOMPARE(window.game().display.screenMode, 1);
    QCOMPARE(window.game().flags.noGame, 1);
    QCOMPARE(window.game().flags.busy, 0);
    QVERIFY(!window.timerRunning());
}

void MainWindowTest::menuBarHasTheFiveMenus()
{
    MainWindow window;
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Options", "&Statistics", "&Graphs", "&Help"}));
    DialogAnswerer answer([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box) {
            [&] { QCOMPARE(box->text(), QStringLiteral("No Game is in progress")); }();
        }
        return false;
    });
    window.showBarCharts();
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
    QCOMPARE(window.game().display.screenMode, 0);
}

void MainWindowTest::exitDuringAGameAsksAndStaysOpen()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    DialogAnswerer answer([](QWidget* w) {
        if (w->windowTitle() == QStringLiteral("Map Selection")) return clickButton(w, QStringLiteral("OK"));
        if (w->windowTitle() == QStringLiteral("Use This Map?")) return clickButton(w, QStringLiteral("YES"));
        if (w->windowTitle() == QStringLiteral("Game in progress")) return clickButton(w, QStringLiteral("&Yes"));
        return false;
    });
    QVERIFY(window.startNewGame());
    window.requestExit();
    QVERIFY(answer.seen.contains(QStringLiteral("Game in progress")));
    QCOMPARE(window.game().flags.noGame, 1);
    QCOMPARE(window.game().display.screenMode, 1);
    QVERIFY(window.isVisible());
    QVERIFY(!window.timerRunning());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
