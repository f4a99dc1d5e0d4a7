// A game set up entirely through the Options menu's dialogs, saved with
// "Save Configuration": the file holds exactly those choices, and with every
// player a computer it is played to the end by the simulator.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSlider>
#include <QtTest>

#include "model/text_field.h"
#include "persistence/configuration.h"
#include "shell/main_window.h"
#include "support/dialog_script.h"
#include "support/started_window.h"

using namespace orv;
using orv::testing::control;
using orv::testing::DialogScript;
using orv::testing::press;
using orv::testing::runCommand;

namespace {

// One player's entries as the dialog takes them. Type and personality are positions in the combo
// boxes, not the values the game stores; the kinds and statuses tables in the test give the stored
// side.
struct PlayerChoice {
    int player;
    const char* name;
    int type;         // "Human", "Computer", "Inactive"
    // Positions 0, 1 and 2 must come out as Aggressive, Defensive and Balanced. Brutus, with type
    // 1 and personality 0, is expected back as kind Aggressive.
    int personality;  // -1: none
    int strategy, favors, intelligence;
};

// Player 1 a human, 2..4 computers of the three personalities, 5 inactive.
const PlayerChoice kChoices[] = {
    {1, "Ada", 0, -1, 0, 0, 8},   {2, "Brutus", 1, 0, 1, 4, 10}, {3, "Cassia", 1, 1, 2, 3, 5},
    {4, "Dorian", 1, 2, 0, 5, 2}, {5, "Eris", 2, -1, 0, 0, 8},
};

// Adds two acts for each player: the first presses the edit button in the player list, the second
// fills in the dialog this opens. The acts run only when the command is given, so the choice is
// captured by value, while the script is captured by reference and must still exist then.
void editPlayerActs(DialogScript& script, const PlayerChoice& c)
{
    script.then([&script, c](QWidget* w) {
        press(w, QStringLiteral("Edit player %1").arg(c.player), &script.missing);
    });
    script.then([&script, c](QWidget* w) {
        QStringList* m = &script.missing;
        control<QLineEdit>(w, "Name:", m)->setText(c.name);
        control<QComboBox>(w, "Player Type:", m)->setCurrentIndex(c.type);
        // For a combo box, -1 means that no entry is selected, which is what the human and the
        // inactive player have here.
        control<QComboBox>(w, "Personality:", m)->setCurrentIndex(c.personality);
        control<QComboBox>(w, "Strategy:", m)->setCurrentIndex(c.strategy);
        control<QComboBox>(w, "Favors Attacking:", m)->setCurrentIndex(c.favors);
        control<QSlider>(w, "Intelligence:", m)->setValue(c.intelligence);
        press(w, "OK", m);
    });
}

void saveConfiguration(MainWindow& window)
{
    // Saving brings up two dialogs in turn, answered with Yes and then OK. The acts refer to the
    // script they are passed to, which works because they run only after it has been constructed.
    DialogScript script({[&](QWidget* w) { press(w, "Yes", &script.missing); },
                         [&](QWidget* w) { press(w, "OK", &script.missing); }});
    runCommand(window, "Save Configuration");
    QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
}

}  // namespace

class SetupToConfigurationTest : public QObject {
    Q_OBJECT

private slots:
    void setUpThroughTheDialogsSavesExactlyThoseChoices();
};

