#pragma once

#include <string>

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

// Why a position that has come in (a saved game, a campaign scenario, after
// repairLoadedGame) cannot be played, in a sentence; empty when it can. Every
// value may lie in its range and the whole still be no game: a territory of
// a player who is not in it, or of nobody once the claiming is over, an
// owned territory without armies, an active player without land, no active
// player at all, or a phase the turn state machine has no row for (or one
// that only lasts inside a step). The simulator's --check invariants, which
// every step keeps.
std::string whyPositionCannotBePlayed(const Game& g);

// The messages of the refusal: "The saved game '%s' cannot be played: " and
// the reason, and the same of a campaign's scenario.
std::string impossibleSavedGameText(const std::string& path, const std::string& reason);
std::string impossibleScenarioText(const std::string& path, int scenario, const std::string& reason);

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
