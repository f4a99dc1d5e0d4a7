#pragma once

#include <cstdint>
#include <span>

#include "game.h"

namespace orv {

inline bool isTerritory(const Game& g, int t)
{
    return t >= 1 && t <= g.territoryCount;
}
inline bool isContinent(const Game& g, int c)
{
    return c >= 1 && c <= g.continentCount;
}
inline bool isPlayerSlot(int p)
{
    return p >= 1 && p <= kPlayerSlots;
}

// The usable part of t's neighbour list: it ends at the first entry that is
// not a territory of this map (a 0, or anything a bad file left there) or
// after 16 entries. Empty for a t that is not a territory. Every reader of a
// neighbour list goes through here, so nothing reads outside a table.
std::span<const int32_t> neighboursOf(const Game& g, int t);

// Whether b stands in a's neighbour list.
bool isAdjacent(const Game& g, int a, int b);

// Neighbours of t not owned by currentPlayer; 0 if t is not a territory.
int32_t enemyNeighbourCount(const Game& g, int t);

// Recomputes ownedTerritories and ownedArmies of slots 1..8, weakestPlayer,
// the two leaders in slot 0, and marks players without territory dead once
// the rounds have begun (not in a set-up phase).
void recountPlayers(Game& g);

void computeSoleOwners(Game& g);

void snapshotStartPosition(Game& g);

}  // namespace orv
