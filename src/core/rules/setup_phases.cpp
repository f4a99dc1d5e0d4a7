// The phases before the first round, the round start, the turn start and the
// won game.

#include "computer/computer_turn.h"
#include "model/model_ops.h"
#include "rules/blockade.h"
#include "rules/end_of_game.h"
#include "rules/game_start.h"
#include "rules/game_step.h"
#include "rules/new_armies.h"
#include "rules/phase_entry.h"
#include "rules/random_events.h"
#include "rules/selection.h"
#include "rules/turn_phases.h"

namespace orv::phases {

namespace {

// Owner 0 marks an unclaimed territory. Numbering starts at 1, so entry 0 of the array is not
// looked at.
bool everyTerritoryOwned(const Game& g)
{
    for (int t = 1; t <= g.territoryCount; ++t)
        if (g.territories[t].owner == 0) return false;
    return true;
}

// A human (or anyone under "Manual") claims by clicking. Under "Manual" the
// same player goes on, choosing each territory's starting armies, until Exit.
Next claimByClick(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    const bool manual = g.settings.start.territorySelection == SelectionManual;
    // The request is taken before the mode is tested, so in the other modes an Exit is used up
    // here without effect.
    if (ui.takeExitRequest() && manual) {
        nextPlayer(g, ui, 0);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    Territory& t = g.territories[clicked];
    // Under "Manual" an owned territory may be clicked again: it goes to the current player and
    // its armies are asked for anew.
    if (!manual && t.owner != 0) return Next::Stop;
    t.owner = s.currentPlayer;
    if (!manual) {
        ui.refreshTerritoryColors(clicked);
        nextPlayer(g, ui, 0);
        return Next::Stop;
    }
    // The territory is emptied, marked and repainted before the box opens; the second repaint
    // follows once the mark is gone.
    t.armies = 0;
    s.markedTerritory = clicked;
    ui.refreshTerritoryColors(clicked);
    t.armies = askArmies(g, ui, g.settings.start.minStartingArmies, g.settings.start.maxStartingArmies);
    s.markedTerritory = 0;
    ui.refreshTerritoryColors(clicked);
    return Next::Stop;
}

}  // namespace

Next restart(Game& g, GameUi& ui)
{
    restoreStartPosition(g, ui);
    ui.refreshTerritoryColors(-1);
    g.state.roundNumber = 1;
    // Round 1 of the restarted game begins with its blockade draw, as a new one does.
    if (startFirstRound(g, ui)) enterPhase(g, GamePhase::RoundStart, Entry::Fresh);
    return Next::Stop;
}

Next setUp(Game& g, GameUi& ui)
{
    if (!dealTerritories(g, ui)) return Next::Stop;
    g.step.phaseEntered = 1;
    ui.refreshTerritoryColors(-1);
    const int32_t selection = g.settings.start.territorySelection;
    if (selection == SelectionEachPlayer || selection == SelectionManual) {
        enterPhase(g, GamePhase::Claiming);
        // A setting of 1 is parked as 2 while territories are claimed, and claiming turns 2 back
        // into 1 once the map is full. A setting of 0 passes through both places unchanged.
        if (g.settings.rules.hideNonAdjacent == 1) g.settings.rules.hideNonAdjacent = 2;
        return Next::Continue;
    }
    if (startFirstRound(g, ui)) {
        enterPhase(g, GamePhase::RoundStart);
    } else {
        g.step.pendingWarning = WarnNoFirstPlayer;
        ui.showWarning(WarnNoFirstPlayer);
    }
    return Next::Stop;
}

// Each step first asks whether the map is full, so play begins on the step after the last claim,
// when that territory's armies have been chosen too.
Next claiming(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (everyTerritoryOwned(g)) {
        if (!startFirstRound(g, ui)) {
            ui.showWarning(WarnNoFirstPlayer);
            endGame(g, ui);
            return Next::Stop;
        }
        enterPhase(g, GamePhase::RoundStart, Entry::Fresh);
        if (g.settings.rules.hideNonAdjacent == 2) {
            g.settings.rules.hideNonAdjacent = 1;
            ui.refreshTerritoryColors(-1);
        }
        // Under "Manual" one player can have been given the whole map, so a winner is looked for
        // before the save is offered.
        if (checkForWinner(g, ui)) {
            enterPhase(g, GamePhase::GameWon);
            return Next::Stop;
        }
        if (g.settings.start.territorySelection == SelectionManual) {
            g.flags.busy = 1;
            if (ui.askYesNo("Do you want to save this game before you start playing?", "Game Save"))
                ui.saveGameInteractively();
            g.flags.busy = 0;
        }
        return Next::Stop;
    }
    if (isCurrentHuman(g) || g.settings.start.territorySelection == SelectionManual)
        return claimByClick(g, ui, clicked);
    const int t = computerClaimTerritory(g, ui);
    // Without a valid territory the turn is not passed on, and the claim stays with the same
    // player.
    if (!isTerritory(g, t)) return Next::Stop;
    g.territories[t].owner = s.currentPlayer;
    ui.refreshTerritoryColors(t);
    nextPlayer(g, ui, 0);
    return Next::Stop;
}

// The draw runs only while phaseEntered is 1. Over successive calls without a click, the first
// sets the ticks to 2 and lowers them to 1, the second lowers them to 0, and the third enters
// TurnStart.
Next roundStart(Game& g, GameUi& ui, int clicked)
{
    StepState& step = g.step;
    if (step.phaseEntered == 1) {
        step.phaseEntered = 0;
        const BlockadeDraw blockade = drawBlockade(g, ui);
        // A click in this same call still moves on to TurnStart below, replacing the BlockadeRound
        // set here.
        if (blockade != BlockadeDraw::None) enterPhase(g, GamePhase::BlockadeRound);
        announceBlockade(ui, blockade);
        step.roundBannerTicks = 2;
    }
    // The round banner stays two further steps unless the user clicks.
    if (clicked == 0 && step.roundBannerTicks >= 1) {
        step.roundBannerTicks -= 1;
        return Next::Stop;
    }
    enterPhase(g, GamePhase::TurnStart, Entry::Fresh);
    return Next::Continue;
}

Next turnStart(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    g.step.phaseEntered = 1;
    if (checkForWinner(g, ui)) {
        enterPhase(g, GamePhase::GameWon);
        return Next::Stop;
    }
    rebellionCheck(g, ui);
    plagueCheck(g, ui);
    // Counted after the rebellion check, because a rebellion can change which territories the
    // current player holds.
    s.armiesToPlace = computeNewArmies(g, s.currentPlayer);
    g.flags.capturedThisTurn = 0;
    enterPhase(g, GamePhase::ArmiesComputed);
    // At slow speeds "New armies to place:" stays up for one tick.
    if (clicked == 0 && g.display.stepIntervalMs > 300) {
        ui.refreshStatus();
        return Next::Stop;
    }
    return Next::Continue;
}

Next gameWon(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    // A mark still set tells the first step of the won game from later ones. It is cleared below,
    // so the sound and the campaign advance are not repeated.
    if (s.markedTerritory != 0) {
        if (isCurrentHuman(g)) {
            if (s.campaignActive == 1) ui.advanceCampaign();
            ui.playSound(SoundEvent::HumanGameWon);
        } else {
            ui.playSound(SoundEvent::ComputerGameWon);
        }
    }
    g.step.pendingWarning = 0;
    ui.advanceGameOverMarquee();
    s.markedTerritory = 0;
    if (ui.takeExitRequest()) endGame(g, ui);
    return Next::Stop;
}

}  // namespace orv::phases
