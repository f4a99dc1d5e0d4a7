/*
 * Drives the status panel and the army count box directly, on a small grid map and a plain window,
 * without the main window or its menus. The panel tests change the game state by hand, ask for a
 * refresh and read the two text lines back; others click the panel's buttons and look at the
 * shared shell state. The box is run modally, with a zero timer set beforehand to act on it from
 * inside its event loop, or is used without being shown. Each test starts with a new game, shell
 * state and window.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "settings/player_button.h"
#include "shell/army_count_box.h"
#include "shell/status_panel.h"
#include "support/test_map.h"

using namespace orv;

class StatusPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void promptsFollowPhaseAndPlayer();
    void identicalWarningsShowAgainAfterCodeZero();
    void nothingShowsBeforeTheFirstRound();
    void panelKeepsItsCornerAndCyclesThroughAll();
    void exitButtonRequestsExit();
    void armyBoxConfirmsWithinItsRange();
    void armyBoxButtonsAndScrollBarClamp();
    void armyBoxOpensInThePanelCornerAndCannotBeCancelled();

private:
    Game* game_ = nullptr;
    ShellState shell_;
    QWidget* window_ = nullptr;
    // Owned by window_ as its child widget, so deleting the window deletes the panel too.
    StatusPanel* panel_ = nullptr;
};

void StatusPanelTest::init()
{
    game_ = new Game;
    MapImage image;
    testing::buildGridMap(*game_, image);
    // The panel and the boxes work on this one object, so it is put back to its defaults before a
    // new panel is built on it.
    shell_ = ShellState{};
    window_ = new QWidget;
    window_->resize(800, 600);
    panel_ = new StatusPanel(*game_, shell_, window_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void StatusPanelTest::cleanup()
{
    // The window goes first, because its panel was built on the game and must not outlive it.
    delete window_;
    delete game_;
}

void StatusPanelTest::promptsFollowPhaseAndPlayer()
{
    struct Case {
        GamePhase phase;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{GamePhase::SelectAttacker, "Select your attacking", "territory"},
                          {GamePhase::RoundStart, "Round: 1", " "},
                          {GamePhase::ArmiesComputed, "New armies to place:", "  5"},
                          {GamePhase::Held, "Game is paused", "Press 'Exit' to continue"},
                          {GamePhase::GameWon, "Congratulations", "Player 1"}};
    game_->state.armiesToPlace = 5;
    // The panel is refreshed after each change of phase, so each case also proves that the text of
    // the one before is replaced.
    for (const Case& c : cases) {
        game_->state.gamePhase = c.phase;
        panel_->refreshStatus();
        QCOMPARE(panel_->firstLine(), QString::fromLatin1(c.first));
        QCOMPARE(panel_->secondLine(), QString::fromLatin1(c.second));
    }
    game_->state.gamePhase = GamePhase::ArmiesComputed;
    panel_->refreshStatus();
    // The count changes while phase and player stay the same. The panel redraws only when one of
    // those differs, so the 3 shows up only after player 2 takes over.
    game_->state.armiesToPlace = 3;
    panel_->refreshStatus();
    QCOMPARE(panel_->secondLine(), QStringLiteral("  5"));  // same phase and player: untouched
    game_->state.currentPlayer = 2;
    panel_->refreshStatus();
    QCOMPARE(panel_->secondLine(), QStringLiteral("  3"));

    // With team play the winner is named by team, not by player. The phase changes as well, which
    // is what makes this refresh redraw the text.
    game_->settings.rules.teamPlay = 1;
    game_->playerRecords[2].team = 7;
    game_->state.gamePhase = GamePhase::GameWon;
    panel_->refreshStatus();
    QCOMPARE(panel_->secondLine(), QStringLiteral("Team 7"));
}

void StatusPanelTest::identicalWarningsShowAgainAfterCodeZero()
{
    game_->state.gamePhase = GamePhase::SelectAttacker;
    panel_->refreshStatus();
    // Code 0 makes the panel forget the last warning. Without it a repeated code is ignored, even
    // when the prompt has since replaced its text.
    panel_->showWarning(0);
    panel_->showWarning(2);
    QCOMPARE(panel_->firstLine(), QStringLiteral("Attacker must have"));
    QCOMPARE(panel_->secondLine(), QStringLiteral("at least 2 armies"));
    panel_->refreshStatus();  // the next click: the prompt again, though the phase is the same
    QCOMPARE(panel_->firstLine(), QStringLiteral("Select your attacking"));
    panel_->showWarning(2);
    QCOMPARE(panel_->firstLine(), QStringLiteral("Select your attacking"));  // the same code is ignored
    panel_->showWarning(0);
    QCOMPARE(panel_->firstLine(), QStringLiteral("Press Exit to"));
    panel_->showWarning(2);
    QCOMPARE(panel_->firstLine(), QStringLiteral("Attacker must have"));
    // A different code needs no 0 in between.
    panel_->showWarning(6);
    QCOMPARE(panel_->secondLine(), QStringLiteral("are not adjacent"));
}

void StatusPanelTest::nothingShowsBeforeTheFirstRound()
{
    // In round 0 both the prompt and the warning are held back. The text is trimmed because a
    // blank line may consist of spaces.
    game_->state.roundNumber = 0;
    game_->state.gamePhase = GamePhase::SelectAttacker;
    panel_->refreshStatus();
    panel_->showWarning(1);
    QVERIFY(panel_->firstLine().trimmed().isEmpty());
}

void StatusPanelTest::panelKeepsItsCornerAndCyclesThroughAll()
{
    // QRect counts its last pixel as inside, so in a window of 800 by 600 the bottom right corner
    // is (799, 599).
    QCOMPARE(panel_->geometry().bottomRight(), QPoint(799, 599));
    window_->resize(900, 700);
    QApplication::processEvents();
    QCOMPARE(panel_->geometry().bottomRight(), QPoint(899, 699));
    auto* button = panel_->findChild<PlayerButton*>();
    // Listed in the order of corners 1 to 4. The panel starts in the last one, so the first click
    // wraps round to the top left and the fourth brings it back.
    const QPoint corners[] = {{0, 0},
                              {900 - panel_->width(), 0},
                              {0, 700 - panel_->height()},
                              {900 - panel_->width(), 700 - panel_->height()}};
    for (const QPoint& expected : corners) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(panel_->pos(), expected);
    }
    QCOMPARE(shell_.panelCorner, 4);
}

void StatusPanelTest::exitButtonRequestsExit()
{
    auto* exit = panel_->findChild<QPushButton*>(QStringLiteral("exitButton"));
    QCOMPARE(exit->text(), QStringLiteral("Exit"));
    QTest::mouseClick(exit, Qt::LeftButton);
    QCOMPARE(shell_.exitRequested, 1);
    // Placing the panel clears an exit request that is still pending.
    panel_->place();
    QCOMPARE(shell_.exitRequested, 0);
}

namespace {

// Acts on the box once it is up, then confirms it; rejects anything left open.
void whenBoxOpens(const std::function<void(ArmyCountBox&)>& act)
{
    // The zero timer fires once the event loop runs, which is inside the box's own modal loop. It
    // has to be set before the box is opened, as that call blocks. `act` is copied, since this
    // function has returned by then, but anything it captures by reference must last until the box
    // closes.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<ArmyCountBox*>(QApplication::activeModalWidget());
        if (!box) return;
        act(*box);
        if (box->isVisible()) box->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
}

void typeInto(ArmyCountBox& box, const QString& text)
{
    // setText() is not held back by a validator, so values outside the range, such as 99, reach
    // the box and its own limits are tested.
    box.findChild<QLineEdit*>(QStringLiteral("numberEdit"))->setText(text);
}

}  // namespace

void StatusPanelTest::armyBoxConfirmsWithinItsRange()
{
    struct Case {
        int minimum, maximum;
        QString typed;  // null: confirm what the box proposes
        int expected;
    };
    // Left alone, the box proposes the maximum. 99 comes back as 4, and an empty field counts as
    // the minimum, 1. This is why null and empty texts are kept apart in `typed`.
    const Case cases[] = {{0, 0, QString(), 0},
                          {1, 4, QString(), 4},
                          {1, 4, QStringLiteral("99"), 4},
                          {1, 4, QStringLiteral(""), 1},
                          {2, 9, QStringLiteral("3"), 3}};
    game_->state.armiesToPlace = 17;
    for (int layout = 0; layout <= 2; ++layout)
        for (const Case& c : cases) {
            whenBoxOpens([&](ArmyCountBox& box) {
                QCOMPARE(box.findChild<QLabel*>(QStringLiteral("promptLabel"))->text(),
                         QStringLiteral("Number of armies: %1").arg(c.maximum));
                if (!c.typed.isNull()) typeInto(box, c.typed);
            });
            QCOMPARE(runArmyCountBox(*game_, shell_, window_, layout, ArmyCountBox::Mode::Placement,
                                     c.minimum, c.maximum),
                     c.expected);
            QCOMPARE(game_->state.armiesToPlace, 17);  // storing the count is the rules' business
        }
    // In test mode the box has its own prompt and opens at 0 instead of the maximum. 50 is still
    // cut to the upper limit of 35.
    whenBoxOpens([](ArmyCountBox& box) {
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("promptLabel"))->text(),
                 QStringLiteral("Range for test: 0-35"));
        QCOMPARE(box.value(), 0);
        typeInto(box, QStringLiteral("50"));
    });
    QCOMPARE(runArmyCountBox(*game_, shell_, window_, 0, ArmyCountBox::Mode::Test, 0, 35), 35);
    QCOMPARE(game_->state.armiesToPlace, 17);  // the test box changes nothing
}

void StatusPanelTest::armyBoxButtonsAndScrollBarClamp()
{
    // The box is never shown here; its buttons work without that. It starts at 10, so 5, 1 and 1
    // less give 3, another 5 less stops at 1, and 5, 5 and 1 more stop at 10.
    ArmyCountBox buttons(*game_, shell_, window_, 2, ArmyCountBox::Mode::Placement, 1, 10);
    auto click = [&](ArmyCountBox& box, const char* name) {
        box.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    };
    auto field = [](ArmyCountBox& box) {
        return box.findChild<QLineEdit*>(QStringLiteral("numberEdit"))->text();
    };
    click(buttons, "minus5Button");
    click(buttons, "minus1Button");
    click(buttons, "minus1Button");
    QCOMPARE(buttons.value(), 3);
    click(buttons, "minus5Button");
    QCOMPARE(buttons.value(), 1);
    QCOMPARE(field(buttons), QStringLiteral("1"));
    click(buttons, "plus5Button");
    click(buttons, "plus5Button");
    click(buttons, "plus1Button");
    QCOMPARE(buttons.value(), 10);

    // Layout 1 has a scroll bar and buttons for the two limits. The bar pages by 5, from 1 to 6,
    // and steps by 1, down to 5; value and text field follow it.
    ArmyCountBox minmax(*game_, shell_, window_, 1, ArmyCountBox::Mode::Placement, 1, 10);
    auto* bar = minmax.findChild<QScrollBar*>();
    click(minmax, "minButton");
    QCOMPARE(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(minmax.value(), 6);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(field(minmax), QStringLiteral("5"));
    click(minmax, "maxButton");
    QCOMPARE(minmax.value(), 10);
}

void StatusPanelTest::armyBoxOpensInThePanelCornerAndCannotBeCancelled()
{
    shell_.panelCorner = 1;
    QRect where;
    bool stillOpenAfterEscape = false;
    whenBoxOpens([&](ArmyCountBox& box) {
        where = box.frameGeometry();
        // Both ways of cancelling are tried, the key and a direct reject(). The result is stored
        // and checked after the box has closed.
        QTest::keyClick(&box, Qt::Key_Escape);
        box.reject();
        stillOpenAfterEscape = box.isVisible();
        // From corner 1 the button leads to corner 2, the top right, so the right edges of box and
        // window must line up.
        box.findChild<PlayerButton*>()->click();  // moves to the next corner
        QCOMPARE(shell_.panelCorner, 2);
        QCOMPARE(box.frameGeometry().right(), window_->frameGeometry().right());
    });
    QCOMPARE(runArmyCountBox(*game_, shell_, window_, 0, ArmyCountBox::Mode::Placement, 0, 5), 5);
    QVERIFY(stillOpenAfterEscape);
    // The window's frame may begin beyond the edge of the screen. The box is then kept at 0, so
    // the expected position is limited in the same way.
    QCOMPARE(where.topLeft(), QPoint(std::max(0, window_->frameGeometry().left()),
                                     std::max(0, window_->frameGeometry().top())));
}

QTEST_MAIN(StatusPanelTest)
#include "status_panel_test.moc"
