// Every view of the Statistics and Graphs menus, opened from its menu command
// on the real main window during a game loaded from a saved file.
//
// With ORVANTIS_SCREENSHOTS set to a folder (and a real display), each open
// view is also saved there as a picture of the screen.
#include <QAccessible>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <functional>

#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "map/palette.h"
#include "model/text_field.h"
#include "shell/main_window.h"
#include "shell/status_panel.h"
#include "stats/attack_cell.h"
#include "stats/attack_matrix_dialog.h"
#include "stats/graph_dialog.h"
#include "stats/graph_view.h"
#include "stats/map_views.h"
#include "stats/player_swatch.h"
#include "stats/player_table_dialog.h"
#include "support/modal_answer.h"

using namespace orv;
using orv::testing::answerNextModal;

namespace {

// The path starts from an environment variable, so whoever runs the test has to set it to the
// source folder. Unset, it reads as an empty string and the path would begin at the root of the
// file system.
QString savedGamePath()
{
    return qEnvironmentVariable("ORVANTIS_SOURCE_DIR") + QStringLiteral("/tests/data/midgame.sav");
}

// The value shown by the control whose accessible name is `name`.
QString shown(const QWidget* root, const QString& name)
{
    // Several widgets may carry the same name. One that is neither a line edit, a swatch nor a
    // label is passed over and the search goes on, so a plain container cannot hide the control
    // that holds the value. Visibility is not looked at, so the text of a hidden field is returned
    // as well.
    for (auto* w : root->findChildren<QWidget*>()) {
        if (w->accessibleName() != name) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* s = qobject_cast<PlayerSwatch*>(w)) return s->playerName();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    }
    // A missing control gives a text such as "<no Round>", which makes the comparison in the
    // caller fail with the name that was looked for.
    return QStringLiteral("<no %1>").arg(name);
}

// Every visible control of a view has a name a screen reader can read.
void expectEveryControlNamed(const QWidget* view)
{
    // A failed check returns from this helper only. The test is marked as failed, but the caller
    // carries on with its own checks.
    for (QWidget* w : view->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QScrollBar*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<PlayerSwatch*>(w) || qobject_cast<AttackCell*>(w);
        // Hidden controls are left out because a view may keep rows for players who are not in the
        // game, as the matrix does with its cell for defender 5.
        if (!control || !w->isVisible()) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(),
                 qPrintable(view->windowTitle() + ": " + w->objectName()));
    }
}

void snap(const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVANTIS_SCREENSHOTS");
    if (folder.isEmpty() || QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
    // The wait runs the event loop, so that the view which has just opened is painted before the
    // picture is taken.
    QTest::qWait(150);
    // Window 0 stands for the whole screen, so the picture holds the main window and the view on
    // top of it.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name +
                                                         QStringLiteral(".png"));
}

}  // namespace

// Qt Test runs init() and cleanup() around each of the test slots, so every test gets its own main
// window and game, and nothing a test changes in the game reaches the next one. Tests that need a
// running game call loadSavedGame() first, then open the views through openView().
class StatisticsViewsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusListTheViewsInOrder();
    void viewsAreRefusedWithoutAGameOrAFinishedRound();
    void mapInformationAndDescription();
    void playerTablesShowEveryPlayerWithARow();
    void attackRecordsAndMatrix();
    void playerStandingsScrollOverTheRounds();
    void territoryOwnershipGraphsTheCaptures();
    void mapViewsGiveBackEveryColourAndLabel();
    void newGamePreviewIsColouredByContinent();

private:
    void loadSavedGame(const QString& path = savedGamePath());
    QAction* command(const QString& menu, const QString& text) const;
    // Triggers the command and hands its modal window to `check`.
    void openView(const QString& menu, const QString& text, const std::function<void(QWidget*)>& check);

    // The game belongs to the window, so this reference is valid only from init() until cleanup()
    // destroys the window.
    Game& game() { return window_->game(); }

    // Declared before the window so that it is destroyed after it: the settings folder still
    // exists while the window shuts down.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<MainWindow> window_;
};

void StatisticsViewsTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    // This has to come before the window is built, so that configuration looked up through this
    // variable is found in the empty temporary folder and not in the user's own.
    qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
    window_ = std::make_unique<MainWindow>();
    window_->resize(1100, 800);
    window_->show();
    window_->activateWindow();
    // Start-up is finished only once the window is really on screen. The tests on view positions
    // compare against its frame.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->finishStartUp();
}

void StatisticsViewsTest::cleanup()
{
    // The window goes here, not in the next init(), because init() replaces the temporary folder
    // before it builds the new window.
    window_.reset();
}

void StatisticsViewsTest::loadSavedGame(const QString& path)
{
    // The answer is set up before loadGame() is called, because that call opens the file dialog
    // and does not return until the dialog is closed. The path is captured by value for the later
    // call.
    answerNextModal([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return;
        // This is the object name of the line edit in Qt's own file dialog. A native system dialog
        // has no such child, so the test depends on the Qt one being used.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        // QFileDialog makes accept() protected while QDialog has it public. The cast only gets
        // past the access rule: the call is virtual and still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
    window_->loadGame();
    // The flag and the round prove that the saved file was really loaded. The expected numbers in
    // the tests below, such as round 15 and the armies held, all come from this one file.
    QCOMPARE(game().flags.noGame, 0);
    QCOMPARE(game().state.roundNumber, 15);
    // The computer players would play on between the views.
    window_->setStepTimer(false);
}

QAction* StatisticsViewsTest::command(const QString& menu, const QString& text) const
{
    // Both texts must match exactly, including the "&" that marks a shortcut letter: "&Graphs"
    // finds the menu, "Graphs" does not. When nothing matches the result is null, which openView()
    // reports with the command's text.
    for (QAction* top : window_->menuBar()->actions())
        if (top->text() == menu && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

// Opens a view in the way a user would and runs the checks that hold for all of them. The trigger
// does not return while the modal window is up, so `check` runs inside that call, and whatever it
// captures by reference is still alive. The refusal messages are opened through here too.
void StatisticsViewsTest::openView(const QString& menu, const QString& text,
                                   const std::function<void(QWidget*)>& check)
{
    QAction* action = command(menu, text);
    QVERIFY2(action, qPrintable(text));
    QVERIFY(action->isEnabled());
    // Without this flag, a command that opens no window would pass, since none of the checks in
    // the callback would have run.
    bool seen = false;
    answerNextModal([&](QWidget* w) {
        seen = true;
        // The busy flag must be 1 while the window is open and 0 again once the command has
        // returned, for a refusal as much as for a real view.
        QCOMPARE(game().flags.busy, 1);
        QVERIFY(!window_->statusPanel() || !window_->statusPanel()->isVisible());
        // Message boxes are built by Qt and are exempt from the name check; it is meant for the
        // program's own dialogs.
        if (!qobject_cast<QMessageBox*>(w)) expectEveryControlNamed(w);
        check(w);
    });
    action->trigger();
    QVERIFY2(seen, qPrintable(text));
    QCOMPARE(game().flags.busy, 0);
}

void StatisticsViewsTest::menusListTheViewsInOrder()
{
    // Separators become "-" so that their places are compared too. "Campaign Description" is left
    // out of the list, so the comparison holds whether or not the menu has that entry.
    auto entries = [this](const QString& menu) {
        QStringList out;
        for (QAction* top : window_->menuBar()->actions())
            if (top->text() == menu)
                for (QAction* a : top->menu()->actions())
                    if (a->text() != QStringLiteral("Campaign Description"))
                        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    QCOMPARE(entries(QStringLiteral("&Statistics")),
             QStringList({"Map Information", "Map Text Description", "-", "Estimated New Armies",
                          "Armies and Territories", "Initiated Attack Statistics", "Attacker Statistics",
                          "&Won/Loss Statistics"}));
    QCOMPARE(entries(QStringLiteral("&Graphs")),
             QStringList({"Bar Charts", "Player Standings", "Territory Ownership", "-",
                          "Continent Grouping Map", "Territory Ownership Map"}));
}

void StatisticsViewsTest::viewsAreRefusedWithoutAGameOrAFinishedRound()
{
    const QString noGame = QStringLiteral("Please start a game first");
    const QString roundOne =
        QStringLiteral("These statistics are not available\n until after round one is complete");
    // A refusal must be a message box with exactly this title and text. Any other window makes the
    // cast give null, and the check fails with the name of the command.
    auto expectRefusal = [&](const QString& menu, const QString& text, const QString& message) {
        openView(menu, text, [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY2(box, qPrintable(text));
            QCOMPARE(box->windowTitle(), QStringLiteral("No Statistics Available"));
            QCOMPARE(box->text(), message);
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            box->accept();
        });
    };
    // These run before a game is loaded, while the window is still as init() left it. After
    // loadSavedGame() the same commands would no longer be refused for this reason.
    for (const auto& [menu, text] :
         std::initializer_list<std::pair<QString, QString>>{{"&Statistics", "Map Information"},
                                                            {"&Statistics", "Estimated New Armies"},
                                                            {"&Statistics", "&Won/Loss Statistics"},
                                                            {"&Graphs", "Player Standings"},
                                                            {"&Graphs", "Continent Grouping Map"},
                                                            {"&Graphs", "Territory Ownership Map"}})
        expectRefusal(menu, text, noGame);

    loadSavedGame();
    // Set after loading, because loadSavedGame() itself checks for round 15. There is now a game
    // but no finished round, so only the second message can be the right one.
    game().state.roundNumber = 1;
    for (const auto& [menu, text] :
         std::initializer_list<std::pair<QString, QString>>{{"&Statistics", "&Won/Loss Statistics"},
                                                            {"&Statistics", "Attacker Statistics"},
                                                            {"&Statistics", "Initiated Attack Statistics"},
                                                            {"&Graphs", "Player Standings"},
                                                            {"&Graphs", "Territory Ownership"}})
        expectRefusal(menu, text, roundOne);
    // The tables of what is held now need no finished round.
    openView(QStringLiteral("&Statistics"), QStringLiteral("Armies and Territories"),
             [](QWidget* w) { QCOMPARE(w->windowTitle(), QStringLiteral("Player Statistics")); });
}

void StatisticsViewsTest::mapInformationAndDescription()
{
    loadSavedGame();
    openView(QStringLiteral("&Statistics"), QStringLiteral("Map Information"), [](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Map Information"));
        QCOMPARE(box->text(), QStringLiteral("Name: Orvantis\nTerritories: 48\nContinents: 8\nWidth: 640\n"
                                             "Height: 480\nZoom: 100 percent\nCurrent Round: 15"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        snap(QStringLiteral("map-information"));
    });
    // The expected text is read from the loaded map. The check that it is not empty matters,
    // because an empty view would otherwise match an empty description.
    const QString description = QString::fromStdString(textOf(game().map.mapDescription));
    QVERIFY(!description.isEmpty());
    openView(QStringLiteral("&Statistics"), QStringLiteral("Map Text Description"), [&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Map Description"));
        auto* text = w->findChild<QPlainTextEdit*>();
        QVERIFY(text && text->isReadOnly());
        QCOMPARE(text->accessibleName(), QStringLiteral("Map Description"));
        QCOMPARE(text->toPlainText(), description);
        snap(QStringLiteral("map-description"));
    });
}

void StatisticsViewsTest::playerTablesShowEveryPlayerWithARow()
{
    loadSavedGame();
    // Rows as the saved game gives them; player 3 was eliminated in round 11.
    struct Table {
        QString command, caption, shot;
        QStringList headings;
        // The list counts from 0 and players from 1, so the row of player p is rows[p - 1].
        QList<QStringList> rows;  // players 1..4
    };
    // Fractions are cut, not rounded: 10 armies on 6 territories are 1.66 and show as "1.6", and
    // 75 wins against 65 losses are 75 of 140, or 53.57, and show as "53 %". A player without
    // territories has an empty density, as there is nothing to divide by.
    const QList<Table> tables = {
        {"Estimated New Armies",
         "Estimated New Armies",
         "estimated-new-armies",
         {"From Territory Ownership", "From Continent Ownership", "Total"},
         {{"2", "0", "2"}, {"7", "4", "11"}, {"0", "0", "0"}, {"7", "7", "14"}}},
        {"Armies and Territories",
         "Player Statistics",
         "player-statistics",
         {"Armies", "States", "Density"},
         {{"10", "6", "1.6"}, {"44", "21", "2.0"}, {"0", "0", ""}, {"47", "21", "2.2"}}},
        {"&Won/Loss Statistics",
         "Won/Loss Statistics",
         "won-loss-statistics",
         {"Won", "Loss", "Success Rate"},
         {{"75", "65", "53 %"}, {"109", "82", "57 %"}, {"26", "55", "32 %"}, {"89", "97", "47 %"}}},
    };
    for (const Table& t : tables)
        openView(QStringLiteral("&Statistics"), t.command, [&](QWidget* w) {
            auto* dialog = qobject_cast<PlayerTableDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), t.caption);
            for (int p = 1; p <= 4; ++p) {
                const QString name = QString::fromStdString(textOf(game().playerRecords[p].name));
                QCOMPARE(dialog->swatch(p)->playerName(), name);
                QVERIFY(dialog->swatch(p)->isVisible());
                // Each field is named by its column heading and its player, for example "Armies, "
                // followed by the name. That is how the right cell is found without knowing the
                // layout.
                for (int c = 0; c < 3; ++c)
                    QCOMPARE(shown(dialog, t.headings[c] + QStringLiteral(", ") + name), t.rows[p - 1][c]);
            }
            // The dialog has swatches for players 5 to 8 as well. With four players in the game
            // these must exist but stay hidden.
            for (int p = 5; p <= 8; ++p) QVERIFY(!dialog->swatch(p)->isVisible());
            const bool minimum = t.caption == QStringLiteral("Estimated New Armies");
            QCOMPARE(shown(dialog, QStringLiteral("Minimum Number of New Armies/Turn:")),
                     minimum ? QStringLiteral("2") : QStringLiteral("2"));
            // Only the table of new armies shows the minimum. In the other two the field is still
            // there to be found, but hidden.
            QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("minimumField"))->isVisible(), minimum);
            snap(t.shot);
        });
}

void StatisticsViewsTest::attackRecordsAndMatrix()
{
    loadSavedGame();
    auto name = [this](int p) { return QString::fromStdString(textOf(game().playerRecords[p].name)); };
    openView(QStringLiteral("&Statistics"), QStringLiteral("Attacker Statistics"), [&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Attack Statistics"));
        // The figures tie in with the other views: the 65 attacks of player 4 on player 2 appear
        // once from each side and again in the matrix below, and 57 and 32 are the success rates
        // of players 2 and 3 in the won/loss table.
        const QList<std::pair<QString, QString>> expected = {
            {"Most Aggressive Player, Player Name:", name(4)},
            {"Most Aggressive Player, Favorite Victim:", name(2)},
            {"Most Aggressive Player, Total Number of Attacks:", "136"},
            {"Most Aggressive Player, Attacks on Favorite Victim:", "65"},
            {"Most Attacked Player, Player Name:", name(2)},
            {"Most Attacked Player, Primary Foe:", name(4)},
            {"Most Attacked Player, Total Number of Attacks:", "103"},
            {"Most Attacked Player, Attacks from Primary Foe:", "65"},
            {"Luckiest Player, Player Name:", name(2)},
            {"Luckiest Player, Percent of Successful Attacks:", "57"},
            {"Unluckiest Player, Player Name:", name(3)},
            {"Unluckiest Player, Percent of Successful Attacks:", "32"},
        };
        for (const auto& [caption, value] : expected) QCOMPARE(shown(w, caption), value);
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("note"))->text().startsWith("Note: Luck is controlled"));
        snap(QStringLiteral("attack-statistics"));
    });
    openView(QStringLiteral("&Statistics"), QStringLiteral("Initiated Attack Statistics"), [&](QWidget* w) {
        auto* dialog = qobject_cast<AttackMatrixDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Attacks Initiated by Each Player"));
        // Attacker 4 on defender 2, attacker 2 on defender 3, a player against itself.
        QCOMPARE(dialog->cell(4, 2)->text(), QStringLiteral("65"));
        QCOMPARE(dialog->cell(2, 3)->text(), QStringLiteral("28"));
        // The diagonal, a player attacking itself, stays blank instead of showing 0.
        QVERIFY(dialog->cell(2, 2)->isBlank());
        // The cell for defender 5, who is not in this game, must be both blank and hidden.
        QVERIFY(dialog->cell(1, 5)->isBlank() && !dialog->cell(1, 5)->isVisible());
        // A cell takes the colour of the defender, here player 2, not that of the attacker.
        const Rgb defender = game().playerRecords[2].colour;
        QCOMPARE(dialog->cell(4, 2)->fillColour(), QColor(defender.red, defender.green, defender.blue));
        QCOMPARE(dialog->cell(4, 2)->accessibleName(),
                 QStringLiteral("Attacks by %1 on %2").arg(name(4), name(2)));
        snap(QStringLiteral("attacks-initiated"));
    });
}

void StatisticsViewsTest::playerStandingsScrollOverTheRounds()
{
    loadSavedGame();
    openView(QStringLiteral("&Graphs"), QStringLiteral("Player Standings"), [&](QWidget* w) {
        auto* dialog = qobject_cast<GraphDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Player Standings by Round"));
        QCOMPARE(shown(dialog, QStringLiteral("Round")), QStringLiteral("15"));
        // The list holds the three labels of the vertical scale from the top down, then the six
        // round labels. Further down, mid(0, 3) picks out the scale and mid(3) the rounds.
        auto labels = [&] {
            QStringList out;
            for (int i = 0; i < 3; ++i) out << dialog->verticalLabel(i);
            for (int i = 0; i < 6; ++i) out << dialog->roundLabel(i);
            return out;
        };
        QCOMPARE(labels(), QStringList({"54", "36", "18", "10", "11", "12", "13", "14", "15"}));
        QScrollBar* bar = dialog->scrollBar();
        QVERIFY(bar->isEnabled());
        // The bar's value is the first round on show. Six rounds fit, so with 15 rounds played the
        // last start is 15 - 5 = 10, and the graph opens there, on the newest rounds.
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 10);
        QCOMPARE(bar->value(), 10);
        // Player 3 had no territory from round 12: its line ends there.
        QCOMPARE(dialog->graphView()->line(3).size(), size_t{3});
        QCOMPARE(dialog->graphView()->line(2).size(), size_t{6});
        snap(QStringLiteral("player-standings"));

        // A single step moves one round, from 10 to 9. A page moves six, from 9 to 3, and the next
        // page would reach -3 but stops at the minimum of 1.
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(dialog->firstRound(), 9);
        QCOMPARE(dialog->roundLabel(0), QStringLiteral("9"));
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(dialog->firstRound(), 3);
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(dialog->firstRound(), 1);
        bar->setSliderPosition(7);  // a drag of the thumb
        QCOMPARE(dialog->firstRound(), 7);
        QCOMPARE(labels().mid(3), QStringList({"7", "8", "9", "10", "11", "12"}));
        // With rounds 7 to 12 on show, the line of player 3 reaches the right edge: round 12,
        // where it ends, is the sixth point.
        QCOMPARE(dialog->graphView()->line(3).size(), size_t{6});
        // A page forward from 7 would be 13, which is held at the maximum of 10.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(dialog->firstRound(), 10);

        dialog->findChild<QRadioButton*>(QStringLiteral("territoriesButton"))->click();
        QCOMPARE(dialog->mode(), GraphMode::Territories);
        // The scale belongs to the mode: its top is 24 for territories and 54 for armies, with the
        // other two labels at two thirds and one third of it.
        QCOMPARE(labels().mid(0, 3), QStringList({"24", "16", "8"}));
        snap(QStringLiteral("player-standings-territories"));
        dialog->findChild<QRadioButton*>(QStringLiteral("armiesButton"))->click();
        QCOMPARE(dialog->verticalLabel(0), QStringLiteral("54"));
    });
}

