/*
 * Drives the map selection dialog through its real buttons and keys and checks what ends up in
 * `Game::state.mapSource`. The dialog reads that field when it is built and writes it when it
 * closes, so the Game passed in is the only thing carried from one dialog to the next. Modal runs
 * go through `runAndClose`, which queues its answer before `exec()` blocks, while the tests of the
 * initial state build a dialog and never show it.
 */
#include <QMainWindow>
#include <QRadioButton>
#include <QtTest>

#include "model/game.h"
#include "settings/map_selection_dialog.h"
#include "support/modal_answer.h"

using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

namespace {

// Buttons are looked up by these captions, so the two spaces before the bracket count.
const QString kOrvantis = QStringLiteral("Orvantis  (internal)");
const QString kAustralia = QStringLiteral("Australia  (internal)");
const QString kFromFile = QStringLiteral("Load map from file...");

QRadioButton* radio(const QWidget* dialog, const QString& text)
{
    // The cast gives null for a button that is no radio button, which the QVERIFY2 below turns
    // into a named failure.
    return qobject_cast<QRadioButton*>(buttonWithText(dialog, text));
}

// Opens the dialog modally, checks `choice`, closes it with `close`, and
// returns what exec() returned.
int runAndClose(orv::Game& g, const QString& choice, std::function<void(QDialog*)> close)
{
    orv::MapSelectionDialog dialog(g);
    // Has to be queued before `exec()`, which does not return until the dialog closes. Capturing
    // by reference is fine because the locals outlive that call.
    answerNextModal([&](QWidget* w) {
        radio(w, choice)->click();
        close(static_cast<QDialog*>(w));
    });
    return dialog.exec();
}

}  // namespace

class MapSelectionDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithStoredChoiceChecked();
    void everyWayOfClosingStoresTheChoice();
    void cancelledAustraliaIsProposedNextTime();
    void opensCentredOverTheMainWindow();
};

void MapSelectionDialogTest::opensWithStoredChoiceChecked()
{
    struct Case {
        int mapSource;
        QString checked;
    };
    // An unknown value (from a damaged configuration) proposes the first map.
    const Case cases[] = {{-1, kFromFile}, {0, kOrvantis}, {1, kAustralia}, {7, kOrvantis}};
    for (const Case& c : cases) {
        orv::Game g;
        // The cast lets 7 through although it matches no map, as a damaged configuration would.
        g.state.mapSource = static_cast<orv::MapSource>(c.mapSource);
        orv::MapSelectionDialog dialog(g);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Map Selection"));
        // Checking all three buttons also proves that the other two are unchecked.
        for (const QString& text : {kOrvantis, kAustralia, kFromFile}) {
            QVERIFY2(radio(&dialog, text), qPrintable(text));
            QVERIFY2(radio(&dialog, text)->isChecked() == (text == c.checked),
                     qPrintable(QStringLiteral("mapSource %1, %2").arg(c.mapSource).arg(text)));
        }
    }
}

void MapSelectionDialogTest::everyWayOfClosingStoresTheChoice()
{
    struct Case {
        const char* how;
        QString choice;
        int mapSource;
        int result;
    };
    const Case cases[] = {
        {"OK", kFromFile, -1, QDialog::Accepted},     {"OK", kAustralia, 1, QDialog::Accepted},
        {"Cancel", kFromFile, -1, QDialog::Rejected}, {"Cancel", kOrvantis, 0, QDialog::Rejected},
        {"Esc", kAustralia, 1, QDialog::Rejected},    {"close", kFromFile, -1, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        orv::Game g;
        // The start value differs from the row's expected one, so a dialog that stored nothing
        // would fail: the row expecting 0 starts at Australia, the others at Orvantis.
        g.state.mapSource =
            c.mapSource == 0 ? orv::MapSource::Australia : orv::MapSource::Orvantis;  // start elsewhere
        const int result = runAndClose(g, c.choice, [&](QDialog* d) {
            // "Esc" and "close" are actions of their own; other values are button captions.
            const QString how = QString::fromLatin1(c.how);
            if (how == QLatin1String("Esc"))
                QTest::keyClick(d, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                d->close();
            else
                buttonWithText(d, how)->click();
        });
        // A named byte array keeps the text behind `constData()` alive for both checks.
        const QByteArray label = QByteArray(c.how) + " " + c.choice.toUtf8();
        QVERIFY2(result == c.result, label.constData());
        QVERIFY2(static_cast<int>(g.state.mapSource) == c.mapSource, label.constData());
    }
}

void MapSelectionDialogTest::cancelledAustraliaIsProposedNextTime()
{
    orv::Game g;
    runAndClose(g, kAustralia, [](QDialog* d) { buttonWithText(d, QStringLiteral("Cancel"))->click(); });
    orv::MapSelectionDialog next(g);
    QVERIFY(radio(&next, kAustralia)->isChecked());
}

void MapSelectionDialogTest::opensCentredOverTheMainWindow()
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.setGeometry(200, 150, 900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    orv::Game g;
    orv::MapSelectionDialog dialog(g, &window);
    QRect seen;
    // Measured while the dialog is open, since `exec()` returns only after it has closed.
    answerNextModal([&](QWidget* w) { seen = w->frameGeometry(); });
    dialog.exec();
    const QWidget* client = window.centralWidget();
    const QPoint clientCentre = client->mapToGlobal(client->rect().center());
    // A null rectangle means the callback never ran, and its centre would be meaningless.
    QVERIFY(!seen.isNull());
    // Two pixels in total leave room for rounding, as the centre of an even-sized rectangle falls
    // between pixels.
    QVERIFY2((seen.center() - clientCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("dialog centre %1,%2 client centre %3,%4")
                            .arg(seen.center().x())
                            .arg(seen.center().y())
                            .arg(clientCentre.x())
                            .arg(clientCentre.y())));
}

QTEST_MAIN(MapSelectionDialogTest)
#include "map_selection_dialog_test.moc"
