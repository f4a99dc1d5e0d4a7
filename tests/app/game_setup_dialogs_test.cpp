// Game Set-up and the lock, opened from the Options menu of the real window.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include "settings/dialog_fields.h"
#include "shell/main_window.h"
#include "support/dialog_script.h"
#include "support/started_window.h"

using namespace orv;
using orv::testing::control;
using orv::testing::DialogScript;
using orv::testing::press;
using orv::testing::runCommand;
using orv::testing::Started;

namespace {

// Drives the Game Set-up dialog as a user would and compares the settings block of the game with
// what was entered. A test makes a Started window, gives a DialogScript one handler for each
// dialog it expects, in order, and then runs the menu command that opens them. The handlers fill
// in controls found by their labels and press a button; afterwards the script tells which titles
// appeared, which controls were missing and which dialogs were unexpected. The script has to exist
// before the command runs, since the handlers do their work while the command is under way.
struct ClampCase {
    const char* name;
    int minStartEntry, maxStartEntry;
    const char *minNew, *maxNew, *perArmy;
    int minStart, maxStart, minNewStored, maxNewStored, perArmyStored;
};

}  // namespace

class GameSetupDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void numberFieldsReadOnlyPlainUnsignedNumbers();
    void okClampsInTheOrderOfTheTable();
    void okStoresEveryListAndSwitch();
    void cancelAndEscStoreNothing();
    void lockedSettingsRefuseGameSetupAndEditDuringAGame();
    void optionsMenuHasTheSetUpCommandsInOrder();
};

// Two layers are checked. unsignedNumberIn gives nullopt for text that is not a plain number,
// ignores blanks around one, and stops at 4294967295 instead of wrapping. clampedNumberIn then
// brings the result into a range, with unreadable text ending at the lower bound: for 1 to 100,
// "-5" gives 1 and "99999999999" gives 100.
void GameSetupDialogsTest::numberFieldsReadOnlyPlainUnsignedNumbers()
{
    const std::pair<const char*, std::optional<uint32_t>> cases[] = {
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"3x", std::nullopt},
        {" 42 ", 42u},
        {"0", 0u},
        {"4294967295", 4294967295u},
        {"99999999999", 4294967295u},
    };
    for (auto [text, expected] : cases)
        QVERIFY2(unsignedNumberIn(QString::fromLatin1(text)) == expected, text);
    QCOMPARE(clampedNumberIn(QStringLiteral("99999999999"), 1, 100), 100);
    QCOMPARE(clampedNumberIn(QStringLiteral("-5"), 1, 100), 1);
}

void GameSetupDialogsTest::okClampsInTheOrderOfTheTable()
{
    // The starting-army columns are list entries counted from 0, so entry 5 means 6 armies. A
    // minimum above the maximum falls back to 1: 6 with 4 is stored as 1 and 4. For new armies the
    // minimum is settled first, within 0 to 100, and the maximum is then raised to it if lower:
    // "101" and "50" become 100 and 100, while "5" and "1" become 5 and 5. Territories per army
    // stay within 1 to 100, so an empty field gives 1.
    const ClampCase cases[] = {
        {"min 6 with max 4", 5, 3, "2", "9999", "3", 1, 4, 2, 9999, 3},
        {"max new 1 with min 5", 0, 3, "5", "1", "3", 1, 4, 5, 5, 3},
        {"empty fields", 0, 3, "", "", "", 1, 4, 0, 0, 1},
        {"500 per army", 2, 7, "2", "99999999999", "500", 3, 8, 2, 9999, 100},
        {"not numbers", 0, 0, "abc", "-5", "-5", 1, 1, 0, 0, 1},
        {"above the limits", 5, 5, "101", "50", "0", 6, 6, 100, 100, 1},
    };
    for (const ClampCase& c : cases) {
        // A new window for each row, so no row starts from the values the previous one stored.
        Started s;
        // The handler refers to the script that is still being constructed. This works because it
        // is first called when the command below opens the dialog, by which time script.missing
        // exists.
        DialogScript script({[&](QWidget* w) {
            control<QComboBox>(w, "Min Starting Armies:", &script.missing)->setCurrentIndex(c.minStartEntry);
            control<QComboBox>(w, "Max Starting Armies:", &script.missing)->setCurrentIndex(c.maxStartEntry);
            control<QLineEdit>(w, "Minimum number of new armies/turn:", &script.missing)->setText(c.minNew);
            control<QLineEdit>(w, "Maximum number of new armies/turn:", &script.missing)->setText(c.maxNew);
            control<QLineEdit>(w, "Territories required for each new army:", &script.missing)
                ->setText(c.perArmy);
            press(w, "OK", &script.missing);
        }});
        runCommand(*s.window, "Game Setup");
        const GameSettings& g = s.window->game().settings;
        QVERIFY2(script.missing.isEmpty() && script.unexpected.isEmpty(), c.name);
        // Just the one title: values out of range are corrected silently, without a message box.
        QCOMPARE(script.titles, QStringList{"Game Set-up"});
        QVERIFY2(g.start.minStartingArmies == c.minStart, c.name);
        QVERIFY2(g.start.maxStartingArmies == c.maxStart, c.name);
        QVERIFY2(g.rules.minNewArmies == c.minNewStored, c.name);
        QVERIFY2(g.rules.maxNewArmies == c.maxNewStored, c.name);
        QVERIFY2(g.rules.territoriesPerArmy == c.perArmyStored, c.name);
    }
}

