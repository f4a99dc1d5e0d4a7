#include "file_checks.h"

namespace orv {

Player withoutReserved(Player p)
{
    p.reserved48 = 0;
    p.reserved80 = 0;
    p.reserved127 = 0;
    return p;
}

GameFlagsBlock withoutReserved(GameFlagsBlock b)
{
    b.reserved.fill(0);
    return b;
}

GameStateBlock withoutReserved(GameStateBlock b)
{
    b.reserved64 = 0;
    b.reserved76 = 0;
    return b;
}

RuleSettingsBlock withoutReserved(RuleSettingsBlock b)
{
    b.reserved0 = 0;
    b.reserved32 = 0;
    b.reserved44 = 0;
    b.reserved68.fill(0);
    return b;
}

StartSettingsBlock withoutReserved(StartSettingsBlock b)
{
    b.reserved12 = 0;
    b.reserved20 = 0;
    b.reserved24 = 0;
    b.reserved32.fill(0);
    return b;
}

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
