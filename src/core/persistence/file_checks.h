#pragma once

#include "model/game.h"

namespace orv {

// Checks of values read from a file before anything uses them as an index,
// a count or a divisor. A false answer refuses the whole file.

// A player of a saved game or a scenario: the status must be 0..2, or who
// plays cannot be told; every other field is brought into its range
// (clampPlayer of value_ranges.h). False refuses the file.
bool makePlayerUsable(Player& p, int slot);

// The settings of a saved game or a scenario, brought into their ranges.
void makeSettingsUsable(GameSettings& s);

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
