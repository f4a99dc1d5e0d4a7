#pragma once

#include <cstdint>

#include "model/game.h"
#include "model/model_ops.h"

namespace orv {

// Small read helpers shared by the computer player's decisions. Each one
// tolerates whatever a loaded file left in the tables: an owner or continent
// number out of range reads as "none" instead of indexing past a table.

inline int32_t ownerOf(const Game& g, int t)
{
    return isTerritory(g, t) ? g.territories[t].owner : 0;
}

inline int32_t armiesOf(const Game& g, int t)
{
    return isTerritory(g, t) ? g.territories[t].armies : 0;
}

// 0 when t is no territory or its continent number is not one of this map.
inline int32_t continentOf(const Game& g, int t)
{
    if (!isTerritory(g, t)) return 0;
    const int32_t c = g.territories[t].continent;
    return isContinent(g, c) ? c : 0;
}

inline bool sameContinent(const Game& g, int a, int b)
{
    return continentOf(g, a) == continentOf(g, b);
}

inline int32_t soleOwnerOf(const Game& g, int continent)
{
    return isContinent(g, continent) ? g.continents[continent].soleOwner : 0;
}

inline int32_t aiScoreOf(const Game& g, int continent)
{
    return isContinent(g, continent) ? g.continents[continent].aiScore : 0;
}

inline bool isHumanPlayer(const Game& g, int p)
{
    return isPlayerSlot(p) && g.playerRecords[p].kind == Human;
}

// A player slot whose kind is anything but Human.
inline bool isComputerPlayer(const Game& g, int p)
{
    return isPlayerSlot(p) && g.playerRecords[p].kind != Human;
}

inline bool ownedByHuman(const Game& g, int t)
{
    return isHumanPlayer(g, ownerOf(g, t));
}

inline bool ownsTerritory(const Game& g, int t)
{
    return isTerritory(g, t) && g.territories[t].owner == g.state.currentPlayer;
}

// The player whose turn it is. Callers check isPlayerSlot(currentPlayer) first.
inline const Player& me(const Game& g)
{
    return g.playerRecords[g.state.currentPlayer];
}

inline int32_t leader(const Game& g)
{
    return g.leaderByTerritories();
}

// The leader's territories in tenths of the map (0..10).
inline int32_t leaderShareTenths(const Game& g)
{
    const int32_t l = leader(g);
    if (!isPlayerSlot(l) || g.territoryCount < 1) return 0;
    return g.playerRecords[l].ownedTerritories * 10 / g.territoryCount;
}

// The territories of continent c that exist on this map, as a closed range;
// empty (first > last) for a continent that is not one of the map.
struct TerritoryRange {
    int32_t first = 1;
    int32_t last = 0;
    int32_t size() const { return last >= first ? last - first + 1 : 0; }
};

inline TerritoryRange territoriesOf(const Game& g, int c)
{
    if (!isContinent(g, c)) return {};
    const Continent& k = g.continents[c];
    TerritoryRange r{k.firstTerritory, k.firstTerritory + k.memberCount - 1};
    if (r.first < 1) r.first = 1;
    if (r.last > g.territoryCount) r.last = g.territoryCount;
    return r;
}

// The active opponent who would receive the most new armies now; player 1 if
// nobody would receive any.
int32_t strongestOpponent(const Game& g);

}  // namespace orv