void GameSetupDialogsTest::okStoresEveryListAndSwitch()
{
    // hideNonAdjacent as stored, whether its box is checked, and what OK keeps.
    const int hideCases[][3] = {{2, 0, 2}, {2, 1, 1}, {1, 0, 0}, {0, 1, 1}};
    // A stored 2 shows as an unchecked box, yet must survive OK when the box is left alone;
    // writing a plain 0 for "unchecked" would lose it. Checking the box turns 2 into 1, and
    // unchecking a stored 1 gives 0.
    for (const auto& [stored, check, expected] : hideCases) {
        Started s;
        Game& g = s.window->game();
        g.settings.rules.hideNonAdjacent = stored;
        // Starts as true so that, if the handler never ran, the rows with a stored 2 or 0 would
        // fail the comparison below.
        bool shownChecked = true;
        DialogScript script({[&](QWidget* w) {
            QStringList* m = &script.missing;
            auto* hide = control<QCheckBox>(w, "Hide Non-adjacent Territories", m);
            // Read before setChecked, which would otherwise overwrite the state the dialog opened
            // with.
            shownChecked = hide->isChecked();
            hide->setChecked(check);
            // These five lists store the entry index itself, unlike the starting armies, which
            // store index plus one. Each gets a different index, so two lists wired to each
            // other's fields would be noticed.
            control<QComboBox>(w, "Territory Selection:", m)->setCurrentIndex(3);
            control<QComboBox>(w, "Attack Scoring:", m)->setCurrentIndex(4);
            control<QComboBox>(w, "Free move:", m)->setCurrentIndex(6);
            control<QComboBox>(w, "Continent Blockades:", m)->setCurrentIndex(5);
            control<QComboBox>(w, "Bonus Armies for Defeating an Opponent:", m)->setCurrentIndex(2);
            for (const char* name :
                 {"Settings can be changed during a game?", "Penalty for Attacking New Continent",
                  "Random Plagues", "Random Rebellions", "Select Starting Player?"}) {
                auto* box = control<QCheckBox>(w, name, m);
                // Flipped rather than set, so each switch is sure to differ from its initial state
                // and a switch that OK fails to store is caught.
                box->setChecked(!box->isChecked());
            }
            press(w, "OK", m);
        }});
        runCommand(*s.window, "Game Setup");
        QVERIFY(script.missing.isEmpty());
        QCOMPARE(shownChecked, stored == 1);
        const RuleSettingsBlock& r = g.settings.rules;
        const StartSettingsBlock& st = g.settings.start;
        QCOMPARE(r.hideNonAdjacent, expected);
        QCOMPARE(st.territorySelection, 3);
        QCOMPARE(r.attackScoring, 4);
        QCOMPARE(r.freeMoveMode, 6);
        QCOMPARE(r.blockadeMode, 5);
        QCOMPARE(r.bonusArmiesMode, 2);
        QCOMPARE(st.settingsLocked, 1);  // "can be changed" was checked, now not
        QCOMPARE(r.newContinentPenalty, 1);
        QCOMPARE(r.randomPlagues, 1);
        // Switched on, this one is stored as 121, where the other switches hold 1.
        QCOMPARE(r.randomRebellions, 121);
        QCOMPARE(st.selectStartingPlayer, 1);
    }
}

