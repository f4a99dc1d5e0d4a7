/*
 * Checks a yes/no/cancel dialog about a map: the facts it shows, the result each way of closing it
 * gives, and where it is placed on its parent window. Every test builds a new dialog from the same
 * small Game. Those that run exec() first arm answerNextModal, since exec() blocks until something
 * inside its event loop closes the dialog.
 */
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QtTest>

#include "model/game.h"
#include "model/text_field.h"
#include "settings/use_this_map_dialog.h"
#include "support/modal_answer.h"

using orv::UseThisMapDialog;
using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

namespace {

// Sets just the fields the tests compare; the map's size is not among them, as the dialog takes it
// as separate arguments.
orv::Game mapGame()
{
    orv::Game g;
    orv::setText(g.map.mapTitle, "ISLANDS.MAP");
    orv::setText(g.map.mapDescription, "Seven islands.\r\nShips need two turns.");
    g.territoryCount = 42;
    g.continentCount = 6;
    return g;
}

// The text of the label to the right of `caption` in the dialog's form.
QString valueAfter(const QWidget* dialog, const QString& caption)
{
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() != caption) continue;
        // Only the y of this point is used: it is the middle of the caption's row. A caption at y
        // 40..59 gives 49, so a label at 38..61 matches and one starting at 70 does not. Geometry
        // is relative to the parent, hence the test for a common parent, and it means something
        // only once the dialog is laid out.
        const QPoint right = label->geometry().center() + QPoint(label->width(), 0);
        for (const QLabel* other : dialog->findChildren<QLabel*>())
            if (other != label && other->parentWidget() == label->parentWidget() &&
                other->geometry().top() <= right.y() && other->geometry().bottom() >= right.y() &&
                other->x() > label->x())
                return other->text();
    }
    // Returned when the caption or a label beside it is absent, so that the failed comparison
    // prints which one.
    return QStringLiteral("<no %1>").arg(caption);
}

}  // namespace

class UseThisMapDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheMapsFacts();
    void answersYesNoAndCancel();
    void sitsOnTheWindowsBottomRightCorner();
};

void UseThisMapDialogTest::showsTheMapsFacts()
{
    const orv::Game g = mapGame();
    UseThisMapDialog dialog(g, 640, 480);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Use This Map?"));
    QVERIFY(buttonWithText(&dialog, QStringLiteral("YES")));
    QVERIFY(buttonWithText(&dialog, QStringLiteral("No")));

    bool named = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) named |= label->text() == "ISLANDS.MAP";
    QVERIFY(named);
    QCOMPARE(valueAfter(&dialog, QStringLiteral("Territories:")), QStringLiteral("42"));
    QCOMPARE(valueAfter(&dialog, QStringLiteral("Continents:")), QStringLiteral("6"));
    QCOMPARE(valueAfter(&dialog, QStringLiteral("Size:")), QStringLiteral("640 x 480 pixels"));

    const auto* description = dialog.findChild<QPlainTextEdit*>();
    QVERIFY(description);
    QVERIFY(description->isReadOnly());
    // The description went in with \r\n; the text edit turns that into one line break and gives it
    // back as \n.
    QCOMPARE(description->toPlainText(), QStringLiteral("Seven islands.\nShips need two turns."));
}

void UseThisMapDialogTest::answersYesNoAndCancel()
{
    struct Case {
        const char* press;  // a button's text, or "Esc"
        int result;
        UseThisMapDialog::Answer answer;
    };
    const Case cases[] = {{"YES", QDialog::Accepted, UseThisMapDialog::Answer::Yes},
                          {"No", UseThisMapDialog::No, UseThisMapDialog::Answer::No},
                          {"Esc", QDialog::Rejected, UseThisMapDialog::Answer::Cancelled}};
    for (const Case& c : cases) {
        const orv::Game g = mapGame();
        // A new dialog for each case, so no result or answer is carried over from the one before.
        UseThisMapDialog dialog(g, 10, 10);
        answerNextModal([&](QWidget* w) {
            if (QByteArray(c.press) == "Esc")
                QTest::keyClick(w, Qt::Key_Escape);
            else
                buttonWithText(w, QString::fromLatin1(c.press))->click();
        });
        // No has a result code of its own, so exec() alone tells it from Esc, which gives
        // Rejected.
        QVERIFY2(dialog.exec() == c.result, c.press);
        QVERIFY2(dialog.answer() == c.answer, c.press);
    }
}

void UseThisMapDialogTest::sitsOnTheWindowsBottomRightCorner()
{
    struct Case {
        QRect window;
        bool fits;  // false: the window is smaller than the dialog
    };
    // In the second case, lining up the corners would push the dialog off the screen: one 300 wide
    // on a window 120 wide would start near x = -180. It is expected at (0, 0) instead.
    const Case cases[] = {{QRect(100, 80, 1000, 750), true}, {QRect(0, 0, 120, 90), false}};
    for (const Case& c : cases) {
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        window.setGeometry(c.window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const orv::Game g = mapGame();
        UseThisMapDialog dialog(g, 640, 480, &window);
        QRect seen;
        // The act only records the position and closes nothing; answerNextModal then rejects the
        // dialog, which ends exec().
        answerNextModal([&](QWidget* w) { seen = w->frameGeometry(); });
        dialog.exec();
        const QRect frame = window.frameGeometry();
        // Still null if the act never ran, which would make the comparisons below meaningless.
        QVERIFY(!seen.isNull());
        if (c.fits) {
            QCOMPARE(seen.right(), frame.right());
            QCOMPARE(seen.bottom(), frame.bottom());
        } else {
            QCOMPARE(seen.topLeft(), QPoint(0, 0));
        }
    }
}

QTEST_MAIN(UseThisMapDialogTest)
#include "use_this_map_dialog_test.moc"
