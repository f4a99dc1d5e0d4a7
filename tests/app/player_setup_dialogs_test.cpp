// Player Setup: the player list, Individual Player Setup and the player
// colour chooser, opened from the Options menu of the real window.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QtTest>

#include "model/text_field.h"
#include "settings/individual_player_dialog.h"
#include "settings/player_button.h"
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

// Window title of the player list, which also serves as its column headings. The comparison is
// exact, so the runs of spaces matter.
const QString kList = QStringLiteral("    Name             Type           Team");

// Gives an empty string for a window that is not a message box, so the text comparison in the test
// fails instead of the cast leading to a crash.
QString messageText(QWidget* w)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    return box ? box->text() : QString();
}

// Opens Individual Player Setup for player p, lets `edit` change it, OK.
void editPlayer(Started& s, int p, const std::function<void(QWidget*, QStringList*)>& edit)
{
    // Three windows are scripted: the list, the player's own dialog, and the list again, which
    // comes back once the inner dialog has closed. The steps are all added before runCommand opens
    // the first window.
    DialogScript script;
    script.then([&](QWidget* w) { press(w, QStringLiteral("Edit player %1").arg(p), &script.missing); });
    // `edit` gets the same list of missing controls as the helper, so a wrong label used in a
    // caller's lambda also fails the check at the end.
    script.then([&](QWidget* w) {
        edit(w, &script.missing);
        press(w, "OK", &script.missing);
    });
    script.then([&](QWidget* w) { press(w, "OK", &script.missing); });
    runCommand(*s.window, "Player Setup");
    // A failing QVERIFY2 returns from this helper only; the calling test carries on with its own
    // checks.
    QVERIFY2(script.missing.isEmpty(), qPrintable(script.missing.join(',')));
    QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(',')));
}

}  // namespace

// Each step of a DialogScript handles one modal window, in the order the steps were added, and
// runCommand sets the chain going from the menu. The steps copy what they see into locals of the
// test, and the assertions run after runCommand has returned, on those locals and on the Game.
class PlayerSetupDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void listShowsTypesNamesAndTeams();
    void teamsKeepTheOldValueUnlessZeroTo32();
    void teamPlayAndOrderCannotChangeDuringAGame();
    void typeAndPersonalityMakeTheKind();
    void typeCannotAddOrRemovePlayersDuringAGame();
    void nameKeeps21CharactersAnd27Bytes();
    void individualSetupClosesOnlyWithOk();
    void colourChooserOffersThePlayersAndStoresTheChoice();
};

void PlayerSetupDialogsTest::listShowsTypesNamesAndTeams()
{
    Started s;
    Game& g = s.game();
    // The Type column depends on status as well as kind: player 3 must read "Dead" and player 5
    // "Inactive", while player 4 with kind Balanced simply reads "Computer".
    g.playerRecords[3].status = StatusDead;
    g.playerRecords[4].kind = Balanced;
    g.playerRecords[5].status = StatusInactive;
    setText(g.playerRecords[2].name, "Ada");
    g.playerRecords[2].team = 7;
    g.settings.rules.teamPlay = 1;
    QStringList types, teams;
    QString name2;
    // Both start as the opposite of what is expected, so a step that never ran cannot pass.
    bool teamPlayShown = false, orderShown = true;
    DialogScript script({[&](QWidget* w) {
        for (int p = 1; p <= 5; ++p) {
            types
                << control<QLineEdit>(w, QStringLiteral("Type of player %1").arg(p), &script.missing)->text();
            teams
                << control<QLineEdit>(w, QStringLiteral("Team of player %1").arg(p), &script.missing)->text();
        }
        // The button is looked up by its text, so the name written into record 2 has to lead to
        // the button whose player() is 2.
        if (auto* b = control<PlayerButton>(w, "Ada", &script.missing)) name2 = QString::number(b->player());
        teamPlayShown = control<QCheckBox>(w, "Enable Team Play", &script.missing)->isChecked();
        orderShown = control<QCheckBox>(w, "Random Player Order", &script.missing)->isChecked();
        press(w, "OK", &script.missing);
    }});
    runCommand(*s.window, "Player Setup");
    QVERIFY(script.missing.isEmpty());
    QCOMPARE(script.titles, QStringList{kList});
    QCOMPARE(types, (QStringList{"Human", "Computer", "Dead", "Computer", "Inactive"}));
    // Only player 2 was given a team here; the others still show their defaults, which equal their
    // player numbers.
    QCOMPARE(teams, (QStringList{"1", "7", "3", "4", "5"}));
    QCOMPARE(name2, QStringLiteral("2"));
    QVERIFY(teamPlayShown);
    QVERIFY(!orderShown);
}

