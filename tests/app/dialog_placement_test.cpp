/*
 * Checks where dialogs land relative to their window, in three stages: arithmetic on plain
 * rectangles, the client area measured on a live window, and the position a modal dialog really
 * takes. The position functions turn an area and a frame size into a top left corner, and
 * clientAreaOf gives such an area in screen coordinates. In the last stage keepPlaced must come
 * before exec, and the position is read inside the queued answer, while the dialog is showing.
 */
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QtTest>

#include "shell/dialog_placement.h"
#include "support/modal_answer.h"

using orv::testing::answerNextModal;

class DialogPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void positionsAreCentredOrCorneredAndNeverNegative();
    void centresOverTheClientAreaBelowTheMenuBar();
    void aWindowPartlyOffScreenStillGetsItsDialogOnScreen();
};

void DialogPlacementTest::positionsAreCentredOrCorneredAndNeverNegative()
{
    struct Case {
        QRect area;
        QSize frame;
        QPoint centred, cornered;
    };
    // First row: 100 + (800 - 200) / 2 = 400 centred and 100 + 800 - 200 = 700 cornered. The
    // second row has an odd remainder, 601 / 2, which rounds down to 300. In the last, -400 + (800
    // - 300) / 2 = -150 is raised to 0.
    const Case cases[] = {
        {QRect(100, 50, 800, 600), QSize(200, 100), QPoint(400, 300), QPoint(700, 550)},
        {QRect(0, 0, 801, 601), QSize(200, 100), QPoint(300, 250), QPoint(601, 501)},
        {QRect(0, 0, 100, 80), QSize(300, 200), QPoint(0, 0), QPoint(0, 0)},  // larger than the window
        {QRect(-400, -300, 800, 600), QSize(300, 200), QPoint(0, 0),
         QPoint(100, 100)},  // window off to the top left
    };
    for (const Case& c : cases) {
        QCOMPARE(orv::centredPosition(c.area, c.frame), c.centred);
        QCOMPARE(orv::bottomRightPosition(c.area, c.frame), c.cornered);
    }
}

void DialogPlacementTest::centresOverTheClientAreaBelowTheMenuBar()
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QWidget);
    window.setGeometry(50, 40, 1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = orv::clientAreaOf(&window);
    const QWidget* client = window.centralWidget();
    QCOMPARE(area, QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
    QVERIFY(area.top() > window.geometry().top());  // the menu bar is not part of it
    // A child widget leads to its window's client area.
    QCOMPARE(orv::clientAreaOf(client), area);
}

void DialogPlacementTest::aWindowPartlyOffScreenStillGetsItsDialogOnScreen()
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    // Unclamped, both placements would be negative: -900 + (1000 - 300) / 2 = -550 across when
    // centred, -900 + 1000 - 300 = -200 in the corner.
    window.setGeometry(-900, -700, 1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (orv::Placement how : {orv::Placement::CentredOverClient, orv::Placement::BottomRightOfWindow}) {
        QDialog dialog(&window);
        dialog.resize(300, 200);
        orv::keepPlaced(&dialog, &window, how);
        // Starts negative, so the check also fails if the answer never runs.
        QPoint seen(-1, -1);
        answerNextModal([&](QWidget* w) { seen = w->frameGeometry().topLeft(); });
        dialog.exec();
        QVERIFY2(seen.x() >= 0 && seen.y() >= 0,
                 qPrintable(QStringLiteral("%1,%2").arg(seen.x()).arg(seen.y())));
    }
}

QTEST_MAIN(DialogPlacementTest)
#include "dialog_placement_test.moc"
