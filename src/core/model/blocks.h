#pragma once

#include <array>
#include <cstdint>

#include "game_phase.h"
#include "limits.h"

namespace orv {

// The blocks below are stored whole in saved games (and the two settings
// blocks in the configuration file); record_codec.h encodes them field by
// field, together with the reserved words between the fields.

struct GameFlagsBlock {
    int32_t noGame = 1;
    int32_t busy = 0;
    int32_t allHumansDead = 0;
    int32_t eliminationBonusPending = 0;
    int32_t startingPlayer = 0;
    int32_t capturedThisTurn = 0;

    friend bool operator==(const GameFlagsBlock&, const GameFlagsBlock&) = default;
};
inline constexpr int kGameFlagsBlockSize = 40;

// Where the game's map comes from. Stored in saved games.
enum class MapSource : int32_t {
    MapFile = -1,  // the file at mapPath
    Orvantis = 0,  // the built-in maps
    Australia = 1,
};

constexpr bool isBuiltInMap(MapSource s)
{
    return s == MapSource::Orvantis || s == MapSource::Australia;
}

struct GameStateBlock {
    int32_t currentPlayer = 1;
    GamePhase gamePhase = GamePhase::Held;
    int32_t gameEndedMark = 0;  // -1 once a game has ended; stored, never read
    int32_t armiesToPlace = 0;
    int32_t candidatePairCount = 0;
    int32_t armyBoxMinimum = 0;
    int32_t fromTerritory = 0;
    int32_t toTerritory = 0;
    int32_t markedTerritory = 0;
    int32_t roundNumber = 0;
    int32_t bonusMultiplier = 0;
    int32_t freeMovesLeft = 0;
    int32_t blockadeActive = 0;
    int32_t lastDefender = 0;
    int32_t weakestPlayer = 0;
    int32_t mapType = 0;
    MapSource mapSource = MapSource::Orvantis;
    int32_t campaignActive = 0;
    std::array<char, kPathSize> savedGamePath{};
    std::array<char, kPathSize> mapPath{};

    friend bool operator==(const GameStateBlock&, const GameStateBlock&) = default;
};
inline constexpr int kGameStateBlockSize = 592;

enum BonusArmiesMode : int32_t {
    BonusNone = 0,
    BonusFixed5 = 1,
    BonusFixed10 = 2,
    BonusFixed15 = 3,
    BonusEscalating5 = 4,
    BonusEscalating10 = 5,
};

enum AttackScoring : int32_t {
    ScoringWeighted = 0,
    ScoringDice = 1,
    ScoringEvenChances = 2,
    ScoringWildlyRandom = 3,
    ScoringPureLogic = 4,
};

enum FreeMoveMode : int32_t {
    FreeMovesNone = 0,
    FreeMovesOne = 1,
    FreeMovesTwo = 2,
    FreeMovesUnlimited = 3,
    FreeMovesOneIfCaptured = 4,
    FreeMovesTwoIfCaptured = 5,
    FreeMovesUnlimitedIfCaptured = 6,
};

enum BlockadeMode : int32_t {
    BlockadeNone = 0,
    BlockadeRandomLow = 1,
    BlockadeRandomMedium = 2,
    BlockadeRandomHigh = 3,
    BlockadeEverySecond = 4,
    BlockadeEveryFourth = 5,
    BlockadeEveryTenth = 6,
};

enum TerritorySelection : int32_t {
    SelectionRandom = 0,
    SelectionSemiRandom = 1,
    SelectionEachPlayer = 2,
    SelectionManual = 3,
};

struct RuleSettingsBlock {
    int32_t randomPlagues = 0;
    int32_t minNewArmies = 2;
    int32_t maxNewArmies = 9999;
    int32_t maxArmiesPerTerritory = 999;
    int32_t territoriesPerArmy = 3;
    int32_t bonusArmiesMode = BonusEscalating5;
    int32_t attackScoring = ScoringWeighted;
    int32_t randomRebellions = 0;  // three decimal digits H T U
    int32_t freeMoveMode = FreeMovesOne;
    int32_t hideNonAdjacent = 0;  // 2: on but suspended
    int32_t blockadeMode = BlockadeNone;
    int32_t teamPlay = 0;
    int32_t randomPlayerOrder = 0;
    int32_t newContinentPenalty = 0;

    friend bool operator==(const RuleSettingsBlock&, const RuleSettingsBlock&) = default;
};
inline constexpr int kRuleSettingsBlockSize = 80;

struct StartSettingsBlock {
    int32_t minStartingArmies = 1;
    int32_t maxStartingArmies = 4;
    int32_t settingsLocked = 0;
    // 1 once a campaign scenario has started, 0 from the defaults; never
    // read, and every file holds 0 in its place.
    int32_t campaignScenarioStarted = 0;
    int32_t territorySelection = SelectionRandom;
    int32_t selectStartingPlayer = 0;

    friend bool operator==(const StartSettingsBlock&, const StartSettingsBlock&) = default;
};
inline constexpr int kStartSettingsBlockSize = 40;

struct GameSettings {
    RuleSettingsBlock rules;
    StartSettingsBlock start;

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

}  // namespace orv