void PlayerSetupDialogsTest::teamsKeepTheOldValueUnlessZeroTo32()
{
    // Entry i belongs to player i + 1 and pairs the typed text with the team expected afterwards.
    // Refused text leaves the default, so "40" keeps player 1 on team 1 and an empty field keeps
    // player 5 on 5. "0" and "32" are the accepted ends of the range. "033" counts as decimal 33
    // and is refused, so player 7 stays on 7; read as octal it would have been 27 and accepted.
    const std::pair<const char*, int> cases[] = {{"40", 1}, {"-1", 2},  {"0", 0},   {"32", 32},
                                                 {"", 5},   {"abc", 6}, {"033", 7}, {"12", 12}};
    Started s;
    DialogScript script({[&](QWidget* w) {
        for (int p = 1; p <= 8; ++p)
            control<QLineEdit>(w, QStringLiteral("Team of player %1").arg(p), &script.missing)
                ->setText(cases[p - 1].first);
        press(w, "OK", &script.missing);
    }});
    runCommand(*s.window, "Player Setup");
    QVERIFY(script.missing.isEmpty());
    for (int p = 1; p <= 8; ++p)
        QVERIFY2(s.game().playerRecords[p].team == cases[p - 1].second, cases[p - 1].first);
}

void PlayerSetupDialogsTest::teamPlayAndOrderCannotChangeDuringAGame()
{
    for (bool inGame : {false, true}) {
        Started s;
        Game& g = s.game();
        // The flag is inverted: 0 means a game is running.
        g.flags.noGame = inGame ? 0 : 1;
        QString message;
        DialogScript script;
        script.then([&](QWidget* w) {
            control<QCheckBox>(w, "Enable Team Play", &script.missing)->setChecked(true);
            control<QLineEdit>(w, "Team of player 2", &script.missing)->setText("1");
            press(w, "OK", &script.missing);
        });
        // During a game, OK on the list brings up an error box, which needs a step of its own. No
        // step for the list follows it, so the list must not come back after the message. Without
        // a game the extra step would be left over and finished() would not hold.
        if (inGame)
            script.then([&](QWidget* w) {
                message = messageText(w);
                press(w, "OK", &script.missing);
            });
        runCommand(*s.window, "Player Setup");
        QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
        // The teams are stored either way; the switch only without a game.
        QCOMPARE(g.playerRecords[2].team, 1);
        QCOMPARE(g.settings.rules.teamPlay, inGame ? 0 : 1);
        if (inGame) {
            QCOMPARE(script.titles.at(1), QStringLiteral("Error"));
            QCOMPARE(message,
                     QStringLiteral("The team and player order settings\n can not be changed during a game"));
        }
        // Put back before s goes out of scope, so the window is torn down with no game marked as
        // running.
        g.flags.noGame = 1;
    }
}

void PlayerSetupDialogsTest::typeAndPersonalityMakeTheKind()
{
    // Type entry 0 is human, 1 computer and 2 inactive. Personality entry 0 gives Aggressive and 1
    // gives Defensive.
    struct Case {
        const char* name;
        int kindBefore, statusBefore;
        int type, personality;  // entries; personality -1 = none selected
        int kind, status;
    };
    // The personality counts only for a computer: a human chosen with entry 1 is still Human. A
    // computer with none selected becomes Balanced, and choosing computer also makes an inactive
    // player active. Choosing inactive resets the kind, so Defensive with entry 2 selected ends as
    // Human and StatusInactive.
    const Case cases[] = {
        {"human stays human", Human, StatusActive, 0, -1, Human, StatusActive},
        {"human chosen with a personality", Aggressive, StatusActive, 0, 1, Human, StatusActive},
        {"human to computer, no personality", Human, StatusActive, 1, -1, Balanced, StatusActive},
        {"computer defensive", Aggressive, StatusActive, 1, 1, Defensive, StatusActive},
        {"computer aggressive", Balanced, StatusInactive, 1, 0, Aggressive, StatusActive},
        {"inactive", Defensive, StatusActive, 2, 2, Human, StatusInactive},
    };
    for (const Case& c : cases) {
        Started s;
        // A reference into the game itself, so after editPlayer it shows what the dialog stored.
        Player& p = s.game().playerRecords[6];
        p.kind = c.kindBefore;
        p.status = c.statusBefore;
        editPlayer(s, 6, [&](QWidget* w, QStringList* m) {
            control<QComboBox>(w, "Player Type:", m)->setCurrentIndex(c.type);
            // For a combo box, index -1 clears the selection, which is how the "none selected"
            // cases come about.
            control<QComboBox>(w, "Personality:", m)->setCurrentIndex(c.personality);
            // These settings are the same in each case and must be stored whatever the type, even
            // for a human or an inactive player.
            control<QComboBox>(w, "Strategy:", m)->setCurrentIndex(2);
            control<QComboBox>(w, "Favors Attacking:", m)->setCurrentIndex(5);
            control<QSlider>(w, "Intelligence:", m)->setValue(3);
            control<QCheckBox>(w, "Dislikes Humans?", m)->setChecked(true);
            control<QCheckBox>(w, "Occasionally Cheats ?", m)->setChecked(true);
        });
        QVERIFY2(p.kind == c.kind, c.name);
        QVERIFY2(p.status == c.status, c.name);
        QCOMPARE(p.strategy, 2);
        QCOMPARE(p.favorsAttacking, 5);
        QCOMPARE(p.intelligence, 3);
        QCOMPARE(p.dislikesHumans, 1);
        QCOMPARE(p.cheats, 1);
    }
}

