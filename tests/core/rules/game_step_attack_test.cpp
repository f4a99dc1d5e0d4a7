/*
 * Drives the attack part of a turn through gameStep, one step and at most one click or Exit at a
 * time. A turn goes from SelectAttacker to SelectDefender, Attack and ContinueAttack, and a
 * capture leads back to SelectAttacker, to the placing of a bonus or to GameWon. Two fields carry
 * state between steps: pendingWarning holds the flow until a click or Exit, and phaseEntered makes
 * the first step of a phase drop a waiting Exit. The order of steps in a test therefore matters.
 * Battles are fixed by the fixture's scoring rule, which makes exact army counts possible.
 */
#include "game_step_fixture.h"

namespace orv {
namespace {

using testing::GameStepTest;

TEST_F(GameStepTest, NothingRunsWithoutAGameOrInHeldPhases)
{
    for (GamePhase p : {GamePhase::Held, GamePhase::Eliminating}) {
        g->state.gamePhase = p;
        step(1);
        EXPECT_TRUE(ui.calls.empty());
    }
    g->state.gamePhase = GamePhase::SelectAttacker;
    // The phase is now a playable one, so the noGame flag alone has to stop the step.
    g->flags.noGame = 1;
    step(1);
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(GameStepTest, ALoadedGameIsRepairedOnceAndTheStepsTrustIt)
{
    at(GamePhase::SelectDefender, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    // The repair must happen before the first step, because the steps rely on a valid player slot
    // and do not check it again.
    g->state.currentPlayer = 42;
    g->state.fromTerritory = 999;
    g->state.toTerritory = -3;
    g->playerRecords[2].kind = 7;
    repairLoadedGame(*g);
    EXPECT_EQ(g->state.currentPlayer, 1);  // the starting player
    EXPECT_EQ(g->state.fromTerritory, 0);
    EXPECT_EQ(g->state.toTerritory, 0);
    EXPECT_EQ(g->playerRecords[2].kind, Balanced);
    step(0);
    // The repair cleared the attacker to 0, and a defender cannot be chosen without one, so the
    // step falls back a phase.
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);  // no attacker to go on from

    // A phase value no row has does nothing but the status refresh.
    g->state.gamePhase = static_cast<GamePhase>(77);
    ui.clear();
    step(2);
    EXPECT_EQ(ui.names(), std::vector<std::string>{"refreshStatus"});
}

#ifndef NDEBUG
// Inside, the tables are trusted: a build with assertions stops at a count
// beyond them or a current player outside the slots.
using GameStepDeathTest = GameStepTest;

TEST_F(GameStepDeathTest, DamagedCountsOrPlayersStopAtAnAssertion)
{
    at(GamePhase::SelectAttacker, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->territoryCount = 500;
    EXPECT_DEATH(step(1), "territoryCount");
    // The count has to be valid again, or the second step would stop at the first assertion and
    // the expected text would not match.
    g->territoryCount = 6;
    g->state.currentPlayer = 42;
    EXPECT_DEATH(step(0), "isPlayerSlot");
}
#endif

// A clicked territory and the number of the warning it must raise.
struct AttackerWarningCase {
    int clicked, warning;
};
class AttackerWarnings : public GameStepTest, public ::testing::WithParamInterface<AttackerWarningCase> {};

TEST_P(AttackerWarnings, InvalidAttackerWarnsAndChangesNothing)
{
    // 2 is the enemy's, 3 has one army, 5 borders only its own 6.
    at(GamePhase::SelectAttacker, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {1, 4}, {1, 2}});
    // The fixture's chain joins 5 to the enemy's 4. Cutting that link leaves 5 with enough armies
    // but no enemy to attack, so only the third rule can fail.
    g->territories[5].neighbours = {6, 0};
    g->territories[6].neighbours = {5, 0};
    step(GetParam().clicked);
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    EXPECT_EQ(g->step.pendingWarning, GetParam().warning);
    // The UI is sent a 0 before the number, so the list has two entries.
    EXPECT_EQ(ui.warnings(), (std::vector<int>{0, GetParam().warning}));
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::Error});
}

INSTANTIATE_TEST_SUITE_P(Table, AttackerWarnings,
                         ::testing::Values(AttackerWarningCase{2, 1}, AttackerWarningCase{3, 2},
                                           AttackerWarningCase{5, 3}));

// The blockade flag is part of the case because it changes which rule a click breaks first.
struct DefenderWarningCase {
    int clicked, blockade, warning;
};
class DefenderWarnings : public GameStepTest, public ::testing::WithParamInterface<DefenderWarningCase> {};

TEST_P(DefenderWarnings, InvalidDefenderWarns)
{
    at(GamePhase::SelectDefender, {{1, 3}, {2, 2}, {1, 4}, {2, 1}, {2, 1}, {2, 1}});
    // The attacker 3 sits at the edge of its continent. It borders 4 across the line, so a click
    // on 4 is refused by the blockade alone, while 5 is both across the line and out of reach.
    g->state.fromTerritory = 3;
    g->state.blockadeActive = GetParam().blockade;
    step(GetParam().clicked);
    EXPECT_EQ(phase(), GamePhase::SelectDefender);
    EXPECT_EQ(g->step.pendingWarning, GetParam().warning);
    EXPECT_EQ(g->state.toTerritory, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DefenderWarnings,
                         ::testing::Values(DefenderWarningCase{1, 0, 4},    // own
                                           DefenderWarningCase{4, 1, 5},    // other continent under blockade
                                           DefenderWarningCase{5, 0, 6},    // not adjacent
                                           DefenderWarningCase{5, 1, 5}));  // the blockade is tested first

TEST_F(GameStepTest, WarningsSwitchedOffOnlyBeep)
{
    at(GamePhase::SelectAttacker, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    g->display.selectionWarningsOff = 1;
    step(2);
    // Nothing is left pending, so the next click does not have to dismiss anything.
    EXPECT_EQ(g->step.pendingWarning, 0);
    EXPECT_TRUE(ui.warnings().empty());
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::Error});
}

TEST_F(GameStepTest, AWarningStaysUntilAClickThatIsAlsoUsed)
{
    at(GamePhase::SelectAttacker, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    step(3);  // "Attacker must have" / "at least 2 armies"
    ASSERT_EQ(g->step.pendingWarning, WarnAttackerTooWeak);
    ui.clear();
    step(0);
    // While a warning is pending, a step without input asks for an Exit and does nothing else; the
    // warning is not drawn again.
    EXPECT_EQ(ui.names(), std::vector<std::string>{"takeExitRequest"});
    EXPECT_EQ(g->step.pendingWarning, WarnAttackerTooWeak);
    // Territory 1 has 3 armies and borders the enemy's 2, so the click that clears the warning
    // also selects it.
    step(1);
    EXPECT_EQ(g->step.pendingWarning, 0);
    EXPECT_EQ(g->state.fromTerritory, 1);
    EXPECT_EQ(phase(), GamePhase::SelectDefender);
}

TEST_F(GameStepTest, AnExitThatDismissesAWarningIsUsedUp)
{
    at(GamePhase::SelectAttacker, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    step(2);
    // Unlike a click, which is both dismissal and input, this Exit does one job. The second one is
    // needed to leave the attacks.
    exitAndStep();
    EXPECT_EQ(g->step.pendingWarning, 0);
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);  // the Exit did not end the attacks
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectDonor);
}

TEST_F(GameStepTest, ExitWaitingWhenAttackerPromptAppearsIsDiscarded)
{
    at(GamePhase::SelectAttacker, {{1, 3}, {2, 2}, {1, 1}, {2, 1}, {2, 1}, {2, 1}});
    // Marks the phase as just entered, as a change of phase would. The first step then clears the
    // mark and swallows the Exit.
    g->step.phaseEntered = 1;
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    EXPECT_EQ(g->step.phaseEntered, 0);
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectDonor);
    EXPECT_EQ(g->state.freeMovesLeft, 1);  // "One per turn"
}

