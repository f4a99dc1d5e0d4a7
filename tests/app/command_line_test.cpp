// The game's command line: what it accepts, and the files it opens at start.
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "persistence/saved_game.h"
#include "port/quiet_ui.h"
#include "shell/main_window.h"
#include "startup/command_line.h"
#include "startup/open_at_start.h"
#include "support/modal_answer.h"
#include "support/test_map.h"

using namespace orv;

// Checks how an argument list becomes a CommandLine, and what openAtStart then does with the
// resulting request in a real MainWindow. The parsing test is table-driven and opens no window.
// The other tests skip the parser: they build a StartRequest by hand, show a window, call
// finishStartUp and only then openAtStart, and judge the outcome by the game's flags, the timer
// and the window title. They share just the temporary folder, which holds both the settings and
// the files to open.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsWhatItIsGiven_data();
    void readsWhatItIsGiven();
    void aSavedGameGivenAtStartIsPlayedOn();
    void aCampaignGivenAtStartThatCannotBeOpenedLeavesTheTitleScreen();
    void aShippedCampaignGivenAtStartStartsItsScenario();

private:
    std::unique_ptr<QTemporaryDir> home_;
};

// QtTest runs this before every test function and again for every data row, so no settings or
// files carry over. The variable has to be set before a test constructs its MainWindow.
void CommandLineTest::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", home_->path().toLocal8Bit());
}

// The expected request is kept as an int, so the enum needs no metatype registration to travel
// through QFETCH. For the row "two files", start is false, the status is 2 and the request stays
// Nothing with an empty file.
void CommandLineTest::readsWhatItIsGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("file");
    using O = StartRequest::Open;
    QTest::newRow("nothing") << QStringList{} << true << 0 << int(O::Nothing) << QString();
    QTest::newRow("saved game") << QStringList{"/g/War.SAV"} << true << 0 << int(O::SavedGame)
                                << "/g/War.SAV";
    QTest::newRow("lower case") << QStringList{"war.sav"} << true << 0 << int(O::SavedGame) << "war.sav";
    QTest::newRow("campaign") << QStringList{"c/Long.CMP"} << true << 0 << int(O::Campaign) << "c/Long.CMP";
    QTest::newRow("replay") << QStringList{"r/Last.replay"} << true << 0 << int(O::Replay) << "r/Last.replay";
    // The values "offscreen" and "Fusion" must not be taken for file names; otherwise this row
    // would count three files and be refused like "two files".
    QTest::newRow("Qt's options pass") << QStringList{"-platform", "offscreen", "-style", "Fusion", "a.SAV"}
                                       << true << 0 << int(O::SavedGame) << "a.SAV";
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << int(O::Nothing) << QString();
    QTest::newRow("version") << QStringList{"--version"} << false << 0 << int(O::Nothing) << QString();
    QTest::newRow("unknown option") << QStringList{"--fast"} << false << 2 << int(O::Nothing) << QString();
    QTest::newRow("a map") << QStringList{"World.MAP"} << false << 2 << int(O::Nothing) << QString();
    QTest::newRow("two files") << QStringList{"a.SAV", "b.SAV"} << false << 2 << int(O::Nothing) << QString();
}

void CommandLineTest::readsWhatItIsGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, start);
    QFETCH(int, status);
    QFETCH(int, open);
    QFETCH(QString, file);
    // The program name goes first, as in argv, so the row's own arguments begin at index 1.
    const CommandLine line = readCommandLine(QStringList{"orvantis"} + arguments);
    QCOMPARE(line.start, start);
    QCOMPARE(line.exitStatus, status);
    QCOMPARE(int(line.request.open), open);
    QCOMPARE(line.request.file, file);
    if (status == 2) QVERIFY(line.err.contains("Usage: orvantis [options] [file]"));
    // Holds for the help and version rows: a successful exit without a start prints to out only.
    if (!start && status == 0) QVERIFY(line.err.isEmpty() && !line.out.isEmpty());
}

void CommandLineTest::aSavedGameGivenAtStartIsPlayedOn()
{
    auto saved = std::make_unique<Game>();
    MapImage image;
    QVERIFY(testing::loadDealtOrvantis(*saved, image));
    saved->state.gamePhase = GamePhase::RoundStart;
    // A round other than 1 shows that the number comes from the file; the window title is compared
    // with it at the end.
    saved->state.roundNumber = 3;
    const QString path = home_->filePath("Started.SAV");
    QuietUi quiet;
    QCOMPARE(writeSavedGame(*saved, image.colourTable, path.toStdString(), quiet), 1);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    openAtStart(window, {StartRequest::Open::SavedGame, path});
    QCOMPARE(window.game().flags.noGame, 0);
    QVERIFY(window.timerRunning());
    QCOMPARE(window.game().territoryCount, saved->territoryCount);
    // Territory numbers start at 1, so the loop includes territoryCount itself.
    for (int t = 1; t <= saved->territoryCount; ++t) {
        QCOMPARE(window.game().territories[t].owner, saved->territories[t].owner);
        QCOMPARE(window.game().territories[t].armies, saved->territories[t].armies);
    }
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvantis Round: 3"));
}

void CommandLineTest::aCampaignGivenAtStartThatCannotBeOpenedLeavesTheTitleScreen()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    QStringList shown;
    // However many boxes it shows, each is answered.
    for (int i = 0; i < 3; ++i)
        testing::answerNextModal(
            [&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) shown << box->text();
            },
            3000);
    // The answers are queued beforehand because a modal box would block inside this call, leaving
    // nothing to close it.
    openAtStart(window, {StartRequest::Open::Campaign, home_->filePath("Missing.CMP")});
    QVERIFY(!shown.isEmpty());
    QCOMPARE(window.game().flags.noGame, 1);
    QCOMPARE(window.game().display.screenMode, ScreenMode::Title);
    QVERIFY(!window.timerRunning());
}

void CommandLineTest::aShippedCampaignGivenAtStartStartsItsScenario()
{
    // A copy: playing a campaign writes its progress into the file.
    const QString path = home_->filePath("Orvantis.CMP");
    // If the variable is unset, the path begins at /resources and the copy check below fails.
    const QString shipped = qEnvironmentVariable("ORVANTIS_SOURCE_DIR") + "/resources/campaigns/orvantis.CMP";
    QVERIFY(QFile::copy(shipped, path));
    // QFile::copy carries over the source's permissions, so a copy of a read-only file could not
    // be written without this.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.finishStartUp();
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        testing::answerNextModal([&](QWidget* w) { shown << w->windowTitle(); }, 3000);
    openAtStart(window, {StartRequest::Open::Campaign, path});
    QCOMPARE(window.game().flags.noGame, 0);
    QCOMPARE(window.game().state.campaignActive, 1);
    QVERIFY(window.timerRunning());
    QVERIFY(window.game().territoryCount > 0);
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
