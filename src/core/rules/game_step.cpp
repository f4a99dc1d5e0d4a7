#include "rules/game_step.h"

#include "model/model_ops.h"
#include "rules/turn_phases.h"

namespace orv {

namespace {

using phases::Next;

// Counts a damaged file may hold beyond the tables stop every step; a
// current player outside the slots is put back on a real one, selections
// outside the map are dropped, and a player kind no dialog gives plays as
// "Balanced".
bool tablesUsable(Game& g)
{
    if (g.territoryCount < 0 || g.territoryCount > kMaxTerritories) return false;
    if (g.continentCount < 0 || g.continentCount > kMaxContinents) return false;
    GameStateBlock& s = g.state;
    if (!isPlayerSlot(s.currentPlayer)) {
        s.currentPlayer = 1;
        if (isPlayerSlot(g.flags.startingPlayer)) s.currentPlayer = g.flags.startingPlayer;
    }
    for (int32_t* t : {&s.fromTerritory, &s.toTerritory})
        if (!isTerritory(g, *t)) *t = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        int32_t& kind = g.playerRecords[p].kind;
        if (kind < Human || kind > Balanced) kind = Balanced;
    }
    return true;
}

Next work(Game& g, GameUi& ui, int clicked)
{
    switch (g.state.gamePhase) {
        case PhaseRestart:
            return phases::restart(g, ui);
        case PhaseSetUp:
            return phases::setUp(g, ui);
        case PhaseClaiming:
            return phases::claiming(g, ui, clicked);
        case PhaseRoundStart:
        case PhaseBlockadeRound:
            return phases::roundStart(g, ui, clicked);
        case PhaseTurnStart:
        case PhaseRebellion:
        case PhasePlague:
        case 13:
            return phases::turnStart(g, ui, clicked);
        case PhaseArmiesComputed:
            return phases::armiesComputed(g, ui, clicked);
        case PhasePlaceSelect:
            return phases::placeSelect(g, ui, clicked);
        case PhasePlaceAmount:
            return phases::placeAmount(g, ui, clicked);
        case PhaseSelectAttacker:
            return phases::selectAttacker(g, ui, clicked);
        case PhaseSelectDefender:
            return phases::selectDefender(g, ui, clicked);
        case PhaseAttack:
            return phases::attack(g, ui);
        case PhaseContinueAttack:
            return phases::continueAttack(g, ui, clicked);
        case PhaseSelectDonor:
            return phases::selectDonor(g, ui, clicked);
        case PhaseSelectReceiver:
            return phases::selectReceiver(g, ui, clicked);
        case PhaseFreeMove:
            return phases::freeMove(g, ui);
        case PhaseEndTurn:
            return phases::endTurn(g, ui);
        case PhaseGameWon:
            return phases::gameWon(g, ui);
        default:
            return Next::Stop;  // a value no phase has does nothing
    }
}

}  // namespace

void gameStep(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    if (g.flags.noGame == 1 || s.gamePhase == PhaseHeld || s.gamePhase == PhaseEliminating) return;
    if (!tablesUsable(g)) return;
    if (!isTerritory(g, clicked)) clicked = 0;

    if (g.step.pendingWarning != 0) {
        if (s.gamePhase < 0) {
            g.step.pendingWarning = 0;
            return;
        }
        // The click or Exit that dismisses a warning is also used as such.
        const bool exit = ui.takeExitRequest();
        if (clicked == 0 && !exit) return;
        ui.refreshStatus();
        g.step.pendingWarning = 0;
    } else {
        ui.refreshStatus();
    }

    // A phase hands over to the next within the step a bounded number of
    // times; the longest chain in the rules is five.
    for (int i = 0; i < 16; ++i)
        if (work(g, ui, clicked) == Next::Stop) return;
}

void pauseGame(Game& g)
{
    if (g.state.gamePhase == PhaseHeld) return;
    g.step.phaseBeforePause = g.state.gamePhase;
    g.state.gamePhase = PhaseHeld;
}

bool resumePausedGame(Game& g, GameUi& ui)
{
    if (g.state.gamePhase != PhaseHeld || !ui.takeExitRequest()) return false;
    const int32_t phase = g.step.phaseBeforePause;
    g.state.gamePhase = phase == PhaseHeld ? PhaseTurnStart : phase;
    g.step.phaseBeforePause = PhaseHeld;
    ui.refreshStatus();
    return true;
}

StepState stepStateForLoadedGame(const Game& g)
{
    StepState step;
    switch (g.state.gamePhase) {
        case PhaseRoundStart:
            step.phaseEntered = 1;
            break;
        case PhaseBlockadeRound:
            step.roundBannerTicks = 1;
            break;
        default:
            break;
    }
    return step;
}

}  // namespace orv