void GameSetupDialogsTest::cancelAndEscStoreNothing()
{
    // Both ways of leaving without OK go through the same edits, one list, one switch and one
    // number field.
    for (bool esc : {false, true}) {
        Started s;
        // A copy, not a reference: compared with the live settings at the end, a reference would
        // always match itself.
        const GameSettings before = s.window->game().settings;
        DialogScript script({[&](QWidget* w) {
            control<QComboBox>(w, "Attack Scoring:", &script.missing)->setCurrentIndex(2);
            control<QCheckBox>(w, "Random Rebellions", &script.missing)->setChecked(true);
            control<QLineEdit>(w, "Minimum number of new armies/turn:", &script.missing)->setText("50");
            if (esc)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                press(w, "Cancel", &script.missing);
        }});
        runCommand(*s.window, "Game Setup");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty());
        QVERIFY(s.window->game().settings == before);
    }
}

// The lock takes effect when settingsLocked is set and a game is in progress. The same command is
// therefore run with noGame at 1 and at 0, and then the second way in, through the player list, is
// tried.
void GameSetupDialogsTest::lockedSettingsRefuseGameSetupAndEditDuringAGame()
{
    Started s;
    Game& g = s.window->game();
    g.settings.start.settingsLocked = 1;
    {
        // No game loaded: the lock does not apply.
        DialogScript script({[&](QWidget* w) { press(w, "Cancel", &script.missing); }});
        runCommand(*s.window, "Game Setup");
        QCOMPARE(script.titles, QStringList{"Game Set-up"});
    }
    // Clearing this flag is enough to count as a game in progress; no map is loaded and nothing is
    // dealt.
    g.flags.noGame = 0;
    QString text;
    {
        DialogScript script({[&](QWidget* w) {
            // If the set-up dialog opened in place of the message, the cast gives null and the
            // text stays empty, so the comparison fails rather than the test crashing.
            text = qobject_cast<QMessageBox*>(w) ? qobject_cast<QMessageBox*>(w)->text() : QString();
            press(w, "OK", &script.missing);
        }});
        runCommand(*s.window, "Game Setup");
        QCOMPARE(script.titles, QStringList{"Game Settings are Locked"});
        QCOMPARE(text, QStringLiteral("A game is in progress"));
        QVERIFY(script.unexpected.isEmpty());
    }
    {
        // Edit in the player list: the same message, and the sequence ends.
        DialogScript script({[&](QWidget* w) { press(w, "Edit player 2", &script.missing); },
                             [&](QWidget* w) {
                                 text = qobject_cast<QMessageBox*>(w)->text();
                                 press(w, "OK", &script.missing);
                             }});
        runCommand(*s.window, "Player Setup");
        // Exactly two titles: the player list does not come back after the refusal, nor does an
        // editor for player 2 open.
        QCOMPARE(script.titles,
                 (QStringList{"    Name             Type           Team", "Game Settings are Locked"}));
        QCOMPARE(text, QStringLiteral("A game is in progress"));
        QVERIFY(script.unexpected.isEmpty());
    }
    // Put back to "no game" before the window is destroyed at the end of the scope.
    g.flags.noGame = 1;
}

void GameSetupDialogsTest::optionsMenuHasTheSetUpCommandsInOrder()
{
    Started s;
    QStringList entries;
    // The menu is found by its exact text, mnemonic mark included. If none matches, entries stays
    // empty and the comparison fails. Separators are written as "-" so that their places are
    // checked along with the order of the commands.
    for (QAction* menu : s.window->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Options"))
            for (QAction* a : menu->menu()->actions()) entries << (a->isSeparator() ? "-" : a->text());
    // The table's entries, then the view commands and our panels' switches, each behind a separator.
    QCOMPARE(entries, (QStringList{"Game Setup", "Player Setup", "Display", "Sound", "Colors",
                                   "Place Armies Dialog Box", "-", "Zoom In", "Zoom Out", "Fit Map to Window",
                                   "Owner Marks", "-", "Show Battle Odds", "Show Battle Log"}));
}

QTEST_MAIN(GameSetupDialogsTest)
#include "game_setup_dialogs_test.moc"
