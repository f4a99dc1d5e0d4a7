/*
 * Drives the game as a state machine, one call of gameStep per click or timer tick. The handler
 * for gamePhase does its work and either stops or hands over to the phase it has set, which then
 * runs in the same call with the same click; the cap on rounds keeps a cycle of handlers from
 * hanging the caller. repairLoadedGame must come before the first step of a loaded game, because
 * gameStep asserts what it repairs. Pausing parks the phase in g.step until an Exit request brings
 * it back.
 */
#include "rules/game_step.h"

#include <cassert>

#include "model/model_ops.h"
#include "rules/phase_entry.h"
#include "rules/turn_phases.h"

namespace orv {

namespace {

using phases::Next;

Next work(Game& g, GameUi& ui, int clicked)
{
    switch (g.state.gamePhase) {
        case GamePhase::Restart:
            return phases::restart(g, ui);
        case GamePhase::SetUp:
            return phases::setUp(g, ui);
        case GamePhase::Claiming:
            return phases::claiming(g, ui, clicked);
        case GamePhase::RoundStart:
        case GamePhase::BlockadeRound:
            return phases::roundStart(g, ui, clicked);
        case GamePhase::TurnStart:
        // passThroughPhase sets Rebellion and Plague just for a moment; a game that arrives in one
        // of them is handled like TurnStart.
        case GamePhase::Rebellion:
        case GamePhase::Plague:
        case GamePhase::TurnStartSpare:
            return phases::turnStart(g, ui, clicked);
        case GamePhase::ArmiesComputed:
            return phases::armiesComputed(g, ui, clicked);
        case GamePhase::PlaceSelect:
            return phases::placeSelect(g, ui, clicked);
        case GamePhase::PlaceAmount:
            return phases::placeAmount(g, ui, clicked);
        case GamePhase::SelectAttacker:
            return phases::selectAttacker(g, ui, clicked);
        case GamePhase::SelectDefender:
            return phases::selectDefender(g, ui, clicked);
        case GamePhase::Attack:
            return phases::attack(g, ui);
        case GamePhase::ContinueAttack:
            return phases::continueAttack(g, ui, clicked);
        case GamePhase::SelectDonor:
            return phases::selectDonor(g, ui, clicked);
        case GamePhase::SelectReceiver:
            return phases::selectReceiver(g, ui, clicked);
        case GamePhase::FreeMove:
            return phases::freeMove(g, ui);
        case GamePhase::EndTurn:
            return phases::endTurn(g, ui);
        case GamePhase::GameWon:
            return phases::gameWon(g, ui);
        default:
            return Next::Stop;  // a value no phase has does nothing
    }
}

}  // namespace

void gameStep(Game& g, GameUi& ui, int clicked)
{
    GameStateBlock& s = g.state;
    // Held waits for resumePausedGame, so an ordinary step must not touch it.
    if (g.flags.noGame == 1 || s.gamePhase == GamePhase::Held || s.gamePhase == GamePhase::Eliminating)
        return;
    // repairLoadedGame has seen to these when the game came in.
    assert(g.territoryCount >= 0 && g.territoryCount <= kMaxTerritories);
    assert(g.continentCount >= 0 && g.continentCount <= kMaxContinents);
    assert(isPlayerSlot(s.currentPlayer));
    // A click outside the map counts as a timer tick from here on.
    if (!isTerritory(g, clicked)) clicked = 0;

    if (g.step.pendingWarning != 0) {
        // In the set-up phases dismissing the warning uses up the step, and the click does nothing
        // else.
        if (isSetUpPhase(s.gamePhase)) {
            g.step.pendingWarning = 0;
            return;
        }
        // The click or Exit that dismisses a warning is also used as such.
        const bool exit = ui.takeExitRequest();
        // A bare timer tick leaves the warning standing and the game waiting.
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

void repairLoadedGame(Game& g)
{
    GameStateBlock& s = g.state;
    if (!isPlayerSlot(s.currentPlayer)) {
        s.currentPlayer = 1;
        // With currentPlayer 0 and startingPlayer 3 the turn goes to 3; if both are bad it goes to
        // slot 1.
        if (isPlayerSlot(g.flags.startingPlayer)) s.currentPlayer = g.flags.startingPlayer;
    }
    // Zero stands for no selection, so it passes through unchanged.
    for (int32_t* t : {&s.fromTerritory, &s.toTerritory})
        if (!isTerritory(g, *t)) *t = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        int32_t& kind = g.playerRecords[p].kind;
        if (kind < Human || kind > Balanced) kind = Balanced;
    }
}

void pauseGame(Game& g)
{
    // A second pause would store Held itself and lose the phase to return to.
    if (g.state.gamePhase == GamePhase::Held) return;
    g.step.phaseBeforePause = g.state.gamePhase;
    enterPhase(g, GamePhase::Held);
}

bool resumePausedGame(Game& g, GameUi& ui)
{
    // The Exit request is taken only while the game is held; otherwise it stays for the phase that
    // is running.
    if (g.state.gamePhase != GamePhase::Held || !ui.takeExitRequest()) return false;
    const GamePhase phase = g.step.phaseBeforePause;
    // Held in phaseBeforePause means that no phase was remembered, which is why it is put back
    // after resuming.
    enterPhase(g, phase == GamePhase::Held ? GamePhase::TurnStart : phase);
    g.step.phaseBeforePause = GamePhase::Held;
    ui.refreshStatus();
    return true;
}

StepState stepStateForLoadedGame(const Game& g)
{
    StepState step;
    switch (g.state.gamePhase) {
        case GamePhase::RoundStart:
            step.phaseEntered = 1;
            break;
        case GamePhase::BlockadeRound:
            step.roundBannerTicks = 1;
            break;
        default:
            break;
    }
    return step;
}

}  // namespace orv
