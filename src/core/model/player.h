#pragma once

#include <array>
#include <cstdint>

#include "colour.h"
#include "limits.h"

namespace orv {

enum PlayerStatus : int32_t { StatusInactive = 0, StatusActive = 1, StatusDead = 2 };

enum PlayerKind : int32_t { Human = 1, Aggressive = 2, Defensive = 3, Balanced = 4 };

enum AttackPreference : int32_t {
    NoPreference = 0,
    PrefersHumanPlayers = 1,
    PrefersComputerPlayers = 2,
    PrefersStrongPlayers = 3,
    PrefersWeakPlayers = 4,
    PrefersVengeance = 5,
};

enum Strategy : int32_t { StrategyStandard = 0, StrategyBlitzkrieg = 1, StrategyMaginotLine = 2 };

// One player slot. Stored whole, as a 128-byte record, in saved games, the
// configuration file and campaign files (see record_codec.h).
struct Player {
    std::array<char, kNameSize> name{};
    int32_t status = StatusInactive;
    int32_t kind = Human;
    int32_t intelligence = 8;
    int32_t favorsAttacking = NoPreference;
    int32_t strategy = StrategyStandard;
    int32_t team = 0;
    int32_t dislikesHumans = 0;
    int32_t cheats = 0;
    int32_t ownedTerritories = 0;  // slot 0: leaderByTerritories
    int32_t ownedArmies = 0;       // slot 0: leaderByArmies
    int32_t exchangesWon = 0;
    int32_t exchangesLost = 0;
    int32_t hadTurnThisRound = 0;
    // Element q: exchanges in which player q attacked this player; element 0
    // is a work slot of the computer players.
    std::array<int32_t, kPlayerSlots + 1> attacksReceived{};
    Rgb colour;

    friend bool operator==(const Player&, const Player&) = default;
};

inline constexpr int kPlayerRecordSize = 128;

inline bool isHuman(const Player& p)
{
    return p.kind == Human;
}

}  // namespace orv
