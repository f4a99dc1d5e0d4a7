#include "file_checks.h"

namespace orv {

bool makePlayerUsable(Player& p)
{
    if (p.status < StatusInactive || p.status > StatusDead) return false;
    if (p.kind < Human || p.kind > Balanced) p.kind = Balanced;
    return true;
}

bool settingsUsable(const GameSettings& s)
{
    return s.rules.territoriesPerArmy >= 1;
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
