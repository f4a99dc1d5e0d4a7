/*
 * Checks the dialog that picks who starts a game: which player buttons it shows and where, what
 * each way of closing it reports, and how the buttons are coloured. Every test begins with the
 * same game from fourPlayers, in which half of the eight slots are playing. The tests that close
 * the dialog arrange their answer first and then call exec(), which blocks until that answer has
 * run; chosenPlayer() is read afterwards. The other two only show the dialog and measure or draw
 * its buttons.
 */
#include <QtTest>

#include "map/palette.h"
#include "model/defaults.h"
#include "model/game.h"
#include "model/text_field.h"
#include "settings/player_button.h"
#include "settings/starting_player_dialog.h"
#include "support/modal_answer.h"

using orv::StartingPlayerDialog;
using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

namespace {

// Players 2, 3, 6 and 7 play; 1 has left the game, 4 is dead, 5 and 8 sit out.
orv::Game fourPlayers()
{
    orv::Game g;
    for (int p = 0; p <= orv::kPlayerSlots; ++p) g.playerRecords[p] = orv::defaultPlayer(p);
    // Indexed by player number, so the first entry is for slot 0 and is not used. The entries with
    // 1 are players 2, 3, 6 and 7, the ones whose buttons must be visible.
    const int32_t status[9] = {0, 0, 1, 1, 2, 0, 1, 1, 0};
    for (int p = 1; p <= orv::kPlayerSlots; ++p) g.playerRecords[p].status = status[p];
    // Black army numbers give the colour test a known starting point for the text colour on the
    // buttons.
    g.palette[orv::ArmyNumbers] = orv::Rgb{0, 0, 0};
    return g;
}

}  // namespace

class StartingPlayerDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsThePlayersInTheGameInTwoColumns();
    void aPlayersButtonChoosesThatPlayer();
    void randomEscAndOtherButtonsChooseNoOne();
    void playerButtonsWearThePlayersColours();
};

void StartingPlayerDialogTest::showsThePlayersInTheGameInTwoColumns()
{
    const orv::Game g = fourPlayers();
    StartingPlayerDialog dialog(g);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select the Starting Player"));
    QVERIFY(buttonWithText(&dialog, QStringLiteral("Select a Random Player")));
    for (int p = 1; p <= 8; ++p) {
        // buttonOf returns a button for all eight players, and those not in the game are merely
        // hidden.
        QVERIFY2(dialog.buttonOf(p)->isVisible() == (g.playerRecords[p].status == orv::StatusActive),
                 qPrintable(QString::number(p)));
        QCOMPARE(dialog.buttonOf(p)->text(), QStringLiteral("Player %1").arg(p));
    }
    // Each player keeps its place whoever else plays: 1..4 down the left,
    // 5..8 down the right, in rows.
    for (int row = 0; row < 4; ++row) {
        // Row 2 pairs player 3 with player 7. Hidden buttons are measured too, because they have
        // to keep their place in the grid.
        const QRect left = dialog.buttonOf(1 + row)->geometry(), right = dialog.buttonOf(5 + row)->geometry();
        QVERIFY(right.left() > left.right());
        QCOMPARE(right.top(), left.top());
        // buttonOf(row) is the button one row up: for row 2 the left button is player 3 and the
        // one above it player 2.
        if (row > 0) QVERIFY(left.top() > dialog.buttonOf(row)->geometry().bottom());
    }
}

void StartingPlayerDialogTest::aPlayersButtonChoosesThatPlayer()
{
    const orv::Game g = fourPlayers();
    // One player from each column.
    for (int p : {2, 7}) {
        StartingPlayerDialog dialog(g);
        // A real mouse click goes through the widget's event handling, so the button has to be
        // visible and enabled to take it.
        answerNextModal([&](QWidget*) { QTest::mouseClick(dialog.buttonOf(p), Qt::LeftButton); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPlayer(), p);
    }
}

void StartingPlayerDialogTest::randomEscAndOtherButtonsChooseNoOne()
{
    const orv::Game g = fourPlayers();
    {
        StartingPlayerDialog dialog(g);
        // Set inside the answer and checked after exec(), to show that clicking the hidden buttons
        // did not already close the dialog.
        bool openAfterOthers = false;
        answerNextModal([&](QWidget* w) {
            // The buttons of players not in the game are not drawn and do nothing.
            for (int p : {1, 4, 5, 8}) dialog.buttonOf(p)->click();
            openAfterOthers = w->isVisible();
            buttonWithText(w, QStringLiteral("Select a Random Player"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterOthers);
        // The random choice is accepted like a player's button, but leaves 0, which is no player's
        // number. A caller has to take 0 as nobody chosen.
        QCOMPARE(dialog.chosenPlayer(), 0);
    }
    {
        StartingPlayerDialog dialog(g);
        // Esc leaves the same 0, so chosenPlayer() alone does not tell it from the random choice.
        answerNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        dialog.exec();
        QCOMPARE(dialog.chosenPlayer(), 0);
    }
}

void StartingPlayerDialogTest::playerButtonsWearThePlayersColours()
{
    orv::Game g = fourPlayers();
    g.playerRecords[2].colour = orv::Rgb{20, 240, 20};  // light: the black army-number colour reads
    g.playerRecords[3].colour = orv::Rgb{127, 0, 127};  // dark: black would not, white is used
    StartingPlayerDialog dialog(g);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    struct Case {
        int player;
        QColor fill, ink;
    };
    const Case cases[] = {{2, QColor(20, 240, 20), Qt::black}, {3, QColor(127, 0, 127), Qt::white}};
    for (const Case& c : cases) {
        orv::PlayerButton* button = dialog.buttonOf(c.player);
        // grab() draws the button into an image of its own, so the pixels do not depend on what
        // covers the window on the screen.
        const QImage image = button->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));  // the outline
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::black));
        // Two pixels in from the left edge at half height lies inside the outline, where the
        // player's colour must show.
        QCOMPARE(image.pixelColor(2, image.height() / 2), c.fill);
        // The name is written in the ink colour somewhere in the middle.
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            for (int y = 0; y < image.height() && !inked; ++y)
                inked = image.pixelColor(x, y) == c.ink && y > 1;
        QVERIFY2(inked, qPrintable(QString::number(c.player)));
        QCOMPARE(button->textColour(), c.ink);
    }
}

QTEST_MAIN(StartingPlayerDialogTest)
#include "starting_player_dialog_test.moc"
