/*
 * Drives the dialog that picks one of three placement box types and checks what ends up in the
 * Game's display settings. exec() blocks until the dialog closes, so the tests that run it first
 * queue a callback with answerNextModal. That callback works the buttons while exec() is running,
 * and the assertions follow once it has returned. The first test does not run the dialog at all
 * and only inspects a freshly built one.
 */
#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>

#include <vector>

#include "model/game.h"
#include "settings/placement_box_type_dialog.h"
#include "support/modal_answer.h"

using orv::PlacementBoxTypeDialog;
using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

namespace {

// The position in this array is the stored type number, so "No scroll bar" is 2. check() and the
// comparison with `stored` both rely on that order.
const QString kTypes[] = {QStringLiteral("Simple scroll bar"),
                          QStringLiteral("Scroll bar with minimum and maximum buttons"),
                          QStringLiteral("No scroll bar")};

// Indexes kTypes without a range check, so type must be 0 to 2. click() acts like a user's click
// and emits the button's usual signals.
void check(QWidget* dialog, int type)
{
    buttonWithText(dialog, kTypes[type])->click();
}
void press(QWidget* dialog, const char* text)
{
    buttonWithText(dialog, QString::fromLatin1(text))->click();
}

}  // namespace

class PlacementBoxTypeDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithStoredTypeChecked();
    void okStoresTheCheckedTypeAndEscStoresNothing();
    void testShowsTheBoxCheckedNowAndStaysOpen();
    void whatIsThisExplainsTheChoice();
};

void PlacementBoxTypeDialogTest::opensWithStoredTypeChecked()
{
    // 5 matches none of the three types, so `type == stored` is false for each button and none may
    // be checked. For 1, only the middle button may be.
    for (int stored : {0, 1, 2, 5}) {
        orv::Game g;
        g.display.placementBoxType = stored;
        PlacementBoxTypeDialog dialog(g, {});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog box for Placing Armies"));
        for (int type = 0; type < 3; ++type) {
            auto* button = qobject_cast<QRadioButton*>(buttonWithText(&dialog, kTypes[type]));
            QVERIFY(button);
            QVERIFY2(button->isChecked() == (type == stored), qPrintable(QString::number(stored)));
        }
        for (const char* text : {"OK", "Test", "What is this?"})
            QVERIFY2(buttonWithText(&dialog, QString::fromLatin1(text)), text);
    }
}

void PlacementBoxTypeDialogTest::okStoresTheCheckedTypeAndEscStoresNothing()
{
    orv::Game g;
    {
        PlacementBoxTypeDialog dialog(g, {});
        answerNextModal([](QWidget* w) {
            check(w, 1);
            press(w, "OK");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(g.display.placementBoxType, 1);
    }
    {
        // Type 1 is still stored from the block above, so checking 2 and leaving with Esc must
        // keep 1.
        PlacementBoxTypeDialog dialog(g, {});
        answerNextModal([](QWidget* w) {
            check(w, 2);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(g.display.placementBoxType, 1);
    }
    {
        // An unknown stored type with nothing checked stays as it was.
        g.display.placementBoxType = 9;
        PlacementBoxTypeDialog dialog(g, {});
        answerNextModal([](QWidget* w) { press(w, "OK"); });
        dialog.exec();
        QCOMPARE(g.display.placementBoxType, 9);
    }
}

void PlacementBoxTypeDialogTest::testShowsTheBoxCheckedNowAndStaysOpen()
{
    orv::Game g;
    // Copied inside the callback, because the stored type and the dialog's visibility have moved
    // on by the time exec() returns.
    struct Shown {
        int type;
        int storedAtThatMoment;
        bool dialogStillOpen;
    };
    std::vector<Shown> shown;
    // The callback has to ask the dialog whether it is visible, but it is passed to that dialog's
    // constructor. It therefore goes through this pointer, which is set before exec() can lead to
    // a press of Test.
    PlacementBoxTypeDialog* self = nullptr;
    PlacementBoxTypeDialog dialog(g, [&](int type) {
        shown.push_back({type, g.display.placementBoxType, self->isVisible()});
    });
    self = &dialog;
    answerNextModal([&](QWidget* w) {
        check(w, 2);
        press(w, "Test");
        check(w, 1);
        press(w, "Test");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dialog.exec();
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].type, 2);
    QCOMPARE(shown[0].storedAtThatMoment, 2);
    QVERIFY(shown[0].dialogStillOpen);
    QCOMPARE(shown[1].type, 1);
    // Test stored the type; leaving with Esc afterwards does not undo it.
    QCOMPARE(g.display.placementBoxType, 1);
}

void PlacementBoxTypeDialogTest::whatIsThisExplainsTheChoice()
{
    orv::Game g;
    PlacementBoxTypeDialog dialog(g, {});
    QString text, title;
    // Starts as an icon the box must not have, so the NoIcon check fails if the box was never
    // seen.
    QMessageBox::Icon icon = QMessageBox::Critical;
    bool dialogOpenAfterwards = false;
    answerNextModal([&](QWidget* w) {
        // Queued before the click that opens the message box, while the outer dialog's own
        // callback is still running.
        answerNextModal([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            if (!message) return;
            text = message->text();
            title = message->windowTitle();
            icon = message->icon();
            message->accept();
        });
        press(w, "What is this?");
        dialogOpenAfterwards = w->isVisible();
    });
    dialog.exec();
    QCOMPARE(text, QStringLiteral("This option lets you select the type of\n"
                                  "dialog box that will appear when you need\n"
                                  "to move or add armies.  To see each box,\n"
                                  "press the Test button after you have\n"
                                  "selected a box."));
    QCOMPARE(title, QStringLiteral("Placement Box Type"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QVERIFY(dialogOpenAfterwards);
}

QTEST_MAIN(PlacementBoxTypeDialogTest)
#include "placement_box_type_dialog_test.moc"
