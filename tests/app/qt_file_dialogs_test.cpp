/*
 * Exercises the message boxes and file dialogs through their real Qt widgets. A test queues an
 * answer with answerNextModal or answerBox and then makes the call that opens the modal window.
 * The answer copies out what was shown and presses or types something, and the assertions compare
 * those copies with the value the call returned. typeAndAccept serves the file tests that enter a
 * name, and the files they need live in temporary folders that are removed when the test ends.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "model/limits.h"
#include "shell/qt_file_dialogs.h"
#include "support/modal_answer.h"

using orv::FileDialogOutcome;
using orv::FileDialogRequest;
using orv::MessageIcon;
using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

namespace {

// The first filter is the one in force when the dialog opens. The last field is the default
// extension, written without its dot.
const FileDialogRequest kLoadGame{
    "Load a Saved Game", {{"Saved Games (*.SAV)", "*.SAV"}, {"All Files (*.*)", "*.*"}}, "sav"};
// Takes its filters from kLoadGame, so it must stay below it: globals in one file are initialised
// in the order they are defined.
const FileDialogRequest kSaveGame{"Save Game as", kLoadGame.filters, "sav"};

// Leaves an empty file at path. The folder must already exist, since open() does not create
// folders.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Types `name` into the file dialog's name box and accepts it, as a person
// pressing Enter would. Returns the text of the complaint Qt showed instead
// of accepting, if any (that box is closed).
QString typeAndAccept(QWidget* w, const QString& name)
{
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return QStringLiteral("not a file dialog");
    // "fileNameEdit" is the object name inside Qt's own file dialog. The lookup needs that dialog,
    // as a native one of the platform has no such child widget.
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    QString complaint;
    // A complaint box runs its own event loop inside accept(), which cannot return while the box
    // is open. The timer fires within that loop, notes the text and closes the box, which lets
    // accept() return.
    QTimer closeComplaint;
    QObject::connect(&closeComplaint, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            complaint = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closeComplaint.start(10);
    // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still runs
    // QFileDialog's version when called through the base class.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept() checks the name
    return complaint;
}

// Holds copies, as the box itself may be gone when the test compares them.
struct SeenBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Records the next message box and presses `answer` on it.
void answerBox(SeenBox& seen, QMessageBox::StandardButton answer)
{
    // The lambda runs later and writes through the reference, so the caller's SeenBox must live
    // until the modal call has returned.
    answerNextModal([&seen, answer](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        seen = {box->text(), box->windowTitle(), box->icon(), box->textFormat()};
        // button() gives null when the box does not offer that answer, and then nothing is
        // pressed.
        if (QAbstractButton* b = box->button(answer)) b->click();
    });
}

}  // namespace

class QtFileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxesShowTextCaptionAndIcon();
    void yesNoQuestionsAnswerAsPressed();
    void openDialogShowsTitleFiltersAndEveryFileUnderAllFiles();
    void openDialogChoosesAFileWithoutExtension();
    void saveDialogAddsTheDefaultExtension();
    void cancelGivesNoPath();
    void aPathTooLongForTheGameIsAFailure();
    void campaignInformationIsShownReadOnly();
};

void QtFileDialogsTest::messageBoxesShowTextCaptionAndIcon()
{
    struct Case {
        MessageIcon icon;
        QMessageBox::Icon qt;
    };
    const Case cases[] = {{MessageIcon::Stop, QMessageBox::Critical},
                          {MessageIcon::None, QMessageBox::NoIcon},
                          {MessageIcon::Warning, QMessageBox::Warning},
                          {MessageIcon::Information, QMessageBox::Information},
                          {MessageIcon::Question, QMessageBox::Question}};
    for (const Case& c : cases) {
        orv::QtMessages messages(nullptr);
        SeenBox seen;
        answerBox(seen, QMessageBox::Ok);
        // A file name that looks like markup is still shown as typed.
        messages.showMessage("Unable to open file '/tmp/<b>x</b>.SAV'", "File Open error", c.icon);
        QCOMPARE(seen.text, QStringLiteral("Unable to open file '/tmp/<b>x</b>.SAV'"));
        QCOMPARE(seen.title, QStringLiteral("File Open error"));
        QCOMPARE(seen.icon, c.qt);
        // text() returns the same string in any format, so the format is checked as well. Under
        // Qt's default, AutoText, the <b> tags would be taken as markup and not shown.
        QCOMPARE(seen.format, Qt::PlainText);
    }
}

void QtFileDialogsTest::yesNoQuestionsAnswerAsPressed()
{
    orv::QtFileDialogs dialogs(nullptr);
    SeenBox seen;
    answerBox(seen, QMessageBox::Yes);
    QVERIFY(dialogs.askYesNo("Add a scenario to this campaign?", "/tmp/a.CMP"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    // The second argument is the caption, so the path has to appear as the window title and not in
    // the question.
    QCOMPARE(seen.title, QStringLiteral("/tmp/a.CMP"));
    answerBox(seen, QMessageBox::No);
    QVERIFY(!dialogs.askYesNo("Add a scenario to this campaign?", "/tmp/a.CMP"));

    // With three possible answers a bool is not enough, so this call returns an Answer.
    orv::QtMessages messages(nullptr);
    answerBox(seen, QMessageBox::Cancel);
    QCOMPARE(messages.askYesNoCancel("Do you want to quit your current game?", "Game in progress"),
             orv::QtMessages::Answer::Cancel);
    answerBox(seen, QMessageBox::Yes);
    QCOMPARE(messages.askYesNoCancel("Do you want to quit your current game?", "Game in progress"),
             orv::QtMessages::Answer::Yes);
}

void QtFileDialogsTest::openDialogShowsTitleFiltersAndEveryFileUnderAllFiles()
{
    // Load Game opens in the user's own folder for games.
    QTemporaryDir data;
    // Set before the dialog is made, so that the user's data folder is the temporary one and the
    // dialog finds exactly the three files created below.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const QDir folder(data.filePath("orvantis"));
    QVERIFY(folder.mkpath("."));
    touch(folder.filePath("GAME1.SAV"));
    touch(folder.filePath("lower.sav"));
    touch(folder.filePath("README"));  // no extension

    QString title;
    QStringList shownFilters, listedUnderSaves, listedUnderAll;
    auto listed = [](QFileDialog* d) {
        auto* model = d->findChild<QFileSystemModel*>();
        QStringList names;
        (void)QTest::qWaitFor([&] {
            // QFileSystemModel reads folders in the background, so at first there may be no rows.
            // qWaitFor keeps the event loop running and repeats this lookup until at least one
            // name is there; the list is rebuilt on each pass to avoid duplicates.
            const QModelIndex root = model->index(d->directory().absolutePath());
            names.clear();
            for (int row = 0; row < model->rowCount(root); ++row)
                names << model->fileName(model->index(row, 0, root));
            return !names.isEmpty();
        });
        names.sort();
        return names;
    };
    answerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        title = d->windowTitle();
        // "fileTypeCombo" is the object name of the filter box in Qt's own file dialog.
        auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < types->count(); ++i) shownFilters << types->itemText(i);
        listedUnderSaves = listed(d);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);  // as a person picks "All Files (*.*)"
        (void)QTest::qWaitFor([&] { return listed(d).size() == 3; }, 2000);
        // listed() alone is content with one name, and the two saves were there already, hence the
        // wait for three above. If that wait times out, this still records what was listed, so the
        // comparison can show it.
        listedUnderAll = listed(d);
        d->reject();
    });
    orv::QtFileDialogs(nullptr).chooseOpenFile(kLoadGame);
    QCOMPARE(title, QStringLiteral("Load a Saved Game"));
    QCOMPARE(shownFilters, QStringList({"Saved Games (*.SAV)", "All Files (*.*)"}));
    // "lower.sav" is listed under *.SAV, so the filter ignores case; README has no extension and
    // is hidden.
    QCOMPARE(listedUnderSaves, QStringList({"GAME1.SAV", "lower.sav"}));
    // The sort goes by character code, which puts capitals before small letters, so README comes
    // ahead of "lower.sav".
    QCOMPARE(listedUnderAll, QStringList({"GAME1.SAV", "README", "lower.sav"}));
}

void QtFileDialogsTest::openDialogChoosesAFileWithoutExtension()
{
    QTemporaryDir folder;
    touch(folder.filePath("README"));
    // The map file dialog has no title of its own: Qt's usual one appears.
    const FileDialogRequest untitled{"", {{"Maps (*.MAP)", "*.MAP"}, {"All Files (*.*)", "*.*"}}, ""};
    QString title;
    answerNextModal([&](QWidget* w) {
        title = w->windowTitle();
        typeAndAccept(w, folder.filePath("README"));
    });
    const orv::FileChoice choice = orv::QtFileDialogs(nullptr).chooseOpenFile(untitled);
    // The wording is Qt's own, so the test only asks that there is some title.
    QVERIFY(!title.isEmpty());
    QCOMPARE(choice.outcome, FileDialogOutcome::Chosen);
    QCOMPARE(QString::fromStdString(choice.path), folder.filePath("README"));

    // Nor does the default extension of saved games get in the way.
    answerNextModal([&](QWidget* w) { typeAndAccept(w, folder.filePath("README")); });
    // Had "sav" been added, the path would have become README.sav, a file that is not there.
    QCOMPARE(orv::QtFileDialogs(nullptr).chooseOpenFile(kLoadGame).path,
             folder.filePath("README").toStdString());

    // A name that does not exist cannot be chosen for opening.
    QString complaint;
    answerNextModal([&](QWidget* w) { complaint = typeAndAccept(w, folder.filePath("MISSING.MAP")); });
    // The refused name leaves nothing chosen, and the call ends as Cancelled, not Failed.
    QCOMPARE(orv::QtFileDialogs(nullptr).chooseOpenFile(untitled).outcome, FileDialogOutcome::Cancelled);
    QVERIFY(!complaint.isEmpty());
}

void QtFileDialogsTest::saveDialogAddsTheDefaultExtension()
{
    QTemporaryDir folder;
    QString title;
    answerNextModal([&](QWidget* w) {
        title = w->windowTitle();
        // No such file exists: unlike opening, saving accepts a new name. It has no extension, so
        // "sav" from kSaveGame is added.
        typeAndAccept(w, folder.filePath("evening"));
    });
    const orv::FileChoice choice = orv::QtFileDialogs(nullptr).chooseSaveFile(kSaveGame);
    QCOMPARE(title, QStringLiteral("Save Game as"));
    QCOMPARE(choice.outcome, FileDialogOutcome::Chosen);
    QCOMPARE(QString::fromStdString(choice.path), folder.filePath("evening.sav"));
}

void QtFileDialogsTest::cancelGivesNoPath()
{
    for (bool save : {false, true}) {
        answerNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        orv::QtFileDialogs dialogs(nullptr);
        const orv::FileChoice choice =
            save ? dialogs.chooseSaveFile(kSaveGame) : dialogs.chooseOpenFile(kLoadGame);
        QCOMPARE(choice.outcome, FileDialogOutcome::Cancelled);
        QVERIFY(choice.path.empty());
    }
}

void QtFileDialogsTest::aPathTooLongForTheGameIsAFailure()
{
    QTemporaryDir folder;
    // Folders nested until the file's path takes 256 bytes, one more than the
    // game's path fields hold; then one with exactly 255.
    QString deep = folder.path();
    while (deep.size() < 200) deep += QStringLiteral("/folder_with_a_long_name");
    QVERIFY(QDir().mkpath(deep));
    // One character goes to the slash, so the total is always 255: a folder path of 210 characters
    // gets 44 times "f", and 210 + 1 + 44 = 255.
    const QString fits = deep + "/" + QString(254 - deep.size(), QLatin1Char('f'));
    const QString tooLong = fits + "g";
    touch(fits);
    touch(tooLong);
    // The sum above counts characters while the limit is in bytes. A temporary folder with
    // non-ASCII letters in its path would be caught here.
    QCOMPARE(fits.toUtf8().size(), orv::kPathSize - 1);

    for (const QString& path : {fits, tooLong}) {
        QString complaint;
        answerNextModal([&](QWidget* w) { complaint = typeAndAccept(w, path); });
        const orv::FileChoice choice = orv::QtFileDialogs(nullptr).chooseOpenFile(kLoadGame);
        // Qt itself has to accept both names. The length limit applies after that, which is why
        // the longer path ends as Failed rather than Cancelled.
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
        QCOMPARE(choice.outcome, path == fits ? FileDialogOutcome::Chosen : FileDialogOutcome::Failed);
        QCOMPARE(QString::fromStdString(choice.path), path);  // never cut short
    }
}

void QtFileDialogsTest::campaignInformationIsShownReadOnly()
{
    // 2 and 5 go into the sentence about the scenario number and count. The two texts ending in a
    // full stop are expected in the text boxes, the other three in labels.
    const orv::CampaignInformation info{2, 5, "Ada", "Long War", "Five fronts.", "The Pass", "Hold it."};
    QString title;
    QStringList labels, descriptions;
    bool allReadOnly = true;
    answerNextModal([&](QWidget* w) {
        title = w->windowTitle();
        for (const QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
        for (const QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>()) {
            descriptions << e->toPlainText();
            // One editable box is enough to turn this false for good. With no boxes at all it
            // would stay true, but then the comparison of descriptions fails.
            allReadOnly &= e->isReadOnly();
        }
        buttonWithText(w, QStringLiteral("OK"))->click();
    });
    orv::QtFileDialogs(nullptr).showCampaignInformation(info);
    QCOMPARE(title, QStringLiteral("Campaign Information"));
    for (const char* text :
         {"Scenario #2. Campaign has 5 scenarios.", "Created by:", "Ada", "Long War", "The Pass"})
        QVERIFY2(labels.contains(QString::fromLatin1(text)), text);
    // Sorted so that the check does not depend on the order in which the dialog creates its text
    // boxes.
    descriptions.sort();
    QCOMPARE(descriptions, QStringList({"Five fronts.", "Hold it."}));
    QVERIFY(allReadOnly);
}

QTEST_MAIN(QtFileDialogsTest)
#include "qt_file_dialogs_test.moc"
