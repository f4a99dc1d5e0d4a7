// The army-count box's player button: the status panel moves to the next
// corner, the box follows to the same corner of the window and still counts.
#include <QLineEdit>
#include <QtTest>

#include "map/map_widget.h"
#include "settings/player_button.h"
#include "shell/main_window.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"
#include "support/dialog_script.h"
#include "support/test_map.h"

using namespace orv;
using orv::testing::control;
using orv::testing::DialogScript;

class ArmyBoxCornerTest : public QObject {
    Q_OBJECT

private slots:
    void playerButtonMovesThePanelAndTheBoxToTheNextCorner();
};

void ArmyBoxCornerTest::playerButtonMovesThePanelAndTheBoxToTheNextCorner()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    Game& g = window.game();
    orv::testing::buildGridMap(g, window.image());
    window.mapWidget().imageReplaced();
    g.flags.noGame = 0;
    window.createStatusPanel();
    window.showStatusPanel(true);
    QCOMPARE(window.shell().panelCorner, 4);
    g.state.currentPlayer = 1;
    g.state.armiesToPlace = 5;
    g.state.armyBoxMinimum = 1;

    // Corner 4 (bottom-right), then 1 (top-left), 2 (top-right), 3, 4, 1.
    QList<int> corners;
    QList<bool> boxInCorner;
    DialogScript script({[&](QWidget* box) {
        auto* button = box->findChild<PlayerButton*>();
        if (!button) return;
        for (int i = 0; i < 5; ++i) {
            button->click();
            corners << window.shell().panelCorner;
            const QRect outer = window.frameGeometry();
            const QRect frame = box->frameGeometry();
            const int c = window.shell().panelCorner;
            const QPoint expected((c == 2 || c == 4) ? outer.right() - frame.width() + 1 : outer.left(),
                                  (c == 3 || c == 4) ? outer.bottom() - frame.height() + 1 : outer.top());
            boxInCorner << (frame.topLeft() == QPoint(std::max(0, expected.x()), std::max(0, expected.y())));
        }
        // Still usable: the number field has the keyboard and OK counts.
        auto* edit = box->findChild<QLineEdit*>();
        if (!edit || !edit->hasFocus()) return;
        edit->selectAll();
        QTest::keyClicks(edit, "3");
        QTest::keyClick(edit, Qt::Key_Return);
    }});
    const int chosen = window.ui().askArmyCount(1, 5);
    QVERIFY(script.unexpected.isEmpty() && script.finished());
    QCOMPARE(corners, (QList<int>{1, 2, 3, 4, 1}));
    QCOMPARE(boxInCorner, (QList<bool>{true, true, true, true, true}));
    QCOMPARE(chosen, 3);
    // The panel shows again in the corner the box left it in: top-left.
    StatusPanel* panel = window.statusPanel();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->pos(), QPoint(0, 0));
    g.flags.noGame = 1;
}

QTEST_MAIN(ArmyBoxCornerTest)
#include "army_box_corner_test.moc"
