/*
 * Exercises the box for typing a title and a description, built directly to check captions and
 * length limits, and reached through QtFileDialogs to check what OK and Cancel hand back. The
 * modal test queues its answer with answerNextModal before the blocking call, because nothing
 * after that call runs until the box has closed. Two helpers find the edit fields by widget type,
 * so they depend on the box having one of each. Text has two forms here: QString with a bare
 * newline in the widgets, std::string with a carriage return and newline in the result.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "settings/campaign_text_dialog.h"
#include "shell/qt_file_dialogs.h"
#include "support/modal_answer.h"

using orv::CampaignTextDialog;
using orv::TitleBoxMode;
using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

namespace {

QLineEdit* titleEdit(const QWidget* w)
{
    return w->findChild<QLineEdit*>();
}
QPlainTextEdit* descriptionEdit(const QWidget* w)
{
    return w->findChild<QPlainTextEdit*>();
}

}  // namespace

class CampaignTextDialogTest : public QObject {
    Q_OBJECT

private slots:
    void eachModeHasItsCaptions();
    void okGivesTheTypedTextsAndCancelKeepsTheOldOnes();
    void textsStayWithinWhatTheFileHolds();
};

void CampaignTextDialogTest::eachModeHasItsCaptions()
{
    struct Case {
        TitleBoxMode mode;
        QString title, description;
    };
    const Case cases[] = {
        {TitleBoxMode::Campaign, "Enter Campaign Title:", "Enter Campaign Description:"},
        {TitleBoxMode::Scenario, "Enter Scenario Title:", "Enter Scenario Description:"},
        {TitleBoxMode::Winner, "Enter your name:", "Enter Message for the Winner:"},
    };
    for (const Case& c : cases) {
        CampaignTextDialog dialog(c.mode, "", "");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter Title and Description"));
        // The labels are gathered without regard to order, so further labels or a changed layout
        // do not matter as long as both captions appear word for word.
        QStringList captions;
        for (const QLabel* l : dialog.findChildren<QLabel*>()) captions << l->text();
        QVERIFY2(captions.contains(c.title), qPrintable(c.title));
        QVERIFY2(captions.contains(c.description), qPrintable(c.description));
        QVERIFY(buttonWithText(&dialog, QStringLiteral("OK")));
        QVERIFY(buttonWithText(&dialog, QStringLiteral("Cancel")));
    }
}

void CampaignTextDialogTest::okGivesTheTypedTextsAndCancelKeepsTheOldOnes()
{
    orv::QtFileDialogs dialogs(nullptr);
    // Both strings are passed in and written back. The two-byte break has to reach the text field
    // as one newline, or the field would not read "Old\ntext".
    std::string title = "Old title", description = "Old\r\ntext";
    QString openedWith;
    answerNextModal([&](QWidget* w) {
        openedWith = titleEdit(w)->text() + "|" + descriptionEdit(w)->toPlainText();
        titleEdit(w)->setText(QStringLiteral("Long War"));
        descriptionEdit(w)->setPlainText(QStringLiteral("Five fronts.\nOne winter."));
        buttonWithText(w, QStringLiteral("OK"))->click();
    });
    QVERIFY(dialogs.enterTitleAndDescription(TitleBoxMode::Campaign, title, description));
    QCOMPARE(openedWith, QStringLiteral("Old title|Old\ntext"));
    QCOMPARE(title, std::string("Long War"));
    QCOMPARE(description, std::string("Five fronts.\r\nOne winter."));  // as the files keep line breaks

    answerNextModal([&](QWidget* w) {
        titleEdit(w)->setText(QStringLiteral("Changed"));
        buttonWithText(w, QStringLiteral("Cancel"))->click();
    });
    // Starts from the texts the first call left behind, so after Cancel the title must still be
    // "Long War" and not "Changed".
    QVERIFY(!dialogs.enterTitleAndDescription(TitleBoxMode::Winner, title, description));
    QCOMPARE(title, std::string("Long War"));
}

void CampaignTextDialogTest::textsStayWithinWhatTheFileHolds()
{
    CampaignTextDialog dialog(TitleBoxMode::Scenario, "", "");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::keyClicks(titleEdit(&dialog), QString(50, QLatin1Char('t')));
    QCOMPARE(dialog.title(), std::string(39, 't'));

    // Letters of two bytes: 19 fit in 39 bytes, a 20th does not.
    titleEdit(&dialog)->clear();
    // Inserted singly, so the letters after the 19th are refused one by one. The title stops at 38
    // bytes: half a letter is not stored to fill the 39th.
    for (int i = 0; i < 25; ++i) titleEdit(&dialog)->insert(QString(QChar(0xE9)));
    QCOMPARE(dialog.title().size(), size_t(38));
    QCOMPARE(titleEdit(&dialog)->text(), QString(19, QChar(0xE9)));

    // A line break is stored as two bytes: 252 letters and one break fill 254,
    // so one more letter fits and the next does not.
    QPlainTextEdit* edit = descriptionEdit(&dialog);
    edit->setFocus();
    QTest::keyClicks(edit, QString(126, QLatin1Char('d')));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QString(130, QLatin1Char('e')));
    // 126 letters, 2 bytes for the break and 127 letters make 255, so the last three of the 130
    // typed are dropped.
    QCOMPARE(dialog.description().size(), size_t(255));
    QCOMPARE(dialog.description(), std::string(126, 'd') + "\r\n" + std::string(127, 'e'));
}

QTEST_MAIN(CampaignTextDialogTest)
#include "campaign_text_dialog_test.moc"
