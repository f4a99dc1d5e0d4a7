// Campaigns through the real main window: one made from saved games and
// played through a loss, three wins and the restart; the shipped ones; a
// damaged file. Every dialog is answered by polling the active modal widget.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <deque>
#include <functional>

#include "map/map_widget.h"
#include "map/palette.h"
#include "model/model_ops.h"
#include "persistence/saved_game.h"
#include "port/quiet_ui.h"
#include "shell/army_count_box.h"
#include "shell/campaign_folder.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"
#include "support/territory_point.h"
#include "support/test_map.h"

using namespace orv;

namespace {

// Answers whatever modal window is open with the current handler; what the
// handler leaves open is rejected, so a broken test fails instead of hanging.
class Answerer : public QObject {
public:
    using Handler = std::function<bool(QWidget*)>;

    explicit Answerer(Handler handler) : handler_(std::move(handler))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (!handler_(modal)) {
                unanswered << modal->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        });
        timer_.start(10);
    }

    QStringList unanswered;

private:
    Handler handler_;
    QTimer timer_;
};

bool click(QWidget* root, const QString& text)
{
    for (auto* b : root->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    return false;
}

// The control whose accessible name is `name`, or the label that is the
// buddy of one.
template <typename T>
T* named(QWidget* root, const QString& name)
{
    for (T* w : root->findChildren<T*>())
        if (w->accessibleName() == name) return w;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == name && label->buddy()) return qobject_cast<T*>(label->buddy());
    return nullptr;
}

// One message box or view as it was shown.
struct Shown {
    QString caption;
    QString text;
};

// Two territories of the built-in Orvantis map: home and its neighbour
// target, which has another neighbour besides home.
struct Ground {
    int home = 0;
    int target = 0;
};

Ground groundOf(const Game& g)
{
    for (int t = 1; t <= g.territoryCount; ++t)
        for (int z : g.territories[t].neighbours) {
            if (z == 0) break;
            for (int n : g.territories[z].neighbours)
                if (n != 0 && n != t) return {t, z};
        }
    return {};
}

}  // namespace

class CampaignFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createsAndPlaysACampaignThrough();
    void theShippedCampaignsStartTheirFirstScenario();
    void aDamagedCampaignIsReportedAndTheProgramStaysUsable();

private:
    bool answer(QWidget* w);
    QString savedGame(const QString& name, const std::function<void(Game&, const Ground&)>& arrange);
    int fileScenario() const;
    void clickTerritory(int t);
    void placeAllOn(int t);
    void attack(int from, int to);
    void waitForWin(int winner);
    void leaveWonGame(int timeoutMs = 10000);

    Game& game() { return window_->game(); }
    StatusPanel* panel() { return window_->statusPanel(); }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<Answerer> answerer_;
    Ground ground_;
    QString campaignPath_;
    QString campaignDialogFolder_;  // where "Select a Campaign to Load" opened
    QStringList campaignDialogFiles_;
    std::deque<QString> savedGames_;  // for the next "Load a Saved Game" dialogs
    bool restartAnswer_ = true;
    QList<Shown> messages_;
    QList<Shown> information_;  // progress line, scenario title
    QStringList informationCreators_;
    int titledScenarios_ = 0;
};

void CampaignFlowTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
    window_ = std::make_unique<MainWindow>();
    window_->resize(1100, 800);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->finishStartUp();
    game().display.stepIntervalMs = 100;
    game().rng.seed(4711);
    messages_.clear();
    information_.clear();
    informationCreators_.clear();
    campaignDialogFolder_.clear();
    titledScenarios_ = 0;
    answerer_ = std::make_unique<Answerer>([this](QWidget* w) { return answer(w); });
}

void CampaignFlowTest::cleanup()
{
    answerer_.reset();
    window_.reset();
}

