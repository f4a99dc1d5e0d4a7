/*
 * Decides whether values from a saved game or a scenario can be used: settings and player fields
 * are brought into range, while a bad status or an index outside its table is refused.
 * whyPositionCannotBePlayed then looks at the position as a whole, and it needs the range checks
 * done first because it uses each owner as an index.
 */
#include "file_checks.h"

#include <array>

#include "value_ranges.h"

namespace orv {

bool makePlayerUsable(Player& p, int slot)
{
    // Tested before clampPlayer runs, so the status is judged as the file holds it.
    if (p.status < StatusInactive || p.status > StatusDead) return false;
    clampPlayer(p, slot);
    return true;
}

void makeSettingsUsable(GameSettings& s)
{
    clampRuleSettings(s.rules);
    clampStartSettings(s.start);
}

bool stateUsable(const GameStateBlock& b, int territoryCount)
{
    // 0 stands for no territory: with 42 territories, 0 and 42 pass, -1 and 43 do not.
    const auto isTerritoryOrNone = [territoryCount](int32_t t) { return t >= 0 && t <= territoryCount; };
    return b.currentPlayer >= 1 && b.currentPlayer <= kPlayerSlots && isTerritoryOrNone(b.fromTerritory) &&
           isTerritoryOrNone(b.toTerritory) && isTerritoryOrNone(b.markedTerritory) &&
           isOwnerValue(b.lastDefender) && isOwnerValue(b.weakestPlayer) &&
           (isBuiltInMap(b.mapSource) || b.mapSource == MapSource::MapFile) && b.roundNumber >= 0 &&
           b.candidatePairCount >= 0 && b.candidatePairCount <= kMaxCandidatePairs;
}

bool flagsUsable(const GameFlagsBlock& b)
{
    return isOwnerValue(b.startingPlayer);
}

std::string whyPositionCannotBePlayed(const Game& g)
{
    const GamePhase phase = g.state.gamePhase;
    if (!isKnownPhase(phase) || phase == GamePhase::Eliminating)
        return "the game is in phase " + std::to_string(static_cast<int32_t>(phase)) +
               ", which no step of the game continues.";
    // The deal of a new game gives out every territory afresh.
    if (phase == GamePhase::SetUp) return {};

    const bool claiming = phase == GamePhase::Claiming;
    std::array<int, kPlayerSlots + 1> held{};
    // Territories are checked before players and the first fault ends the search, so the reason
    // names the lowest territory at fault.
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& territory = g.territories[t];
        const std::string which = "territory " + std::to_string(t);
        if (territory.owner == 0) {
            if (!claiming) return which + " belongs to no player.";
            // During claiming a free territory is passed over without a look at its armies, and
            // counts for nobody.
            continue;
        }
        const Player& owner = g.playerRecords[territory.owner];
        if (owner.status != StatusActive)
            return which + " belongs to player " + std::to_string(territory.owner) +
                   (owner.status == StatusDead ? ", who is out of the game." : ", who does not take part.");
        if (territory.armies < 1) return which + " has no armies.";
        ++held[territory.owner];
    }
    bool anyActive = false;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        if (g.playerRecords[p].status != StatusActive) continue;
        anyActive = true;
        // Holding nothing is accepted while claiming, when a player may not have taken a territory
        // yet, and once the game is won.
        if (held[p] == 0 && !claiming && phase != GamePhase::GameWon)
            return "player " + std::to_string(p) + " takes part but holds no territory.";
    }
    if (!anyActive) return "no player takes part in the game.";
    return {};
}

std::string impossibleSavedGameText(const std::string& path, const std::string& reason)
{
    return "The saved game '" + path + "' cannot be played: " + reason;
}

// The number is printed as given, so callers pass it counted from 1.
std::string impossibleScenarioText(const std::string& path, int scenario, const std::string& reason)
{
    return "Scenario " + std::to_string(scenario) + " of the campaign '" + path +
           "' cannot be played: " + reason;
}

}  // namespace orv