void SetupToConfigurationTest::setUpThroughTheDialogsSavesExactlyThoseChoices()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    MainWindow window;
    window.show();
    window.finishStartUp();
    {
        // Each script lives in a block of its own, so it is gone before the next one is set up.
        DialogScript script({[&](QWidget* w) {
            QStringList* m = &script.missing;
            control<QComboBox>(w, "Attack Scoring:", m)->setCurrentIndex(4);
            control<QComboBox>(w, "Free move:", m)->setCurrentIndex(2);
            control<QLineEdit>(w, "Minimum number of new armies/turn:", m)->setText("4");
            control<QCheckBox>(w, "Random Plagues", m)->setChecked(true);
            press(w, "OK", m);
        }});
        runCommand(window, "Game Setup");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty());
    }
    {
        DialogScript script;
        // Five players with two acts each, and the closing act below, make eleven. They must be
        // added in the order in which the dialogs will appear.
        for (const PlayerChoice& c : kChoices) editPlayerActs(script, c);
        script.then([&](QWidget* w) {
            QStringList* m = &script.missing;
            // Odd players join team 1 and even players team 2, so 1 and 3 play against 2 and 4.
            // Player 5 is inactive and gets no team, and the check on the file leaves it out as
            // well.
            for (int p = 1; p <= 4; ++p)
                control<QLineEdit>(w, QStringLiteral("Team of player %1").arg(p), m)
                    ->setText(p % 2 ? "1" : "2");
            control<QCheckBox>(w, "Enable Team Play", m)->setChecked(true);
            press(w, "OK", m);
        });
        runCommand(window, "Player Setup");
        QVERIFY2(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished(),
                 qPrintable(script.unexpected.join(',') + script.missing.join(',')));
    }
    saveConfiguration(window);

    // A separate game is filled from the file, so the checks see what was written and not what the
    // window still holds.
    Game read;
    QCOMPARE(readConfiguration(read, window.configurationFile()), 1);
    const RuleSettingsBlock& r = read.settings.rules;
    QCOMPARE(r.attackScoring, 4);
    QCOMPARE(r.freeMoveMode, 2);
    QCOMPARE(r.minNewArmies, 4);
    QCOMPARE(r.randomPlagues, 1);
    QCOMPARE(r.teamPlay, 1);
    // No dialog step touched this setting, so it shows that nothing beyond the choices was
    // switched on.
    QCOMPARE(r.randomPlayerOrder, 0);
    // Compares the settings as a whole and so covers the fields not listed above.
    QVERIFY(read.settings == window.game().settings);
    // Both tables are indexed by player number, so entry 0 is only a filler. Player 5 is stored as
    // Human and is kept out of the game by its status alone.
    const int kinds[] = {0, Human, Aggressive, Defensive, Balanced, Human};
    const int statuses[] = {0, StatusActive, StatusActive, StatusActive, StatusActive, StatusInactive};
    for (const PlayerChoice& c : kChoices) {
        const Player& p = read.playerRecords[c.player];
        QCOMPARE(textOf(p.name), std::string(c.name));
        QCOMPARE(p.kind, kinds[c.player]);
        QCOMPARE(p.status, statuses[c.player]);
        QCOMPARE(p.strategy, c.strategy);
        QCOMPARE(p.favorsAttacking, c.favors);
        QCOMPARE(p.intelligence, c.intelligence);
        if (c.player <= 4) QCOMPARE(p.team, c.player % 2 ? 1 : 2);
    }
    // Covers the slots that were never edited too.
    for (int p = 1; p <= kPlayerSlots; ++p) QVERIFY(read.playerRecords[p] == window.game().playerRecords[p]);

#ifdef ORVANTIS_SIM
    // Runs the simulator on the saved file and returns its exit code, or -1 if it did not start or
    // did not finish within 60 seconds. Its output and error text are joined for the checks.
    const auto simulate = [&](QString* output) {
        QProcess sim;
        sim.start(QStringLiteral(ORVANTIS_SIM),
                  {"--map", "orvantis", "--config", QString::fromStdString(window.configurationFile()),
                   "--seed", "21"});
        if (!sim.waitForFinished(60000)) return -1;
        *output = QString::fromLatin1(sim.readAllStandardOutput() + sim.readAllStandardError());
        return sim.exitCode();
    };
    QString output;
    // Someone would have to sit at the keyboard for Ada: refused.
    QVERIFY(simulate(&output) != 0);
    // A timeout would give a nonzero result as well, so the message is needed to show that the
    // human player was the reason.
    QVERIFY2(output.contains("human player (slot 1)"), qPrintable(output));
    {
        DialogScript script;
        script.then([&](QWidget* w) { press(w, "Edit player 1", &script.missing); });
        script.then([&](QWidget* w) {
            control<QComboBox>(w, "Player Type:", &script.missing)->setCurrentIndex(1);
            press(w, "OK", &script.missing);
        });
        script.then([&](QWidget* w) { press(w, "OK", &script.missing); });
        runCommand(window, "Player Setup");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
    }
    // Only the type was changed and no personality picked, yet a computer player needs one: the
    // dialog must have settled on Balanced.
    QCOMPARE(window.game().playerRecords[1].kind, int(Balanced));
    // The simulator reads the file and not the window, so the change has to be saved before the
    // second run.
    saveConfiguration(window);
    QCOMPARE(simulate(&output), 0);
    QVERIFY2(output.contains("END won"), qPrintable(output));
#endif
}

QTEST_MAIN(SetupToConfigurationTest)
#include "setup_to_configuration_test.moc"
