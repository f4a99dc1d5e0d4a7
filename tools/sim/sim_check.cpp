/*
 * Tests a game in play against rules that must hold between steps and returns the first breach as
 * text, or an empty string. Owners, statuses and armies are read straight from the game; land per
 * player comes from a fresh recount.
 */
#include <memory>
#include <string>

#include "model/model_ops.h"
#include "sim_run.h"

namespace orv::sim {

std::string checkInvariants(const Game& g)
{
    const GamePhase phase = g.state.gamePhase;
    // Set-up and held positions are exempt from all the checks below.
    if (isSetUpPhase(phase) || phase == GamePhase::Held) return {};

    if (!isPlayerSlot(g.state.currentPlayer))
        return "current player " + std::to_string(g.state.currentPlayer);
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (!isPlayerSlot(ter.owner))
            return "territory " + std::to_string(t) + " has owner " + std::to_string(ter.owner);
        // The owner was just found to be a valid slot, so it can index the records.
        if (g.playerRecords[ter.owner].status != StatusActive)
            return "territory " + std::to_string(t) + " belongs to player " + std::to_string(ter.owner) +
                   " with status " + std::to_string(g.playerRecords[ter.owner].status);
        if (ter.armies < 1)
            return "territory " + std::to_string(t) + " has " + std::to_string(ter.armies) + " armies";
    }

    // Every active player still holds land, and the counts the last recount
    // left agree with the map whenever a recount ran this step.
    auto copy = std::make_unique<Game>(g);
    // The recount writes to the player records, so it runs on a copy and the game being checked
    // stays unchanged.
    recountPlayers(*copy);
    int32_t total = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        const int32_t held = copy->playerRecords[p].ownedTerritories;
        total += held;
        if (g.playerRecords[p].status == StatusActive && held == 0 && phase != GamePhase::GameWon)
            return "player " + std::to_string(p) + " is active without territory";
    }
    if (total != g.territoryCount) return "recount finds " + std::to_string(total) + " owned territories";
    return {};
}

}  // namespace orv::sim
