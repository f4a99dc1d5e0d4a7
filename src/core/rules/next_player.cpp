/*
 * Chooses who moves next, starts that player's turn and counts the rounds; it also raises the
 * selection warnings. One of two searches proposes a candidate and reports whether a round has
 * ended, and nextPlayer commits the result only if a player was found. hadTurnThisRound ties the
 * calls together: it is set for each player chosen and cleared when nobody is left waiting.
 */
#include <cstdio>
#include <vector>

#include "model/model_ops.h"
#include "model/saturating.h"
#include "rules/game_step.h"
#include "rules/phase_entry.h"
#include "rules/selection.h"

namespace orv {

namespace {

// Gives up after four passes over the slots without finding a player, and
// then changes nothing.
bool sequentialCandidate(const Game& g, int& candidate, bool& newRound)
{
    int tries = 0;
    do {
        // Stepping before testing puts the current player last in line, so a sole active player
        // follows itself.
        candidate += 1;
        if (candidate > kPlayerSlots || candidate < 1) {
            candidate = 1;
            ++tries;
        }
        // A dead starting player still marks the round.
        if (candidate == g.flags.startingPlayer) newRound = true;
        if (tries > 3) return false;
    } while (g.playerRecords[candidate].status != StatusActive);
    return true;
}

bool randomCandidate(Game& g, int& candidate, bool& newRound)
{
    int tries = 0;
    std::vector<int> waiting;
    do {
        waiting.clear();
        for (int p = 1; p <= kPlayerSlots; ++p)
            if (g.playerRecords[p].status == StatusActive && g.playerRecords[p].hadTurnThisRound == 0)
                waiting.push_back(p);
        if (waiting.empty()) {
            newRound = true;
            // Clearing the marks lets the next pass find everyone again, including the player who
            // has just moved, who may therefore get two turns in a row.
            for (int p = 1; p <= kPlayerSlots; ++p) g.playerRecords[p].hadTurnThisRound = 0;
        }
        ++tries;
        if (tries > 3) return false;
    } while (waiting.empty());
    const int count = static_cast<int>(waiting.size());
    // A single waiting player is taken without using up a random draw.
    candidate = count == 1 ? waiting[0] : waiting[g.rng.rand() % count];
    return true;
}

}  // namespace

void nextPlayer(Game& g, GameUi& ui, int startTurn)
{
    GameStateBlock& s = g.state;
    int candidate = s.currentPlayer;
    bool newRound = false;
    const bool found = g.settings.rules.randomPlayerOrder == 1 ? randomCandidate(g, candidate, newRound)
                                                               : sequentialCandidate(g, candidate, newRound);
    if (!found) return;

    s.currentPlayer = candidate;
    g.playerRecords[candidate].hadTurnThisRound = 1;
    ui.redrawColourButton();
    // While claiming, a finished round is not counted and the phase stays as it is.
    if (startTurn == 0) return;

    clearMarkedTerritory(g, ui);
    clearFromTerritory(g, ui);
    clearToTerritory(g, ui);
    // Holds for a turn within the round; a new round replaces it with RoundStart below.
    enterPhase(g, GamePhase::TurnStart);
    if (!newRound) {
        ui.refreshStatus();
        return;
    }
    countUp(s.roundNumber);
    // Rounds outside the history arrays are played but not recorded.
    if (s.roundNumber >= 0 && s.roundNumber < kHistoryRounds)
        for (int p = 1; p <= kPlayerSlots; ++p) {
            g.playerHistory[p].armiesByRound[s.roundNumber] = g.playerRecords[p].ownedArmies;
            g.playerHistory[p].territoriesByRound[s.roundNumber] = g.playerRecords[p].ownedTerritories;
        }
    char title[48];
    std::snprintf(title, sizeof title, "Orvantis Round: %d", s.roundNumber);
    ui.setWindowTitle(title);
    enterPhase(g, GamePhase::RoundStart);
    ui.refreshStatus();
    ui.playSound(SoundEvent::NewRound);
}

void raiseWarning(Game& g, GameUi& ui, int code, bool always)
{
    // pendingWarning stays unset on this path, so the next gameStep is not held up waiting for a
    // dismissal.
    if (g.display.selectionWarningsOff == 1 && !always) {
        ui.playSound(SoundEvent::Error);
        return;
    }
    g.step.pendingWarning = code;
    // Clearing first lets the same warning show twice in a row.
    ui.showWarning(0);
    ui.showWarning(code);
    ui.playSound(SoundEvent::Error);
}

}  // namespace orv
