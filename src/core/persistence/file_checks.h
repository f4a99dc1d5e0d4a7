#pragma once

#include "model/game.h"

namespace orv {

// Checks of values read from a file before anything uses them as an index,
// a count or a divisor. A false answer refuses the whole file.

// status 0..2. A kind that is not 1..4 is read as Balanced, so that the slot
// still names a computer personality.
bool makePlayerUsable(Player& p);

// territoriesPerArmy divides the new-army count; it must be at least 1.
bool settingsUsable(const GameSettings& s);

// currentPlayer 1..8; the selected and marked territories 0..T; the player
// slots it names 0..8; a known map source; no negative round or count.
bool stateUsable(const GameStateBlock& b, int territoryCount);

bool flagsUsable(const GameFlagsBlock& b);

inline bool isOwnerValue(int32_t owner)
{
    return owner >= 0 && owner <= kPlayerSlots;
}

// Far more armies than a territory gathers in any game, and few enough that
// the armies of all 200 territories add up without overflow.
inline constexpr int32_t kMaxTerritoryArmies = 10'000'000;

inline bool isArmyCount(int32_t armies)
{
    return armies >= 0 && armies <= kMaxTerritoryArmies;
}

}  // namespace orv