void PlayerSetupDialogsTest::typeCannotAddOrRemovePlayersDuringAGame()
{
    // `refused` means that an error box appears and the status stays as it was. Turning a computer
    // into a human leaves the number of players alone, so that change goes through.
    struct Case {
        const char* name;
        int statusBefore, type;
        bool refused;
    };
    const Case cases[] = {
        {"computer taken out", StatusActive, 2, true},
        {"inactive brought in", StatusInactive, 1, true},
        {"dead revived", StatusDead, 1, true},
        {"computer made human", StatusActive, 0, false},
    };
    for (const Case& c : cases) {
        Started s;
        Game& g = s.game();
        g.flags.noGame = 0;
        Player& p = g.playerRecords[3];
        p.status = c.statusBefore;
        QString message;
        DialogScript script;
        script.then([&](QWidget* w) { press(w, "Edit player 3", &script.missing); });
        script.then([&](QWidget* w) {
            control<QComboBox>(w, "Player Type:", &script.missing)->setCurrentIndex(c.type);
            control<QComboBox>(w, "Personality:", &script.missing)->setCurrentIndex(0);
            control<QSlider>(w, "Intelligence:", &script.missing)->setValue(10);
            press(w, "OK", &script.missing);
        });
        // The order of windows is list, player dialog, error box if refused, then list. That makes
        // the error box the third window, hence titles.at(2) below.
        if (c.refused)
            script.then([&](QWidget* w) {
                message = messageText(w);
                press(w, "OK", &script.missing);
            });
        script.then([&](QWidget* w) { press(w, "OK", &script.missing); });
        runCommand(*s.window, "Player Setup");
        QVERIFY2(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished(), c.name);
        // After a refusal the earlier status must survive, for example StatusDead in the third
        // case. The accepted case was active before and stays so.
        QVERIFY2(p.status == (c.refused ? c.statusBefore : StatusActive), c.name);
        QCOMPARE(p.intelligence, 10);  // the other changes stay
        if (c.refused) {
            QCOMPARE(script.titles.at(2), QStringLiteral("Input Error"));
            QCOMPARE(message, QStringLiteral("Can not add or subtract players during a game"));
        }
        g.flags.noGame = 1;
    }
}

void PlayerSetupDialogsTest::nameKeeps21CharactersAnd27Bytes()
{
    // 30 characters go in and the first 21, a to u, come out. At one byte each they reach the
    // character limit before the byte limit.
    QCOMPARE(IndividualPlayerDialog::storedName(QStringLiteral("abcdefghijklmnopqrstuvwxyz1234")),
             std::string("abcdefghijklmnopqrstu"));
    // 21 two-byte characters are 42 bytes: cut after 13 whole ones.
    const std::string cut = IndividualPlayerDialog::storedName(QString(21, QChar(0x00E9)));
    // 13 characters of two bytes make 26. A 14th would need 28, so the 27th byte stays unused
    // rather than holding half a character.
    QCOMPARE(cut.size(), size_t(26));
    QCOMPARE(QString::fromUtf8(cut), QString(13, QChar(0x00E9)));
    // A character outside the basic plane counts once and is never split.
    const QString wide = QString::fromUcs4(U"\U0001F600") + QStringLiteral("ab");
    // The first character takes two QChars and four UTF-8 bytes. The whole name is three
    // characters and six bytes, inside both limits, so it must come back unchanged.
    QCOMPARE(IndividualPlayerDialog::storedName(wide), wide.toStdString());

    Started s;
    editPlayer(s, 2, [&](QWidget* w, QStringList* m) {
        // Typed (or pasted) in full, past the field's own limit.
        control<QLineEdit>(w, "Name:", m)->setMaxLength(100);
        control<QLineEdit>(w, "Name:", m)->setText("A name of thirty characters!!");
    });
    // The 21 characters kept include the four spaces, which puts the cut inside the word
    // "characters".
    QCOMPARE(textOf(s.game().playerRecords[2].name), std::string("A name of thirty char"));
}

