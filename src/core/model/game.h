#pragma once

#include <array>
#include <cstdint>

#include "blocks.h"
#include "colour.h"
#include "display_settings.h"
#include "game_phase.h"
#include "limits.h"
#include "player.h"
#include "rng.h"
#include "step_state.h"
#include "territory.h"

namespace orv {

// Entry r: the player's armies and territories at the start of round r.
struct PlayerHistory {
    std::array<int32_t, kHistoryRounds> armiesByRound{};
    std::array<int32_t, kHistoryRounds> territoriesByRound{};

    friend bool operator==(const PlayerHistory&, const PlayerHistory&) = default;
};

struct StartSnapshotEntry {
    uint8_t owner = 0;
    int32_t armies = 0;

    friend bool operator==(const StartSnapshotEntry&, const StartSnapshotEntry&) = default;
};

// The loaded map's names, as the map readers set them.
struct MapInfo {
    std::array<char, 127> mapTitle{};
    std::array<char, 256> mapDescription{};
};

struct CandidatePair {
    int32_t from = 0;
    int32_t to = 0;

    friend bool operator==(const CandidatePair&, const CandidatePair&) = default;
};

// What the computer players keep between their decisions.
struct ComputerMemory {
    // Positions 1..candidatePairCount; position 1 is the most preferred pair.
    std::array<CandidatePair, kMaxCandidatePairs + 1> candidatePairs{};
    // Scratch list of the same shape; an entry whose from is 0 is empty.
    std::array<CandidatePair, kMaxCandidatePairs + 1> pairScratch{};
    int32_t lastFreeMoveFrom = 0;
    int32_t lastFreeMoveTo = 0;
};

// The one game the program holds. Every table has a fixed size; element 0 of
// players, territories and continents is never a game object (player slot 0
// carries the unowned colour and the two leader results of the recount).
struct Game {
    std::array<Player, kPlayerSlots + 1> playerRecords{};
    std::array<Territory, kMaxTerritories + 1> territories{};
    std::array<Continent, kMaxContinents + 1> continents{};
    int32_t territoryCount = 0;
    int32_t continentCount = 0;

    GameFlagsBlock flags;
    GameStateBlock state;
    GameSettings settings;

    std::array<PlayerHistory, kPlayerSlots + 1> playerHistory{};  // slots 1..8
    std::array<int32_t, kCaptureRounds> capturesByRound{};
    std::array<StartSnapshotEntry, kMaxTerritories + 1> startSnapshot{};

    MapInfo map;
    DisplaySettings display;
    SoundSettings sounds;
    Palette palette{};

    ComputerMemory computer;
    StepState step;
    Rng rng;  // the only source of chance

    int32_t leaderByTerritories() const { return playerRecords[0].ownedTerritories; }
    int32_t leaderByArmies() const { return playerRecords[0].ownedArmies; }
};

}  // namespace orv
