// The battle odds beside the status panel, in the real main window.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <functional>

#include "map/map_names.h"
#include "map/map_widget.h"
#include "model/model_ops.h"
#include "port/quiet_ui.h"
#include "rules/game_step.h"
#include "shell/army_count_box.h"
#include "shell/battle_log_panel.h"
#include "shell/game_summary_dialog.h"
#include "shell/main_window.h"
#include "shell/odds_panel.h"
#include "shell/qt_game_ui.h"
#include "shell/status_panel.h"
#include "shell/turn_line.h"

using namespace orv;

namespace {

// Answers every modal box: the map questions yes, the army box its maximum.
class Answerer : public QObject {
public:
    // Read when the dialog turns up, so it has to be set before the call that opens one.
    QString saveAs;  // the name a file dialog is given

    Answerer()
    {
        // A modal box blocks the test inside its own event loop, where timers still fire. Polling
        // therefore reaches boxes the test cannot touch itself, one answer per tick.
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(saveAs);
                // `accept()` is protected in QFileDialog but public in QDialog, and being virtual
                // it still runs the file dialog's version.
                static_cast<QDialog*>(files)->accept();
                return;
            }
            // Accepted without editing, so the number the box offers is the answer.
            if (auto* box = qobject_cast<ArmyCountBox*>(modal)) {
                box->accept();
                return;
            }
            // The captions must match exactly, capitals included; a box with neither button is
            // rejected below.
            for (auto* b : modal->findChildren<QAbstractButton*>())
                if (b->text() == QStringLiteral("OK") || b->text() == QStringLiteral("YES")) {
                    b->click();
                    return;
                }
            // Called by name because `modal` is only known as a QWidget, which has no `reject`.
            QMetaObject::invokeMethod(modal, "reject");
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

// Player 1 (human) attacks from its first territory with an enemy neighbour.
bool chooseAttack(Game& g, int attackers, int defenders)
{
    // Takes the first pair found, so the same map gives the same attack each time. False comes
    // back only when no territory has a neighbour, and then the game is untouched.
    for (int t = 1; t <= g.territoryCount; ++t)
        for (int32_t n : neighboursOf(g, t))
            if (n > 0) {
                // Every territory dealt round players 1 and 2, the attack in round 1.
                for (int u = 1; u <= g.territoryCount; ++u) {
                    // Even territories go to player 1 and odd ones to player 2.
                    g.territories[u].owner = u % 2 + 1;
                    if (g.territories[u].armies < 1) g.territories[u].armies = 1;
                }
                // Set after the deal, which may have given both to one player: territory 1, for
                // instance, was just dealt to player 2.
                g.territories[t].owner = 1;
                g.territories[n].owner = 2;
                g.playerRecords[1].status = StatusActive;
                g.playerRecords[2].status = StatusActive;
                g.state.roundNumber = 1;
                // Has to follow the last change of owner so that the count sees the final map.
                recountPlayers(g);
                g.state.currentPlayer = 1;
                g.playerRecords[1].kind = Human;
                g.territories[t].armies = attackers;
                g.territories[n].armies = defenders;
                g.state.fromTerritory = t;
                g.state.toTerritory = n;
                g.state.gamePhase = GamePhase::ContinueAttack;
                g.step.phaseEntered = 1;
                return true;
            }
    return false;
}

}  // namespace

class OddsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheOddsOfTheChosenAttackOnly();
    void attackUntilItFallsRepeatsTheClicks();
    void battleLogListsTheAttacksAndSavesThem();
    void turnLineAndSummaryFollowTheGame();

private:
    QTemporaryDir config_;  // this program's own settings, whatever the other tests switch
    // Both are made for each test by `init` and freed by `cleanup`, so no game state passes
    // between tests.
    MainWindow* window_ = nullptr;
    Answerer* answerer_ = nullptr;
};

