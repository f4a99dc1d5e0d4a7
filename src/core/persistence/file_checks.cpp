#include "file_checks.h"

#include "value_ranges.h"

namespace orv {

bool makePlayerUsable(Player& p, int slot)
{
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

}  // namespace orv
