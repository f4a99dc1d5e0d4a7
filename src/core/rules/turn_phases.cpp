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
#include "rules/phase_entry.h"
#include "rules/selection.h"

namespace orv::phases {

namespace {

bool ownTerritory(const Game& g, int t)
{
    return ownedBy(g, t, g.state.currentPlayer);
}

// A territory that can attack: own, two armies or more, an enemy neighbour.
bool canAttackFrom(const Game& g, int t)
{
    return ownTerritory(g, t) && g.territories[t].armies >= 2 && enemyNeighbourCount(g, t) > 0;
}

// What the state machine makes of a human's attack: the next phase.
Next afterHumanAttack(Game& g, GameUi& ui, HumanAttack outcome)
{
    GameStateBlock& s = g.state;
    // checkForWinner stands first in the test, so it runs whatever the outcome, Won included.
    if (checkForWinner(g, ui) || outcome == HumanAttack::Won) {
        enterPhase(g, GamePhase::GameWon);
        return Next::Stop;
    }
    switch (outcome) {
        case HumanAttack::BonusToPlace:
            enterPhase(g, GamePhase::PlaceSelect);
            return Next::Stop;
        case HumanAttack::Refused:
        case HumanAttack::Over:
            enterPhase(g, GamePhase::SelectAttacker);
            return Next::Stop;
        case HumanAttack::MayContinue:
        // Won cannot arrive here, since the test above has already returned for it.
        case HumanAttack::Won:
            break;
    }
    // The same pair may fight on only while the attacker has an army to spare and the defender
    // still stands: 3 against 1 goes to ContinueAttack, while 1 against 4 drops both marks and
    // asks for a new attacker.
    if (isTerritory(g, s.fromTerritory) && isTerritory(g, s.toTerritory) &&
        g.territories[s.fromTerritory].armies > 1 && g.territories[s.toTerritory].armies >= 1) {
        enterPhase(g, GamePhase::ContinueAttack);
    } else {
        enterPhase(g, GamePhase::SelectAttacker);
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
    }
    return Next::Stop;
}

}  // namespace

// A computer decides its placements here in one call; placeSelect afterwards only shows them,
// starting from the cursor reset to 1. For a human nothing is placed yet, and a click is handed
// straight on to placeSelect.
Next armiesComputed(Game& g, GameUi& ui, int clicked)
{
    if (!isCurrentHuman(g)) computerPlaceArmies(g, ui);
    g.step.placementCursor = 1;
    enterPhase(g, GamePhase::PlaceSelect, Entry::Fresh);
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
        // The cursor lives in the step state, so it survives between calls. With armies placed on
        // territories 4 and 9, one call shows 4 and leaves the cursor at 5, the next shows 9, and
        // the one after finds nothing up to territoryCount and enters Attack.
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
        enterPhase(g, GamePhase::Attack, Entry::Fresh);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    enterPhase(g, GamePhase::PlaceAmount, Entry::Fresh);
    ui.refreshStatus();
    s.markedTerritory = 0;
    // Continue carries the same click into placeAmount, so one click both picks the territory and
    // opens the placement.
    return Next::Continue;
}

Next placeAmount(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    ui.takeExitRequest();  // Exit does nothing while armies are placed
    // A computer does not place by clicking. With armies left it goes back to ArmiesComputed,
    // where computerPlaceArmies runs again; with none left it starts its attacks.
    if (!isCurrentHuman(g)) {
        if (s.armiesToPlace < 1)
            enterPhase(g, GamePhase::Attack, Entry::Fresh);
        else
            enterPhase(g, GamePhase::ArmiesComputed);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (!ownTerritory(g, clicked)) {
        enterPhase(g, GamePhase::PlaceSelect);
        raiseWarning(g, ui, WarnNotOwned);
        return Next::Stop;
    }
    // placeArmiesOn is given no territory number, so the mark has to be set before it is called.
    s.markedTerritory = clicked;
    ui.refreshTerritoryColors(clicked);
    placeArmiesOn(g, ui);
    clearMarkedTerritory(g, ui);
    if (s.armiesToPlace >= 1) {
        enterPhase(g, GamePhase::PlaceSelect);
    } else {
        s.fromTerritory = 0;
        s.toTerritory = 0;
        enterPhase(g, GamePhase::SelectAttacker, Entry::Fresh);
    }
    return Next::Stop;
}

Next selectAttacker(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        enterPhase(g, GamePhase::Attack, Entry::Fresh);
        return Next::Stop;
    }
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    // An Exit already waiting when the prompt first appears is discarded.
    if (ui.takeExitRequest() && g.step.phaseEntered == 0) {
        // The allowance has to be granted before SelectDonor runs, because selectDonor ends the
        // turn when freeMovesLeft is below 1.
        grantFreeMoves(g);
        enterPhase(g, GamePhase::SelectDonor, Entry::Fresh);
        ui.refreshStatus();
        return Next::Stop;
    }
    g.step.phaseEntered = 0;
    if (clicked == 0) return Next::Stop;
    // Ownership is tested first because it also checks that the number is a territory of this map;
    // only then is the army count read from the array.
    if (!ownTerritory(g, clicked)) {
        raiseWarning(g, ui, WarnNotOwned);
    } else if (g.territories[clicked].armies < 2) {
        raiseWarning(g, ui, WarnAttackerTooWeak);
    } else if (enemyNeighbourCount(g, clicked) == 0) {
        raiseWarning(g, ui, WarnNoEnemyNeighbour);
    } else {
        s.fromTerritory = clicked;
        s.toTerritory = 0;
        enterPhase(g, GamePhase::SelectDefender, Entry::Fresh);
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

Next selectDefender(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    // selectAttacker reads this flag too: while it is 1, an Exit is dropped there.
    g.step.phaseEntered = 1;
    // Only a saved game brings a computer or a lost attacker here.
    if (!isCurrentHuman(g)) {
        enterPhase(g, GamePhase::Attack, Entry::Fresh);
        return Next::Stop;
    }
    if (ui.takeExitRequest() || !isTerritory(g, s.fromTerritory)) {
        enterPhase(g, GamePhase::SelectAttacker);
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    // The first rule that fails gives the warning. A territory that is both behind the blockade
    // and not adjacent is reported as WarnNotSameContinent; selectReceiver tests these two the
    // other way round.
    if (ownTerritory(g, clicked)) {
        raiseWarning(g, ui, WarnDefenderOwn);
    } else if (blockedByBlockade(g, s.fromTerritory, clicked)) {
        raiseWarning(g, ui, WarnNotSameContinent);
    } else if (!isAdjacent(g, s.fromTerritory, clicked)) {
        raiseWarning(g, ui, WarnNotAdjacent);
    } else {
        s.toTerritory = clicked;
        enterPhase(g, GamePhase::Attack);
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

// A human's attack is one call, and afterHumanAttack picks the next phase. A computer makes one
// attack step per call and stays in this phase until it has no attack left, wins, or earns armies
// to place.
Next attack(Game& g, GameUi& ui)
{
    g.step.phaseEntered = 1;
    if (isCurrentHuman(g)) return afterHumanAttack(g, ui, humanAttack(g, ui));

    const ComputerAttack outcome = computerAttackStep(g, ui);
    g.step.computerAttacked = outcome == ComputerAttack::NoAttack ? 0 : 1;
    if (checkForWinner(g, ui)) {
        enterPhase(g, GamePhase::GameWon);
        return Next::Stop;
    }
    if (outcome == ComputerAttack::BonusToPlace) {
        // This return leaves the from and to selections set; placeSelect zeroes them when it shows
        // the computer's placements.
        enterPhase(g, GamePhase::ArmiesComputed);  // placed at once, then the attacks go on
        return Next::Stop;
    }
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    if (outcome == ComputerAttack::Attacked) return Next::Stop;  // attacks again next step
    // Reached when the computer neither attacked nor has bonus armies, so its attacks are over and
    // its free moves begin.
    grantFreeMoves(g);
    enterPhase(g, GamePhase::FreeMove);
    return Next::Stop;
}

// The click decides how the battle goes on. The defender again means another attack, and the
// attacker itself means a new defender for the same attacker. Another own territory becomes the
// attacker if it can attack, and anything else leads back to choosing one.
Next continueAttack(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        enterPhase(g, GamePhase::Attack);
        return Next::Stop;
    }
    if (ui.takeExitRequest()) {
        enterPhase(g, GamePhase::SelectAttacker);
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        return Next::Stop;
    }
    if (clicked == 0) return Next::Stop;
    if (clicked == s.toTerritory) {
        enterPhase(g, GamePhase::Attack);
    } else if (clicked == s.fromTerritory) {
        clearToTerritory(g, ui);
        enterPhase(g, GamePhase::SelectDefender);
    } else if (!ownTerritory(g, clicked)) {
        enterPhase(g, GamePhase::SelectAttacker);  // the old marks go with the next step
    } else {
        enterPhase(g, GamePhase::SelectAttacker);
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        // SelectAttacker is already set, so a territory that cannot attack, such as one with a
        // single army, simply leaves the player there with no marks and no warning.
        if (canAttackFrom(g, clicked)) {
            s.fromTerritory = clicked;
            enterPhase(g, GamePhase::SelectDefender);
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
    // Exit gives up the remaining free moves and ends the turn here, with the same winner test
    // that endTurn makes. The human test comes first, so a computer's step does not take the
    // request.
    if (human && ui.takeExitRequest()) {
        if (checkForWinner(g, ui)) {
            enterPhase(g, GamePhase::GameWon);
            return Next::Stop;
        }
        g.step.phaseEntered = 1;
        nextPlayer(g, ui, 1);
        ui.refreshStatus();
        return Next::Stop;
    }
    if (s.freeMovesLeft < 1) {
        enterPhase(g, GamePhase::EndTurn);
        return Next::Stop;
    }
    if (!human) {
        enterPhase(g, GamePhase::FreeMove);
        return Next::Stop;
    }
    // A donor is chosen afresh for each free move, so leftovers of the previous choice are cleared
    // even when there is no click.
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
        enterPhase(g, GamePhase::SelectReceiver, Entry::Fresh);
        ui.refreshTerritoryColors(clicked);
    }
    return Next::Stop;
}

Next selectReceiver(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (!isCurrentHuman(g)) {
        enterPhase(g, GamePhase::FreeMove);
        return Next::Stop;
    }
    // Going back to SelectDonor from here costs no free move, as only freeMove counts the
    // allowance down.
    if (ui.takeExitRequest() || !isTerritory(g, s.fromTerritory)) {
        clearFromTerritory(g, ui);
        enterPhase(g, GamePhase::SelectDonor);
        return Next::Stop;
    }
    if (clicked == 0 || clicked == s.fromTerritory) return Next::Stop;
    // Moving anywhere lifts both the adjacency and the blockade rule, but the receiver must still
    // belong to the player.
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
        enterPhase(g, GamePhase::FreeMove, Entry::Fresh);
    }
    return Next::Stop;
}

// A computer with 3 moves stays in this phase while the count goes 3, 2, 1, and the call that
// brings it to 0 enters EndTurn. A human returns to SelectDonor between moves.
Next freeMove(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    const bool human = isCurrentHuman(g);
    if (human) {
        humanFreeMove(g, ui);
    } else if (s.freeMovesLeft < 1 || !computerFreeMove(g, ui)) {
        // Without an allowance the computer is not asked at all.
        enterPhase(g, GamePhase::EndTurn);
    }
    // Lowered even when the computer declined: from 2 it becomes 1, neither branch below applies
    // to a computer, and the EndTurn set above stands. From 0 it becomes -1, which still counts as
    // used up.
    s.freeMovesLeft -= 1;
    clearMarkedTerritory(g, ui);
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    if (s.freeMovesLeft < 1)
        enterPhase(g, GamePhase::EndTurn);
    else if (human)
        enterPhase(g, GamePhase::SelectDonor);
    return Next::Stop;
}

Next endTurn(Game& g, GameUi& ui)
{
    if (checkForWinner(g, ui)) {
        enterPhase(g, GamePhase::GameWon);
        return Next::Stop;
    }
    // If a round start comes next, roundStart makes its blockade draw only when it finds this flag
    // at 1.
    g.step.phaseEntered = 1;
    nextPlayer(g, ui, 1);
    return Next::Stop;
}

}  // namespace orv::phases
