// The folders the file dialogs open in.
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/file_folders.h"
#include "shell/qt_file_dialogs.h"

using namespace orv;

class FileFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void savedGamesAndCampaignsStartInTheUsersDataFolder();
};

void FileFoldersTest::savedGamesAndCampaignsStartInTheUsersDataFolder()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const QString mine = data.filePath(QStringLiteral("orvantis"));
    const FileDialogRequest saved{
        "Save Game as", {{"Saved Games (*.SAV)", "*.SAV"}, {"All Files (*.*)", "*.*"}}, "sav"};
    const FileDialogRequest campaign{"", {{"Campaigns (*.CMP)", "*.CMP"}}, "CMP"};
    const FileDialogRequest map{"", {{"Maps (*.MAP)", "*.MAP"}, {"All Files (*.*)", "*.*"}}, ""};
    QVERIFY(!QFileInfo::exists(mine));
    for (const FileDialogRequest& request : {saved, campaign}) {
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        configureFileDialog(dialog, request);
        QCOMPARE(dialog.directory().absolutePath(), mine);
        QVERIFY(QFileInfo(mine).isDir());  // made on first use
    }
    // Run from the build folder there are no installed maps to start in.
    QCOMPARE(startFolderFor(map), QString());
}

QTEST_MAIN(FileFoldersTest)
#include "file_folders_test.moc"