TEST_F(GameStepTest, AttackGoesOnByClickingTheDefenderAgain)
{
    at(GamePhase::SelectAttacker, {{1, 1}, {1, 6}, {2, 4}, {2, 9}, {2, 1}, {2, 1}});
    step(2);
    EXPECT_EQ(phase(), GamePhase::SelectDefender);
    step(3);
    EXPECT_EQ(phase(), GamePhase::Attack);
    EXPECT_EQ(g->state.toTerritory, 3);
    step();
    // Here the fixed scoring costs both sides one army in each battle: 6 against 4 becomes 5
    // against 3, then 4 against 2.
    EXPECT_EQ(armies(2), 5);
    EXPECT_EQ(armies(3), 3);
    EXPECT_EQ(phase(), GamePhase::ContinueAttack);
    step();  // no click: waits
    EXPECT_EQ(phase(), GamePhase::ContinueAttack);
    step(3);
    EXPECT_EQ(phase(), GamePhase::Attack);
    step();
    EXPECT_EQ(armies(2), 4);
    EXPECT_EQ(armies(3), 2);
    EXPECT_EQ(phase(), GamePhase::ContinueAttack);

    step(2);  // the attacker again: choose another defender
    EXPECT_EQ(phase(), GamePhase::SelectDefender);
    EXPECT_EQ(g->state.toTerritory, 0);
    EXPECT_EQ(g->state.fromTerritory, 2);
}

