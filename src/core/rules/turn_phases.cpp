// The phases of a turn: placement, attacks, free moves and the end of turn.

#include "rules/turn_phases.h"

#include "computer/computer_turn.h"
#include "model/model_ops.h"
#include "rules/battle.h"
#include "rules/blockade.h"
#include "rules/end_of_game.h"
#include "rules/free_moves.h"
#include "rules/game_step.h"
#include "rules/new_armies.h"
#include "rules/selection.h"

namespace orv::phases {

namespace {

void enter(Game& g, int phase)
{
    g.state.gamePhase = phase;
    g.step.phaseEntered = 1;
}

bool ownTerritory(const Game& g, int t)
{
    return ownedBy(g, t, g.state.currentPlayer);
}

// A territory that can attack: own, two armies or more, an enemy neighbour.
bool canAttackFrom(const Game& g, int t)
{
    return ownTerritory(g, t) && g.territories[t].armies >= 2 && enemyNeighbourCount(g, t) > 0;
}

}  // namespace

Next armiesComputed(Game& g, GameUi& ui, int clicked)
{
    if (!isCurrentHuman(g)) computerPlaceArmies(g, ui);
    g.step.placementCursor = 1;
    enter(g, PhasePlaceSelect);
    if (g.display.stepIntervalMs > 300) ui.pause(500);
    return clicked == 0 ? Next::Stop : Next::Continue;
}

Next placeSelect(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        // A computer's placements are shown one per step, in territory order.
        s.fromTerritory = 0;
        s.toTerritory = 0;
        int& cursor = g.step.placementCursor;
        if (cursor < 1) cursor = 1;
        while (cursor <= g.territoryCount && g.territories[cursor].placedThisTurn == 0) ++cursor;
        if (cursor <= g.territoryCount) {
            clearMarkedTerritory(g, ui);
            s.markedTerritory = cursor;
            ui.flashTerritoryAndPause(cursor);
            ++cursor;
            return Next::Stop;
        }
        clearMarkedTerritory(g, ui);
        enter(g, PhaseAttack);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    enter(g, PhasePlaceAmount);
    ui.refreshStatus();
    s.markedTerritory = 0;
    return Next::Continue;
}

Next placeAmount(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    ui.takeExitRequest();  // Exit does nothing while armies are placed
    if (!isCurrentHuman(g)) {
        if (s.armiesToPlace < 1)
            enter(g, PhaseAttack);
        else
            s.gamePhase = PhaseArmiesComputed;
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (!ownTerritory(g, clicked)) {
        s.gamePhase = PhasePlaceSelect;
        raiseWarning(g, ui, WarnNotOwned);
        return Next::Stop;
    }
    s.markedTerritory = clicked;
    ui.refreshTerritoryColors(clicked);
    placeArmiesOn(g, ui);
    clearMarkedTerritory(g, ui);
    if (s.armiesToPlace >= 1) {
        s.gamePhase = PhasePlaceSelect;
    } else {
        s.fromTerritory = 0;
        s.toTerritory = 0;
        enter(g, PhaseSelectAttacker);
    }
    return Next::Stop;
}

Next selectAttacker(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        enter(g, PhaseAttack);
        return Next::Stop;
    }
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    // An Exit already waiting when the prompt first appears is discarded.
    if (ui.takeExitRequest() && g.step.phaseEntered == 0) {
        grantFreeMoves(g);
        enter(g, PhaseSelectDonor);
        ui.refreshStatus();
        return Next::Stop;
    }
    g.step.phaseEntered = 0;
    if (clicked == 0) return Next::Stop;
    if (!ownTerritory(g, clicked)) {
        raiseWarning(g, ui, WarnNotOwned);
    } else if (g.territories[clicked].armies < 2) {
        raiseWarning(g, ui, WarnAttackerTooWeak);
    } else if (enemyNeighbourCount(g, clicked) == 0) {
        raiseWarning(g, ui, WarnNoEnemyNeighbour);
    } else {
        s.fromTerritory = clicked;
        s.toTerritory = 0;
        enter(g, PhaseSelectDefender);
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

Next selectDefender(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    g.step.phaseEntered = 1;
    // Only a saved game brings a computer or a lost attacker here.
    if (!isCurrentHuman(g)) {
        enter(g, PhaseAttack);
        return Next::Stop;
    }
    if (ui.takeExitRequest() || !isTerritory(g, s.fromTerritory)) {
        s.gamePhase = PhaseSelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (ownTerritory(g, clicked)) {
        raiseWarning(g, ui, WarnDefenderOwn);
    } else if (blockedByBlockade(g, s.fromTerritory, clicked)) {
        raiseWarning(g, ui, WarnNotSameContinent);
    } else if (!isAdjacent(g, s.fromTerritory, clicked)) {
        raiseWarning(g, ui, WarnNotAdjacent);
    } else {
        s.toTerritory = clicked;
        s.gamePhase = PhaseAttack;
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

Next attack(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    g.step.phaseEntered = 1;
    const bool human = isCurrentHuman(g);
    if (human)
        humanAttack(g, ui);
    else
        g.step.computerAttacked = computerAttackStep(g, ui);
    checkForWinner(g, ui);
    if (s.gamePhase == PhaseGameWon || s.gamePhase < 21) return Next::Stop;  // won, or a bonus to place
    if (!human) {
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        if (g.step.computerAttacked == 1) return Next::Stop;
        grantFreeMoves(g);
        s.gamePhase = PhaseFreeMove;
        return Next::Stop;
    }
    if (s.gamePhase == PhaseSelectAttacker) return Next::Stop;
    if (isTerritory(g, s.fromTerritory) && isTerritory(g, s.toTerritory) &&
        g.territories[s.fromTerritory].armies > 1 && g.territories[s.toTerritory].armies >= 1) {
        s.gamePhase = PhaseContinueAttack;
    } else {
        s.gamePhase = PhaseSelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
    }
    return Next::Stop;
}

Next continueAttack(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        s.gamePhase = PhaseAttack;
        return Next::Stop;
    }
    if (ui.takeExitRequest()) {
        s.gamePhase = PhaseSelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (clicked == s.toTerritory) {
        s.gamePhase = PhaseAttack;
    } else if (clicked == s.fromTerritory) {
        clearToTerritory(g, ui);
        s.gamePhase = PhaseSelectDefender;
    } else if (!ownTerritory(g, clicked)) {
        s.gamePhase = PhaseSelectAttacker;  // the old marks go with the next step
    } else {
        s.gamePhase = PhaseSelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        if (canAttackFrom(g, clicked)) {
            s.fromTerritory = clicked;
            s.gamePhase = PhaseSelectDefender;
            ui.refreshTerritoryColors(clicked);
        }
    }
    return Next::Stop;
}

Next selectDonor(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    g.step.phaseEntered = 0;
    const bool human = isCurrentHuman(g);
    if (human && ui.takeExitRequest()) {
        checkForWinner(g, ui);
        if (s.gamePhase == PhaseGameWon) return Next::Stop;
        g.step.phaseEntered = 1;
        nextPlayer(g, ui, 1);
        ui.refreshStatus();
        return Next::Stop;
    }
    if (s.freeMovesLeft < 1) {
        s.gamePhase = PhaseEndTurn;
        return Next::Stop;
    }
    if (!human) {
        s.gamePhase = PhaseFreeMove;
        return Next::Stop;
    }
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    if (clicked == 0) return Next::Stop;
    // These two warnings show even with selection warnings off.
    if (!ownTerritory(g, clicked)) {
        raiseWarning(g, ui, WarnNotOwned, true);
    } else if (g.territories[clicked].armies < 2) {
        raiseWarning(g, ui, WarnDonorTooWeak, true);
    } else {
        s.fromTerritory = clicked;
        s.toTerritory = 0;
        enter(g, PhaseSelectReceiver);
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

Next selectReceiver(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        s.gamePhase = PhaseFreeMove;
        return Next::Stop;
    }
    if (ui.takeExitRequest() || !isTerritory(g, s.fromTerritory)) {
        clearFromTerritory(g, ui);
        s.gamePhase = PhaseSelectDonor;
        return Next::Stop;
    }
    if (clicked == 0 || clicked == s.fromTerritory) return Next::Stop;
    const bool anywhere = freeMovesAnywhere(g);
    if (!ownTerritory(g, clicked)) {
        raiseWarning(g, ui, WarnNotOwned);
    } else if (!anywhere && !isAdjacent(g, s.fromTerritory, clicked)) {
        raiseWarning(g, ui, WarnNotAdjacent);
    } else if (!anywhere && blockedByBlockade(g, s.fromTerritory, clicked)) {
        raiseWarning(g, ui, WarnNotSameContinent);
    } else {
        s.toTerritory = clicked;
        ui.refreshTerritoryColors(clicked);
        enter(g, PhaseFreeMove);
    }
    return Next::Stop;
}

Next freeMove(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    const bool human = isCurrentHuman(g);
    if (human) {
        humanFreeMove(g, ui);
    } else if (s.freeMovesLeft < 1 || computerFreeMove(g, ui) == 0) {
        // Without an allowance the computer is not asked at all.
        s.gamePhase = PhaseEndTurn;
    }
    s.freeMovesLeft -= 1;
    clearMarkedTerritory(g, ui);
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    if (s.freeMovesLeft < 1)
        s.gamePhase = PhaseEndTurn;
    else if (human)
        s.gamePhase = PhaseSelectDonor;
    return Next::Stop;
}

Next endTurn(Game& g, GameUi& ui)
{
    checkForWinner(g, ui);
    if (g.state.gamePhase == PhaseGameWon) return Next::Stop;
    g.step.phaseEntered = 1;
    nextPlayer(g, ui, 1);
    return Next::Stop;
}

}  // namespace orv::phases