bool CampaignFlowTest::answer(QWidget* w)
{
    const QString title = w->windowTitle();
    if (qobject_cast<ArmyCountBox*>(w)) return click(w, QStringLiteral("OK"));
    if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
        QString path;
        if (title == QStringLiteral("Select a Campaign to Load")) {
            if (campaignDialogFolder_.isEmpty()) {
                campaignDialogFolder_ = dialog->directory().absolutePath();
                campaignDialogFiles_ = dialog->directory().entryList(QDir::Files);
            }
            path = campaignPath_;
        } else if (title == QStringLiteral("Save Campaign as")) {
            path = campaignPath_;
        } else if (!savedGames_.empty()) {
            path = savedGames_.front();
            savedGames_.pop_front();
        } else {
            return false;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(dialog)->accept();
        return true;
    }
    if (title == QStringLiteral("Enter Title and Description")) {
        // Each mode gets texts of its own, made from its captions.
        const QString captions[] = {"Enter Campaign Title:", "Enter Scenario Title:", "Enter your name:"};
        for (const QString& caption : captions)
            if (auto* edit = named<QLineEdit>(w, caption)) {
                if (caption == "Enter Scenario Title:") ++titledScenarios_;
                edit->setText(caption == "Enter Scenario Title:"
                                  ? QStringLiteral("Scenario %1").arg(titledScenarios_)
                              : caption == "Enter your name:" ? QStringLiteral("The tester")
                                                              : QStringLiteral("Test Wars"));
            }
        const QString descriptions[] = {
            "Enter Campaign Description:", "Enter Scenario Description:", "Enter Message for the Winner:"};
        for (const QString& caption : descriptions)
            if (auto* edit = named<QPlainTextEdit>(w, caption)) edit->setPlainText(caption.mid(6));
        return click(w, QStringLiteral("OK"));
    }
    if (title == QStringLiteral("Campaign Information")) {
        information_ << Shown{w->findChild<QLabel*>(QStringLiteral("progressLabel"))->text(),
                              named<QLabel>(w, QStringLiteral("Scenario title"))->text()};
        informationCreators_ << named<QLabel>(w, QStringLiteral("Created by:"))->text();
        return click(w, QStringLiteral("OK"));
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        messages_ << Shown{title, box->text()};
        if (box->text() == QStringLiteral("Add a scenario to this campaign?"))
            return click(w, savedGames_.empty() ? QStringLiteral("&No") : QStringLiteral("&Yes"));
        if (box->text() == QStringLiteral("Do you want to restart this campaign?"))
            return click(w, restartAnswer_ ? QStringLiteral("&Yes") : QStringLiteral("&No"));
        if (title == QStringLiteral("Game in progress")) return click(w, QStringLiteral("&Yes"));
        return click(w, QStringLiteral("OK"));
    }
    return false;
}

// A saved game on the built-in Orvantis map, arranged by `arrange` from the
// four default players; the player in slot 1 moves first.
QString CampaignFlowTest::savedGame(const QString& name,
                                    const std::function<void(Game&, const Ground&)>& arrange)
{
    auto g = std::make_unique<Game>();
    MapImage image;
    if (!testing::loadDealtOrvantis(*g, image)) return {};
    ground_ = groundOf(*g);
    for (int p = 1; p <= kPlayerSlots; ++p) g->playerRecords[p].status = StatusInactive;
    arrange(*g, ground_);
    g->flags.noGame = 0;
    g->state.currentPlayer = 1;
    g->state.roundNumber = 1;
    g->state.gamePhase = GamePhase::SelectAttacker;
    const QString path = folder_->filePath(name);
    QuietUi quiet;
    return writeSavedGame(*g, image.colourTable, path.toStdString(), quiet) == 1 ? path : QString();
}

// The campaign file's current scenario, from its header.
int CampaignFlowTest::fileScenario() const
{
    QFile file(campaignPath_);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = file.read(103);
    return header.size() == 103 ? static_cast<uint8_t>(header[102]) : -1;
}

void CampaignFlowTest::clickTerritory(int t)
{
    const QPoint at = testing::windowPointInside(game(), window_->image(), window_->mapWidget().view(), t);
    if (at.isNull()) QFAIL(qPrintable(QStringLiteral("no inner pixel in territory %1").arg(t)));
    QTest::mouseClick(window_->mapWidget().viewport(), Qt::LeftButton, {}, at);
}

void CampaignFlowTest::placeAllOn(int t)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        game().state.currentPlayer == 1 && game().state.gamePhase == GamePhase::PlaceSelect, 10000);
    const int before = game().territories[t].armies;
    const int toPlace = game().state.armiesToPlace;
    clickTerritory(t);
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::SelectAttacker, 5000);
    QCOMPARE(game().territories[t].armies, before + toPlace);
}