TEST_F(GameStepTest, ContinueAttackClicksElsewhere)
{
    struct Case {
        int clicked;
        GamePhase phase;
        int from, to;
    };
    // 2 attacks 3; 1 is own with 4 armies and an enemy neighbour (via 1-3).
    for (Case c : {Case{4, GamePhase::SelectAttacker, 2, 3},  // enemy: marks stay until the next step
                   Case{1, GamePhase::SelectDefender, 1, 0},  // own attacker: selected
                   Case{0, GamePhase::ContinueAttack, 2, 3}}) {
        // Builds a new game for each case, so that marks left by one click do not reach the next.
        SetUp();
        at(GamePhase::ContinueAttack, {{1, 4}, {1, 5}, {2, 2}, {2, 1}, {2, 1}, {2, 1}});
        g->state.fromTerritory = 2;
        g->state.toTerritory = 3;
        step(c.clicked);
        EXPECT_EQ(phase(), c.phase) << c.clicked;
        EXPECT_EQ(g->state.fromTerritory, c.from) << c.clicked;
        EXPECT_EQ(g->state.toTerritory, c.to) << c.clicked;
    }
    // Own territory that cannot attack: back to choosing, both cleared.
    at(GamePhase::ContinueAttack, {{1, 1}, {1, 5}, {2, 2}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    step(1);
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    EXPECT_EQ(g->state.fromTerritory, 0);
    // Exit leaves the attack.
    at(GamePhase::ContinueAttack, {{1, 1}, {1, 5}, {2, 2}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    EXPECT_EQ(g->state.toTerritory, 0);
}

TEST_F(GameStepTest, ExitWhileChoosingTheDefenderGoesBack)
{
    at(GamePhase::SelectDefender, {{1, 1}, {1, 5}, {2, 2}, {2, 1}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 2;
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    EXPECT_EQ(g->state.fromTerritory, 0);
    // Phase 35 left phaseEntered set, so the next Exit is discarded.
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    exitAndStep();
    EXPECT_EQ(phase(), GamePhase::SelectDonor);
}

TEST_F(GameStepTest, CaptureMovesInAndReturnsToChoosingAnAttacker)
{
    at(GamePhase::Attack, {{1, 1}, {1, 6}, {2, 1}, {2, 9}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    // The battle costs the attacker one of 6 armies and the defender its last. Of the 5 left, the
    // scripted answer moves 2 in and 3 stay.
    ui.armyCounts = {2};
    step();
    EXPECT_EQ(owner(3), 1);
    EXPECT_EQ(armies(2), 3);
    EXPECT_EQ(armies(3), 2);
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    EXPECT_EQ(g->state.fromTerritory, 0);
}

TEST_F(GameStepTest, EliminationBonusIsPlacedThenAttacksResume)
{
    testing::setPlayers(*g, {Human, Human, Human});
    // Territory 3 is player 3's last, so its capture eliminates that player in the middle of the
    // turn.
    at(GamePhase::Attack, {{1, 1}, {1, 6}, {3, 1}, {2, 9}, {2, 1}, {2, 1}});
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    g->settings.rules.bonusArmiesMode = BonusEscalating5;
    g->state.bonusMultiplier = 1;
    step();
    EXPECT_EQ(g->playerRecords[3].status, StatusDead);
    EXPECT_EQ(phase(), GamePhase::PlaceSelect);
    // The multiplier 1 under the escalating-by-5 mode gives 5 armies. One click below places all
    // of them, taking territory 1 from 1 to 6.
    EXPECT_EQ(g->state.armiesToPlace, 5);
    step(1);
    EXPECT_EQ(armies(1), 6);
    EXPECT_EQ(phase(), GamePhase::SelectAttacker);
    // Attacker selection counts as newly entered, so an Exit waiting from the placement would be
    // dropped.
    EXPECT_EQ(g->step.phaseEntered, 1);
}

TEST_F(GameStepTest, WinningCaptureShowsTheWinUntilExit)
{
    at(GamePhase::Attack, {{1, 1}, {1, 6}, {2, 1}, {1, 1}, {1, 1}, {1, 1}});
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    g->state.campaignActive = 1;
    step();
    EXPECT_EQ(phase(), GamePhase::GameWon);
    EXPECT_EQ(armies(3), 1);
    // A capture that wins the game skips the question and moves a single army in.
    EXPECT_EQ(ui.count("askArmyCount"), 0);
    ui.clear();
    step();
    EXPECT_EQ(ui.count("advanceCampaign"), 1);
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::HumanGameWon});
    EXPECT_EQ(ui.count("advanceGameOverMarquee"), 1);
    // The first step of GameWon clears the mark, and the steps after it play no fanfare and leave
    // the campaign where it is.
    EXPECT_EQ(g->state.markedTerritory, 0);
    ui.clear();
    // A click does not close the winning screen; that takes an Exit.
    step(4);
    EXPECT_TRUE(ui.sounds().empty());
    EXPECT_EQ(ui.count("endGame"), 0);
    exitAndStep();
    EXPECT_EQ(ui.count("endGame"), 1);
    EXPECT_EQ(g->flags.noGame, 1);
    EXPECT_EQ(phase(), GamePhase::Held);
}

TEST_F(GameStepTest, ComputerWinnerSoundsItsOwnFanfare)
{
    g->playerRecords[1].kind = Aggressive;
    at(GamePhase::GameWon, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    // A won check leaves a 1 here too, so the step takes the path with the fanfare. The campaign
    // is active, yet a computer's win must not advance it.
    g->state.markedTerritory = 1;
    g->state.campaignActive = 1;
    step();
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::ComputerGameWon});
    EXPECT_EQ(ui.count("advanceCampaign"), 0);
}

}  // namespace
}  // namespace orv