void PlayerSetupDialogsTest::individualSetupClosesOnlyWithOk()
{
    Started s;
    // Filled in while the dialog can still be asked. Starting at false makes the test fail if the
    // step never runs.
    bool openAfterEsc = false, openAfterClose = false;
    editPlayer(s, 4, [&](QWidget* w, QStringList* m) {
        // Changed before the two attempts to leave, so finding it stored at the end shows that
        // neither attempt threw the edit away. The OK that finally closes the dialog comes from
        // editPlayer.
        control<QComboBox>(w, "Strategy:", m)->setCurrentIndex(1);
        QTest::keyClick(w, Qt::Key_Escape);
        openAfterEsc = w->isVisible();
        w->close();
        openAfterClose = w->isVisible();
    });
    QVERIFY(openAfterEsc);
    QVERIFY(openAfterClose);
    QCOMPARE(s.game().playerRecords[4].strategy, 1);
}

void PlayerSetupDialogsTest::colourChooserOffersThePlayersAndStoresTheChoice()
{
    Started s;
    Game& g = s.game();
    setText(g.playerRecords[3].name, "Cleo");
    QList<QColor> custom;
    QColor startedAt;
    DialogScript script;
    // Cancel first: nothing changes; then choose a colour; the list re-opens each time.
    for (bool confirm : {false, true}) {
        script.then([&](QWidget* w) { press(w, "Cleo", &script.missing); });
        // confirm is captured by value because the step runs after the loop has ended, when the
        // loop variable no longer exists.
        script.then([&, confirm](QWidget* w) {
            auto* dialog = qobject_cast<QColorDialog*>(w);
            if (!dialog) return;
            // Both rounds write here, so the second one is what remains. If Cancel had stored its
            // colour, the second round would start at (12, 34, 56) and the comparison with
            // `before` would fail.
            startedAt = dialog->currentColor();
            custom.clear();
            for (int i = 0; i < QColorDialog::customCount(); ++i) custom << QColorDialog::customColor(i);
            // Set in the cancelled round too, so that there is a choice for Cancel to discard.
            dialog->setCurrentColor(QColor(12, 34, 56));
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
    }
    QString nameShownAfter;
    script.then([&](QWidget* w) {
        if (auto* b = control<PlayerButton>(w, "Cleo", &script.missing))
            nameShownAfter = b->fillColour().name();
        press(w, "OK", &script.missing);
    });
    // A copy, taken before the command runs, because the confirmed choice overwrites the record.
    const Rgb before = g.playerRecords[3].colour;
    runCommand(*s.window, "Player Setup");
    QVERIFY(script.missing.isEmpty() && script.unexpected.isEmpty() && script.finished());
    // Two rounds of list and chooser make four windows, and the final list is the fifth.
    QCOMPARE(script.titles.size(), 5);
    QCOMPARE(startedAt, QColor(before.red, before.green, before.blue));
    QCOMPARE(custom.size(), 16);
    for (int p = 1; p <= 8; ++p) {
        const Rgb c = g.playerRecords[p].colour;
        // Player 3 is left out because `custom` was read before the new colour was stored, while
        // the record now holds the new one.
        if (p != 3) QCOMPARE(custom.at(p - 1), QColor(c.red, c.green, c.blue));
    }
    const QColor fixed[8] = {{120, 120, 120}, {100, 100, 200}, {200, 200, 100}, {200, 100, 200},
                             {160, 160, 160}, {0, 200, 200},   {200, 200, 0},   {200, 0, 200}};
    // The first eight custom colours are the players', so the fixed ones fill places 8 to 15.
    for (int i = 0; i < 8; ++i) QCOMPARE(custom.at(8 + i), fixed[i]);
    QCOMPARE(g.playerRecords[3].colour, (Rgb{12, 34, 56}));
    QCOMPARE(nameShownAfter, QColor(12, 34, 56).name());
}

QTEST_MAIN(PlayerSetupDialogsTest)
#include "player_setup_dialogs_test.moc"