void CampaignFlowTest::attack(int from, int to)
{
    clickTerritory(from);
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::SelectDefender, 5000);
    clickTerritory(to);
    // Against a single army the attack goes on until the territory falls.
    for (int tries = 0; tries < 10 && game().state.gamePhase != GamePhase::GameWon; ++tries) {
        QTRY_VERIFY_WITH_TIMEOUT(game().state.gamePhase != GamePhase::Attack, 5000);
        if (game().state.gamePhase == GamePhase::ContinueAttack) clickTerritory(to);
    }
}

void CampaignFlowTest::waitForWin(int winner)
{
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::GameWon, 30000);
    QCOMPARE(game().state.currentPlayer, winner);
}

// The panel's Exit after a win ends the game; in a campaign the next
// scenario (or the same one) starts from there.
void CampaignFlowTest::leaveWonGame(int timeoutMs)
{
    const qsizetype shown = information_.size() + messages_.size();
    QTRY_VERIFY_WITH_TIMEOUT(panel() && click(panel(), QStringLiteral("Exit")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(information_.size() + messages_.size() > shown, timeoutMs);
}

void CampaignFlowTest::createsAndPlaysACampaignThrough()
{
    // The pact: the human holds one territory, an ally of its team the rest
    // but one, which an enemy holds with a single army.
    const QString pact = savedGame("pact.sav", [](Game& g, const Ground& at) {
        g.settings.rules.teamPlay = 1;
        for (int p = 1; p <= 3; ++p) {
            g.playerRecords[p].status = StatusActive;
            g.playerRecords[p].kind = p == 1 ? Human : Balanced;
            g.playerRecords[p].intelligence = 10;
            g.playerRecords[p].team = p == 3 ? 2 : 1;
        }
        for (int t = 1; t <= g.territoryCount; ++t) {
            g.territories[t].owner = t == at.home ? 1 : t == at.target ? 3 : 2;
            g.territories[t].armies = t == at.target ? 1 : t == at.home ? 20 : 6;
        }
    });
    // The siege: the human holds everything but the target.
    auto siege = [](Game& g, const Ground& at) {
        for (int p = 1; p <= 2; ++p) {
            g.playerRecords[p].status = StatusActive;
            g.playerRecords[p].kind = p == 1 ? Human : Defensive;
        }
        for (int t = 1; t <= g.territoryCount; ++t) {
            g.territories[t].owner = t == at.target ? 2 : 1;
            g.territories[t].armies = t == at.target ? 1 : 20;
        }
    };
    const QString siegeA = savedGame("siege-a.sav", siege);
    const QString siegeB = savedGame("siege-b.sav", siege);
    const QString twoHumans = savedGame("two-humans.sav", [](Game& g, const Ground&) {
        for (int p = 1; p <= 3; ++p) g.playerRecords[p].status = StatusActive;
        g.playerRecords[1].kind = g.playerRecords[2].kind = Human;
    });
    const QString alone = savedGame("alone.sav", [](Game& g, const Ground&) {
        g.playerRecords[1].status = StatusActive;
        g.playerRecords[1].kind = Human;
    });
    for (const QString& s : {pact, siegeA, siegeB, twoHumans, alone}) QVERIFY(!s.isEmpty());

    // Create a Campaign: three scenarios are added, two saved games refused.
    campaignPath_ = folder_->filePath(QStringLiteral("test.CMP"));
    savedGames_ = {pact, twoHumans, siegeA, alone, siegeB};
    window_->createCampaign();
    QVERIFY(savedGames_.empty());
    auto saw = [&](const QString& text, const QString& caption) {
        for (const Shown& m : messages_)
            if (m.text == text && m.caption == caption) return true;
        return false;
    };
    QVERIFY(saw("Campaign Created", campaignPath_));
    QVERIFY(saw("Scenarios must have only one human player", "Unable to add Scenario to Campaign"));
    QVERIFY(saw("Selected game does not have enough players to qualify as a scenario",
                "Unable to add Scenario to Campaign"));
    QVERIFY(saw("Campaign has 3 scenario(s)", "Test Wars"));
    QVERIFY(std::any_of(messages_.begin(), messages_.end(),
                        [](const Shown& m) { return m.caption == QStringLiteral("Referenced map loaded"); }));
    QCOMPARE(game().flags.noGame, 1);
    QCOMPARE(game().display.screenMode, ScreenMode::Title);
    QCOMPARE(fileScenario(), 0);

    // Load Campaign: the first scenario, with its Campaign Information.
    window_->loadCampaign();
    QCOMPARE(game().state.campaignActive, 1);
    QCOMPARE(game().flags.noGame, 0);
    QCOMPARE(game().state.gamePhase, GamePhase::RoundStart);
    QVERIFY(window_->timerRunning());
    QCOMPARE(information_.size(), 1);
    QCOMPARE(information_.last().caption, QStringLiteral("Scenario #1. Campaign has 3 scenarios."));
    QCOMPARE(information_.last().text, QStringLiteral("Scenario 1"));
    QCOMPARE(informationCreators_.last(), QStringLiteral("The tester"));
    QCOMPARE(game().territories[ground_.home].owner, 1);
    QCOMPARE(game().territories[ground_.target].owner, 3);
    // Statistics > Campaign Description shows the same view again.
    window_->showCampaignDescription();
    QCOMPARE(information_.size(), 2);
    QCOMPARE(information_.last().caption, QStringLiteral("Scenario #1. Campaign has 3 scenarios."));
    information_.removeLast();

    // The human passes; the ally takes the last territory: a computer
    // player's win, so the campaign plays the same scenario again.
    placeAllOn(ground_.home);
    if (QTest::currentTestFailed()) return;
    // An Exit that is already waiting when the prompt appears counts for nothing.
    QTRY_COMPARE_WITH_TIMEOUT(panel()->firstLine(), QStringLiteral("Select your attacking"), 5000);
    QVERIFY(click(panel(), QStringLiteral("Exit")));
    QTRY_COMPARE_WITH_TIMEOUT(game().state.gamePhase, GamePhase::SelectDonor, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(panel()->firstLine(), QStringLiteral("Select territory for"), 5000);
    QVERIFY(click(panel(), QStringLiteral("Exit")));
    waitForWin(2);
    if (QTest::currentTestFailed()) return;
    leaveWonGame();
    QCOMPARE(fileScenario(), 0);
    QCOMPARE(information_.last().caption, QStringLiteral("Scenario #1. Campaign has 3 scenarios."));
    QCOMPARE(game().state.campaignActive, 1);
    QCOMPARE(game().territories[ground_.target].owner, 3);

    // This time the human takes it: the file moves on to the second.
    placeAllOn(ground_.home);
    if (QTest::currentTestFailed()) return;
    attack(ground_.home, ground_.target);
    waitForWin(1);
    if (QTest::currentTestFailed()) return;
    QTRY_COMPARE_WITH_TIMEOUT(fileScenario(), 1, 5000);
    // Won again after Restart Current Game: the campaign moves on only once.
    window_->restartGame();
    placeAllOn(ground_.home);
    if (QTest::currentTestFailed()) return;
    attack(ground_.home, ground_.target);
    waitForWin(1);
    if (QTest::currentTestFailed()) return;
    QTest::qWait(300);
    QCOMPARE(fileScenario(), 1);
    leaveWonGame();
    QCOMPARE(information_.last().caption, QStringLiteral("Scenario #2. Campaign has 3 scenarios."));
    QCOMPARE(information_.last().text, QStringLiteral("Scenario 2"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Orvantis Round: 1"));

    // Two sieges won, then the campaign is completed and restarted.
    for (int scenario = 2; scenario <= 3; ++scenario) {
        placeAllOn(ground_.home);
        if (QTest::currentTestFailed()) return;
        attack(ground_.home, ground_.target);
        waitForWin(1);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE_WITH_TIMEOUT(fileScenario(), scenario, 5000);
        leaveWonGame();
    }
    QCOMPARE(information_.size(), 5);
    QCOMPARE(information_[3].caption, QStringLiteral("Scenario #3. Campaign has 3 scenarios."));
    QVERIFY(saw("Message for the Winner:", "Campaign Completed"));
    QVERIFY(saw("Do you want to restart this campaign?", campaignPath_));
    QCOMPARE(fileScenario(), 0);
    QCOMPARE(information_.last().caption, QStringLiteral("Scenario #1. Campaign has 3 scenarios."));
    QCOMPARE(game().state.campaignActive, 1);

    // Exit during a scenario leaves the campaign: the title screen stays.
    window_->requestExit();
    QCOMPARE(game().flags.noGame, 1);
    QCOMPARE(game().state.campaignActive, 0);
    QCOMPARE(game().display.screenMode, ScreenMode::Title);
    QCOMPARE(information_.size(), 5);
    QVERIFY(window_->isVisible());
    QVERIFY2(answerer_->unanswered.isEmpty(), qPrintable(answerer_->unanswered.join(", ")));
}

void CampaignFlowTest::theShippedCampaignsStartTheirFirstScenario()
{
    const QString shipped = shippedCampaignFolder();
    QVERIFY(!shipped.isEmpty());
    struct Case {
        QString file;
        int scenarios;
        QString firstTitle;
    };
    const Case cases[] = {{"orvantis.CMP", 5, "Landfall"}, {"australia.CMP", 3, "Across Bass Strait"}};
    for (const Case& c : cases) {
        // Played from a copy: the shipped files are not to be changed here.
        campaignPath_ = folder_->filePath(c.file);
        QFile::remove(campaignPath_);
        QVERIFY(QFile::copy(shipped + "/" + c.file, campaignPath_));
        window_->loadCampaign();
        QCOMPARE(game().state.campaignActive, 1);
        QCOMPARE(information_.last().caption,
                 QStringLiteral("Scenario #1. Campaign has %1 scenarios.").arg(c.scenarios));
        QCOMPARE(information_.last().text, c.firstTitle);
        QVERIFY(window_->statusPanel());
        QTRY_VERIFY_WITH_TIMEOUT(game().state.gamePhase == GamePhase::PlaceSelect, 20000);
    }
    window_->requestExit();
    QCOMPARE(game().flags.noGame, 1);
    // The dialog opened on the shipped folder the first time, both files in it.
    QCOMPARE(campaignDialogFolder_, shipped);
    QVERIFY(campaignDialogFiles_.contains("orvantis.CMP"));
    QVERIFY(campaignDialogFiles_.contains("australia.CMP"));
    QVERIFY2(answerer_->unanswered.isEmpty(), qPrintable(answerer_->unanswered.join(", ")));
}

void CampaignFlowTest::aDamagedCampaignIsReportedAndTheProgramStaysUsable()
{
    // The end mark after the first scenario's continents is broken.
    QFile source(shippedCampaignFolder() + "/australia.CMP");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    const auto offset = [&](int i) {
        uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = v * 256 + static_cast<uint8_t>(bytes[104 + 4 * i + b]);
        return static_cast<qsizetype>(v);
    };
    QCOMPARE(static_cast<uint8_t>(bytes[offset(1) - 257]), uint8_t{255});
    bytes[offset(1) - 257] = 0;
    campaignPath_ = folder_->filePath("damaged.CMP");
    QFile damaged(campaignPath_);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();

    window_->loadCampaign();
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_[0].text, QStringLiteral("Campaign failed error check"));
    QCOMPARE(messages_[0].caption, QStringLiteral("Bad file"));
    QCOMPARE(messages_[1].text, QStringLiteral("Unable to read this file"));
    QCOMPARE(messages_[1].caption, QStringLiteral("File Error"));
    QCOMPARE(game().flags.noGame, 1);
    QCOMPARE(game().state.campaignActive, 0);
    QCOMPARE(game().display.screenMode, ScreenMode::Title);
    QCOMPARE(game().flags.busy, 0);
    QVERIFY(!window_->statusPanel());

    // The same program loads a good campaign next, through its file name.
    QVERIFY(window_->openCampaignFile(shippedCampaignFolder() + "/australia.CMP"));
    QCOMPARE(game().state.campaignActive, 1);
    QCOMPARE(information_.last().text, QStringLiteral("Across Bass Strait"));
    window_->requestExit();
    QVERIFY2(answerer_->unanswered.isEmpty(), qPrintable(answerer_->unanswered.join(", ")));
}

QTEST_MAIN(CampaignFlowTest)
#include "campaign_flow_test.moc"
