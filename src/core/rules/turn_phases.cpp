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

void enter(Game& g, GamePhase phase)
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
    enter(g, GamePhase::PlaceSelect);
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
        enter(g, GamePhase::Attack);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    enter(g, GamePhase::PlaceAmount);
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
            enter(g, GamePhase::Attack);
        else
            s.gamePhase = GamePhase::ArmiesComputed;
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (!ownTerritory(g, clicked)) {
        s.gamePhase = GamePhase::PlaceSelect;
        raiseWarning(g, ui, WarnNotOwned);
        return Next::Stop;
    }
    s.markedTerritory = clicked;
    ui.refreshTerritoryColors(clicked);
    placeArmiesOn(g, ui);
    clearMarkedTerritory(g, ui);
    if (s.armiesToPlace >= 1) {
        s.gamePhase = GamePhase::PlaceSelect;
    } else {
        s.fromTerritory = 0;
        s.toTerritory = 0;
        enter(g, GamePhase::SelectAttacker);
    }
    return Next::Stop;
}

Next selectAttacker(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        enter(g, GamePhase::Attack);
        return Next::Stop;
    }
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    // An Exit already waiting when the prompt first appears is discarded.
    if (ui.takeExitRequest() && g.step.phaseEntered == 0) {
        grantFreeMoves(g);
        enter(g, GamePhase::SelectDonor);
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
        enter(g, GamePhase::SelectDefender);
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
        enter(g, GamePhase::Attack);
        return Next::Stop;
    }
    if (ui.takeExitRequest() || !isTerritory(g, s.fromTerritory)) {
        s.gamePhase = GamePhase::SelectAttacker;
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
        s.gamePhase = GamePhase::Attack;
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
    // Won, or an elimination bonus to place.
    if (s.gamePhase == GamePhase::GameWon || s.gamePhase == GamePhase::ArmiesComputed ||
        s.gamePhase == GamePhase::PlaceSelect)
        return Next::Stop;
    if (!human) {
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        if (g.step.computerAttacked == 1) return Next::Stop;
        grantFreeMoves(g);
        s.gamePhase = GamePhase::FreeMove;
        return Next::Stop;
    }
    if (s.gamePhase == GamePhase::SelectAttacker) return Next::Stop;
    if (isTerritory(g, s.fromTerritory) && isTerritory(g, s.toTerritory) &&
        g.territories[s.fromTerritory].armies > 1 && g.territories[s.toTerritory].armies >= 1) {
        s.gamePhase = GamePhase::ContinueAttack;
    } else {
        s.gamePhase = GamePhase::SelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
    }
    return Next::Stop;
}

Next continueAttack(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        s.gamePhase = GamePhase::Attack;
        return Next::Stop;
    }
    if (ui.takeExitRequest()) {
        s.gamePhase = GamePhase::SelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (clicked == s.toTerritory) {
        s.gamePhase = GamePhase::Attack;
    } else if (clicked == s.fromTerritory) {
        clearToTerritory(g, ui);
        s.gamePhase = GamePhase::SelectDefender;
    } else if (!ownTerritory(g, clicked)) {
        s.gamePhase = GamePhase::SelectAttacker;  // the old marks go with the next step
    } else {
        s.gamePhase = GamePhase::SelectAttacker;
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        if (canAttackFrom(g, clicked)) {
            s.fromTerritory = clicked;
            s.gamePhase = GamePhase::SelectDefender;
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
        if (s.gamePhase == GamePhase::GameWon) return Next::Stop;
        g.step.phaseEntered = 1;
        nextPlayer(g, ui, 1);
        ui.refreshStatus();
        return Next::Stop;
    }
    if (s.freeMovesLeft < 1) {
        s.gamePhase = GamePhase::EndTurn;
        return Next::Stop;
    }
    if (!human) {
        s.gamePhase = GamePhase::FreeMove;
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
        enter(g, GamePhase::SelectReceiver);
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

Next selectReceiver(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        s.gamePhase = GamePhase::FreeMove;
        return Next::Stop;
    }
    if (ui.takeExitRequest() || !isTerritory(g, s.fromTerritory)) {
        clearFromTerritory(g, ui);
        s.gamePhase = GamePhase::SelectDonor;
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
        enter(g, GamePhase::FreeMove);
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
        s.gamePhase = GamePhase::EndTurn;
    }
    s.freeMovesLeft -= 1;
    clearMarkedTerritory(g, ui);
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    if (s.freeMovesLeft < 1)
        s.gamePhase = GamePhase::EndTurn;
    else if (human)
        s.gamePhase = GamePhase::SelectDonor;
    return Next::Stop;
}

Next endTurn(Game& g, GameUi& ui)
{
    checkForWinner(g, ui);
    if (g.state.gamePhase == GamePhase::GameWon) return Next::Stop;
    g.step.phaseEntered = 1;
    nextPlayer(g, ui, 1);
    return Next::Stop;
}

}  // namespace orv::phases
