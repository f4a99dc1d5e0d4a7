/*
 * Runs the about dialog twice, closing it once with the OK button and once with Escape, and checks
 * the version label and that the dialog is gone.
 */
#include <QLabel>
#include <QtTest>

#include "settings/about_dialog.h"
#include "support/modal_answer.h"

using orv::testing::answerNextModal;
using orv::testing::buttonWithText;

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheVersionAndClosesOnOkOrEsc();
};

void AboutDialogTest::showsTheVersionAndClosesOnOkOrEsc()
{
    for (bool esc : {false, true}) {
        orv::AboutDialog about;
        QStringList texts;
        // Set up before exec, which blocks until the dialog closes. The handler collects the label
        // texts while it is open.
        answerNextModal([&](QWidget* w) {
            for (const QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
            if (esc)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                buttonWithText(w, QStringLiteral("OK"))->click();
        });
        about.exec();
        QVERIFY(texts.contains(QStringLiteral("Version 2.40.01")));
        QVERIFY(!about.isVisible());
    }
}

QTEST_MAIN(AboutDialogTest)
#include "about_dialog_test.moc"