void StatisticsViewsTest::territoryOwnershipGraphsTheCaptures()
{
    loadSavedGame();
    openView(QStringLiteral("&Graphs"), QStringLiteral("Territory Ownership"), [&](QWidget* w) {
        auto* dialog = qobject_cast<GraphDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Territory Ownership Changes By Round"));
        QCOMPARE(dialog->mode(), GraphMode::Captures);
        QCOMPARE(dialog->verticalLabel(0), QStringLiteral("15"));
        QCOMPARE(dialog->verticalLabel(2), QStringLiteral("5"));
        // The dialog is the same class as for the standings, so the mode buttons exist, but there
        // is nothing to switch between here and they are hidden.
        QVERIFY(!dialog->findChild<QRadioButton*>(QStringLiteral("armiesButton"))->isVisible());
        // The captures are a single line over the six rounds, kept in slot 1. Slot 2, which holds
        // a player in the other graphs, stays empty.
        QCOMPARE(dialog->graphView()->line(1).size(), size_t{6});
        QVERIFY(dialog->graphView()->line(2).empty());
        snap(QStringLiteral("territory-ownership"));
    });
}

// Both map views borrow the main map while they are open: they recolour it and put their own
// figures into the armies of the territories. The test records the state beforehand, checks the
// borrowed values inside the view, and checks that everything is back once it has closed.
void StatisticsViewsTest::mapViewsGiveBackEveryColourAndLabel()
{
    loadSavedGame();
    Game& g = game();
    // Two territories get known counts. The second view must then report 48 - 2 = 46 unchanged
    // territories and a maximum of 4.
    g.territories[1].ownershipChanges = 4;
    g.territories[2].ownershipChanges = 2;
    Palette colours = window_->image().colourTable;
    std::vector<int> armies;
    for (int t = 1; t <= g.territoryCount; ++t) armies.push_back(g.territories[t].armies);
    // The lambda captures by reference, so the new colours stored further down are the ones the
    // second call compares with. The armies start at index 0 for territory 1.
    auto unchanged = [&](int hideNonAdjacent) {
        QVERIFY(window_->image().colourTable == colours);
        for (int t = 1; t <= g.territoryCount; ++t) QCOMPARE(g.territories[t].armies, armies[t - 1]);
        QCOMPARE(g.settings.rules.hideNonAdjacent, hideNonAdjacent);
        QCOMPARE(g.display.showContinentValues, 1);
    };
    // A function and not a stored rectangle, because the retrying comparisons evaluate it anew on
    // each attempt.
    auto frameOf = [this] { return window_->frameGeometry(); };

    openView(QStringLiteral("&Graphs"), QStringLiteral("Continent Grouping Map"), [&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("View Territories by Continent"));
        QCOMPARE(shown(w, QStringLiteral("Territories:")), QStringLiteral("48"));
        QCOMPARE(shown(w, QStringLiteral("Continents:")), QStringLiteral("8"));
        QCOMPARE(shown(w, QStringLiteral("Average Territories/Continent:")), QStringLiteral("6.0"));
        for (int t = 1; t <= g.territoryCount; ++t) {
            const int c = g.territories[t].continent;
            QCOMPARE(window_->image().colourTable[territorySlot(t)], continentColour(c));
            // While the view is open, the army count of each territory is replaced by the bonus of
            // its continent.
            QCOMPARE(g.territories[t].armies, g.continents[c].bonus);
        }
        // At the status panel's corner, the bottom right one.
        QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().bottomRight(), frameOf().bottomRight(), 1000);
        snap(QStringLiteral("continent-grouping-map"));
    });
    unchanged(0);

    // Hidden territories (no human player here: all of them) come back hidden.
    g.settings.rules.hideNonAdjacent = 1;
    // The colours are refreshed and recorded again after hiding is switched on, so the second
    // comparison expects the hidden look. The check on territory 1 makes sure the map is really
    // hidden before the view opens.
    window_->highlighter().refreshTerritoryColors(-1);
    colours = window_->image().colourTable;
    QCOMPARE(colours[territorySlot(1)], colours[Hidden]);
    // Corner 1 is the top left. The view has to follow it, where the one before opened at the
    // bottom right.
    window_->shell().panelCorner = 1;
    openView(QStringLiteral("&Graphs"), QStringLiteral("Territory Ownership Map"), [&](QWidget* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Territory Ownership Changes"));
        QCOMPARE(shown(w, QStringLiteral("Number of territories that have not changed ownership:")),
                 QStringLiteral("46"));
        QCOMPARE(shown(w, QStringLiteral("Maximum number of times that a territory has changed ownership:")),
                 QStringLiteral("4"));
        QCOMPARE(shown(w, QStringLiteral("Average number of territories that change ownership each turn")),
                 QStringLiteral("4.3"));
        QCOMPARE(window_->image().colourTable[territorySlot(1)], (Rgb{255, 255, 255}));
        // The grey runs evenly from 64 for no change to 255 for the maximum. Territory 2 has 2 of
        // at most 4 changes: 64 + 191 * 2 / 4 = 159.5, cut to 159.
        QCOMPARE(window_->image().colourTable[territorySlot(2)], (Rgb{159, 159, 159}));
        QCOMPARE(window_->image().colourTable[territorySlot(3)], (Rgb{64, 64, 64}));
        QCOMPARE(g.territories[1].armies, 4);
        // The view switches hiding off for as long as it is open, otherwise the greys of hidden
        // territories could not be seen. The call after it checks that the rule is back at 1.
        QCOMPARE(g.settings.rules.hideNonAdjacent, 0);
        QCOMPARE(g.display.showContinentValues, 0);
        QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().topLeft(), frameOf().topLeft(), 1000);
        snap(QStringLiteral("territory-ownership-map"));
    });
    unchanged(1);
}