void OddsPanelTest::initTestCase()
{
    QVERIFY(config_.isValid());
    // Runs once before the first `init`, so the variable is in place before any window is built.
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
}

void OddsPanelTest::init()
{
    window_ = new MainWindow;
    window_->resize(1000, 720);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    window_->finishStartUp();
    // Has to exist before `startNewGame()`, whose boxes would otherwise wait for an answer for
    // good.
    answerer_ = new Answerer;
    QVERIFY(window_->startNewGame());
    // With the timer off the game moves only when a test makes it, so phases and random draws stay
    // predictable.
    window_->setStepTimer(false);
    window_->game().settings.rules.attackScoring = ScoringDice;
}

void OddsPanelTest::cleanup()
{
    delete answerer_;
    // The answerer is already gone, so a question asked on closing would have nobody to answer it.
    window_->game().flags.noGame = 1;  // no question on closing
    delete window_;
}

void OddsPanelTest::showsTheOddsOfTheChosenAttackOnly()
{
    Game& g = window_->game();
    OddsPanel* odds = window_->oddsPanel();
    QVERIFY(odds);
    odds->refresh();
    QVERIFY(!odds->isVisible());  // nothing chosen yet
    QVERIFY(chooseAttack(g, 12, 5));
    // The attack was written straight into the model, so the window has to be told before its
    // panels can follow.
    window_->ui().refreshTerritoryColors(-1);
    window_->ui().refreshStatus();
    window_->afterStep();
    QVERIFY(odds->isVisible());
    QVERIFY(odds->captureNextText().endsWith(QLatin1Char('%')));
    QVERIFY(odds->capturePressingText().endsWith(QLatin1Char('%')));
    QVERIFY(odds->toolTip().contains(QStringLiteral("fair")));
    // Beside the status panel, not over it.
    QVERIFY(!odds->geometry().intersects(window_->statusPanel()->geometry()));
    // Labels without a buddy are skipped; one that names a field must lead to a field with an
    // accessible name.
    for (auto* label : odds->findChildren<QLabel*>())
        if (label->buddy()) QVERIFY(!label->buddy()->accessibleName().isEmpty());
    QCOMPARE(odds->findChild<QPushButton*>()->accessibleName(), QStringLiteral("Attack until it falls"));
    QCOMPARE(odds->findChild<QSpinBox*>()->accessibleName(), QStringLiteral("Stop at armies:"));
    // Pictures are saved only when the variable names a folder; normal runs write none.
    if (const QByteArray dir = qgetenv("ORVANTIS_SCREENSHOTS"); !dir.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/odds-panel.png"));

    // The same 12 against 5 now gives a word instead of a percentage, and the tooltip changes from
    // fair to certain.
    g.settings.rules.attackScoring = ScoringPureLogic;
    odds->refresh();
    QCOMPARE(odds->captureNextText(), QStringLiteral("never"));
    QVERIFY(odds->toolTip().contains(QStringLiteral("certain")));

    // The user's switch and the game phase both have to allow the panel. Switching it back on
    // shows it at once because the attack is still chosen.
    window_->showOddsPanel(false);
    QVERIFY(!odds->isVisible());
    window_->showOddsPanel(true);
    QVERIFY(odds->isVisible());
    // The territories stay set, so it is the phase alone that hides the panel here.
    g.state.gamePhase = GamePhase::SelectAttacker;
    odds->refresh();
    QVERIFY(!odds->isVisible());
}

// The button and a player clicking the defender again while the timer runs
// the attack leave the same game: the same draws, the same armies.
void OddsPanelTest::attackUntilItFallsRepeatsTheClicks()
{
    // With 1 the attack may run down to the last army; with 20 it may stop halfway. `chooseAttack`
    // rebuilds the board for the second pass, since both use one window.
    for (int stopAt : {1, 20}) {
        Game& g = window_->game();
        g.settings.rules.attackScoring = ScoringEvenChances;
        QVERIFY(chooseAttack(g, 40, 25));
        window_->ui().refreshStatus();
        window_->oddsPanel()->refresh();
        window_->oddsPanel()->findChild<QSpinBox*>()->setValue(stopAt);
        // Copied after the whole setup and before the button's work, because `g` is the window's
        // own game and changes in place. The copy includes the random state, so both runs start
        // from the same draw.
        auto clicked = std::make_unique<Game>(g);
        // Kept aside because a capture changes the chosen pair, which is also what ends the loop
        // below.
        const int from = g.state.fromTerritory;
        const int to = g.state.toTerritory;

        window_->attackUntilItFalls();

        QuietUi quiet;  // the army box's answer is its maximum, as above
        // Imitates the player: in the Attack phase the game steps on without a click, and in
        // ContinueAttack the defender is clicked again while more than `stopAt` armies remain.
        // Other phases end the run.
        while (clicked->state.fromTerritory == from && clicked->state.toTerritory == to) {
            if (clicked->state.gamePhase == GamePhase::Attack)
                gameStep(*clicked, quiet, 0);
            else if (clicked->state.gamePhase == GamePhase::ContinueAttack &&
                     clicked->territories[from].armies > stopAt)
                gameStep(*clicked, quiet, to);
            else
                break;
        }
        // The strictest of the checks: one draw more or less would show here even if the armies
        // happened to match.
        QCOMPARE(g.rng.state, clicked->rng.state);
        QCOMPARE(g.territories[from].armies, clicked->territories[from].armies);
        QCOMPARE(g.territories[to].armies, clicked->territories[to].armies);
        QCOMPARE(g.territories[to].owner, clicked->territories[to].owner);
        QCOMPARE(g.state.gamePhase, clicked->state.gamePhase);
        // The limit can only be tested when the defender held out, since a capture may end the
        // attack with more than 20 armies left.
        if (stopAt == 20 && g.territories[to].owner != 1) QVERIFY(g.territories[from].armies <= 20);
    }
}

void OddsPanelTest::battleLogListsTheAttacksAndSavesThem()
{
    Game& g = window_->game();
    window_->showBattleLog(true);
    QVERIFY(window_->battleLogShown());
    g.settings.rules.attackScoring = ScoringDice;
    QVERIFY(chooseAttack(g, 30, 25));
    window_->ui().refreshTerritoryColors(-1);
    window_->ui().refreshStatus();
    window_->oddsPanel()->refresh();
    window_->oddsPanel()->findChild<QSpinBox*>()->setValue(22);
    window_->attackUntilItFalls();
    const QStringList lines = window_->battleLog().text().split(QLatin1Char('\n'));
    // Two lines or more show that repeated attacks are logged one by one.
    QVERIFY(lines.size() >= 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Round 1: ")) && lines[0].contains(QStringLiteral("dice ")),
             qPrintable(lines[0]));
    // Territories go by the built-in map's own names, not numbers.
    const QRegularExpressionMatch attacker =
        QRegularExpression(QStringLiteral("\\(([^,()]+), 30 armies\\) attacks")).match(lines[0]);
    // The 30 is the strength set above, which ties the line to the first attack. The captured name
    // ends before a comma or bracket.
    QVERIFY2(attacker.hasMatch(), qPrintable(lines[0]));
    bool named = false;
    // The name must belong to a territory of the map and must not be the numbered form "Territory
    // N", which would also look like a name.
    for (int t = 1; t <= g.territoryCount; ++t)
        named = named || (mapNames().territory(t) == attacker.captured(1) &&
                          attacker.captured(1) != QStringLiteral("Territory %1").arg(t));
    QVERIFY2(named, qPrintable(lines[0]));
    QCOMPARE(window_->battleLog().findChild<QPlainTextEdit*>()->accessibleName(),
             QStringLiteral("Battle Log"));
    QVERIFY(window_->oddsPanel()->isVisible());
    if (const QByteArray dir = qgetenv("ORVANTIS_SCREENSHOTS"); !dir.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/battle-log.png"));

    QTemporaryDir folder;
    // Set before `saveBattleLog()`, which blocks in the file dialog until the answerer has typed
    // this name.
    answerer_->saveAs = folder.filePath(QStringLiteral("log.txt"));
    window_->saveBattleLog();
    QFile saved(answerer_->saveAs);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Both sides are trimmed, so a line end at the close of the file makes no difference.
    QCOMPARE(QString::fromUtf8(saved.readAll()).trimmed(), window_->battleLog().text().trimmed());
    window_->showBattleLog(false);
    QVERIFY(!window_->battleLogShown());
}

void OddsPanelTest::turnLineAndSummaryFollowTheGame()
{
    Game& g = window_->game();
    QVERIFY(chooseAttack(g, 4, 3));
    window_->ui().refreshStatus();
    g.state.gamePhase = GamePhase::PlaceSelect;
    g.state.armiesToPlace = 7;
    QCOMPARE(turnLineText(g), QStringLiteral("To move: Player 1 (human), 7 armies to place"));
    // Changing the kind turns "human" into "computer" with the kind's name, and a count of 1
    // checks the singular "army".
    g.playerRecords[1].kind = Aggressive;
    g.state.armiesToPlace = 1;
    QCOMPARE(turnLineText(g), QStringLiteral("To move: Player 1 (computer, Aggressive), 1 army to place"));
    // `armiesToPlace` is still 1, but the line mentions armies only while they are being placed.
    g.state.gamePhase = GamePhase::SelectAttacker;
    QCOMPARE(turnLineText(g), QStringLiteral("To move: Player 1 (computer, Aggressive)"));
    window_->afterStep();
    QVERIFY(window_->turnLine()->isVisible());
    QVERIFY(!window_->turnLine()->geometry().intersects(window_->statusPanel()->geometry()));
    QVERIFY(window_->gameSummary() == nullptr);

    g.state.gamePhase = GamePhase::GameWon;
    g.state.roundNumber = 12;
    recountPlayers(g);
    // A copy, not a reference, so that it can show that opening the summary used no random number.
    const Rng before = g.rng;
    window_->afterStep();
    GameSummaryDialog* summary = window_->gameSummary();
    QVERIFY(summary && summary->isVisible());
    QCOMPARE(summary->winnerText(), QStringLiteral("Player 1 has won the game in round 12."));
    // Four rows are expected even though `chooseAttack` deals the map to players 1 and 2 only.
    QCOMPARE(summary->standingsRows(), 4);
    QCOMPARE(g.rng.state, before.state);
    QCOMPARE(g.state.gamePhase, GamePhase::GameWon);  // the won game waits for Exit as always
    if (const QByteArray dir = qgetenv("ORVANTIS_SCREENSHOTS"); !dir.isEmpty())
        summary->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/game-summary.png"));
    // Its Save Replay button asks the window for the replay (the window's own
    // answer, a file dialog, is left out here).
    QObject::disconnect(summary, &GameSummaryDialog::saveReplayRequested, window_, nullptr);
    // Made after the window's slots are disconnected, so the spy is left to count the signal while
    // no file dialog opens.
    QSignalSpy saveReplay(summary, &GameSummaryDialog::saveReplayRequested);
    auto* saveButton = summary->findChild<QPushButton*>(QStringLiteral("saveReplayButton"));
    QVERIFY(saveButton && saveButton->text() == QStringLiteral("Save Replay"));
    saveButton->click();
    QCOMPARE(saveReplay.count(), 1);
    summary->close();
    // The phase is still GameWon, so this step would bring the summary back if the window did not
    // remember having shown it. A deleted and a hidden dialog both pass.
    window_->afterStep();
    QVERIFY(window_->gameSummary() == nullptr || !window_->gameSummary()->isVisible());  // once a game
}

QTEST_MAIN(OddsPanelTest)
#include "odds_panel_test.moc"
