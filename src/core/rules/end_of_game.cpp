/*
 * Tests whether the current player, or its team, holds the whole map, and clears the game record
 * when a game is left. checkForWinner only prepares the win and reports it to its caller. Both
 * halves share hideNonAdjacent, where 2 means hiding is suspended, and allHumansDead, which stays
 * set until resetAfterGame.
 */
#include "rules/end_of_game.h"

#include <cassert>

#include "model/model_ops.h"
#include "rules/phase_entry.h"
#include "rules/selection.h"

namespace orv {

namespace {

int32_t territoriesHeldBySide(const Game& g, int player)
{
    if (g.settings.rules.teamPlay != 1) return g.playerRecords[player].ownedTerritories;
    // Dead members own nothing, so only the active ones are added.
    int32_t held = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        const Player& q = g.playerRecords[p];
        if (q.status == StatusActive && q.team == g.playerRecords[player].team) held += q.ownedTerritories;
    }
    return held;
}

void noticeAllHumansDead(Game& g, GameUi& ui)
{
    // The flag makes this act once per game, however often the winner check runs.
    if (g.flags.allHumansDead == 1) return;
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status == StatusActive && isHuman(g.playerRecords[p])) return;
    g.flags.allHumansDead = 1;
    // Only 1 becomes 2, so resetAfterGame can tell a suspended setting from one that was off and
    // restore it.
    if (g.settings.rules.hideNonAdjacent == 1) {
        g.settings.rules.hideNonAdjacent = 2;
        ui.refreshTerritoryColors(-1);
    }
}

}  // namespace

bool checkForWinner(Game& g, GameUi& ui)
{
    // The counts must be fresh, since the test below reads ownedTerritories and status.
    recountPlayers(g);
    GameStateBlock& s = g.state;
    assert(isPlayerSlot(s.currentPlayer));
    if (territoriesHeldBySide(g, s.currentPlayer) < g.territoryCount) {
        noticeAllHumansDead(g, ui);
        return false;
    }
    // The winning capture gets no army-count box.
    if (isTerritory(g, s.toTerritory) && g.territories[s.toTerritory].armies < 1 &&
        isTerritory(g, s.fromTerritory)) {
        // With 5 armies against 0 this leaves 4 and 1, so the total is unchanged.
        g.territories[s.fromTerritory].armies -= 1;
        g.territories[s.toTerritory].armies += 1;
        ui.refreshTerritoryColors(s.fromTerritory);
        ui.refreshTerritoryColors(s.toTerritory);
    }
    s.markedTerritory = 1;
    return true;
}

void resetAfterGame(Game& g)
{
    g.flags.noGame = 1;
    enterPhase(g, GamePhase::Held);
    g.state.gameEndedMark = -1;
    g.state.roundNumber = 0;
    if (g.settings.rules.hideNonAdjacent == 2) g.settings.rules.hideNonAdjacent = 1;
    // Dead players become active again, while slots that were inactive stay so.
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status != StatusInactive) g.playerRecords[p].status = StatusActive;
    g.territoryCount = 0;
    g.continentCount = 0;
    g.flags.allHumansDead = 0;
}

void endGame(Game& g, GameUi& ui)
{
    // The record is cleared first because ui.endGame may load the next scenario, whose map a later
    // reset would wipe.
    resetAfterGame(g);
    ui.setWindowTitle("Orvantis");
    ui.endGame();
}

}  // namespace orv