void StatisticsViewsTest::newGamePreviewIsColouredByContinent()
{
    bool previewed = false;
    answerNextModal([&](QWidget* selection) {
        QCOMPARE(selection->windowTitle(), QStringLiteral("Map Selection"));
        // The inner answer is set up before OK is clicked, because that click leads to the second
        // question while this callback may still be running.
        answerNextModal([&](QWidget* useIt) {
            QCOMPARE(useIt->windowTitle(), QStringLiteral("Use This Map?"));
            // The map must already be in preview, coloured by continent, while the question is on
            // screen, so these checks have to come before "No" is clicked.
            QCOMPARE(game().display.screenMode, ScreenMode::MapPreview);
            const Game& g = game();
            for (int t = 1; t <= g.territoryCount; ++t)
                QCOMPARE(window_->image().colourTable[territorySlot(t)],
                         continentColour(g.territories[t].continent));
            QCOMPARE(g.territories[1].armies, 0);  // no labels borrowed
            previewed = true;
            snap(QStringLiteral("new-game-preview"));
            QAbstractButton* no = orv::testing::buttonWithText(useIt, QStringLiteral("No"));
            QVERIFY(no);
            no->click();
        });
        QAbstractButton* ok = orv::testing::buttonWithText(selection, QStringLiteral("OK"));
        QVERIFY(ok);
        ok->click();
    });
    window_->newGame();
    // The checks sit in callbacks, so this flag proves that the second question came up and that
    // they were reached.
    QVERIFY(previewed);
    QCOMPARE(game().display.screenMode, ScreenMode::Title);  // "No" for a built-in map goes back to the title
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it.
QTEST_MAIN(StatisticsViewsTest)
#include "statistics_views_test.moc"
