// The folders the file dialogs open in.
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/file_folders.h"
#include "shell/qt_file_dialogs.h"

using namespace orv;

// Checks which folder a dialog request leads to and what is put there on the way. Each test points
// XDG_DATA_HOME at a temporary folder of its own before the first lookup, so the "orvantis" folder
// inside it starts out absent and the user's real data is left alone.
class FileFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void savedGamesAndCampaignsStartInTheUsersDataFolder();
    void theCampaignDialogBringsTheShippedCampaignsOnce();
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
    // Absent before the loop, so the isDir check on the first pass shows that configuring the
    // dialog created the folder. The second pass finds it already there.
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

void FileFoldersTest::theCampaignDialogBringsTheShippedCampaignsOnce()
{
    // The installed layout beside this program: bin/../share/orvantis.
    const QDir share(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvantis/campaigns"));
    QVERIFY(share.mkpath(QStringLiteral(".")));
    QFile shipped(share.filePath(QStringLiteral("Test.CMP")));
    QVERIFY(shipped.open(QIODevice::WriteOnly));
    shipped.write("shipped");
    shipped.close();
    QFile::setPermissions(shipped.fileName(), QFileDevice::ReadOwner);  // as installed: read-only
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const QString mine = data.filePath(QStringLiteral("orvantis/Test.CMP"));

    const FileDialogRequest campaign{"", {{"Campaigns (*.CMP)", "*.CMP"}}, "CMP"};
    QCOMPARE(startFolderFor(campaign), data.filePath(QStringLiteral("orvantis")));
    QFile copy(mine);
    // ReadWrite is the point here: a copy that had kept the shipped file's read-only permission
    // would normally fail to open.
    QVERIFY(copy.open(QIODevice::ReadWrite));  // the player's copy can record progress
    QCOMPARE(copy.readAll(), QByteArray("shipped"));
    // Emptied first so that the file holds just "played". As this differs from "shipped", a second
    // copying would show up in the last comparison.
    copy.resize(0);
    copy.write("played");
    copy.close();
    // A campaign the player has begun is never replaced.
    startFolderFor(campaign);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("played"));
    copy.close();
    // Some platforms refuse to delete a read-only file, so write permission comes back first. A
    // Test.CMP left behind read-only would also make the WriteOnly open above fail on the next
    // run.
    QFile::setPermissions(shipped.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share")).removeRecursively());
}

QTEST_MAIN(FileFoldersTest)
#include "file_folders_test.moc"
