#pragma once

#include <cstdint>

namespace orv {

// The state of the turn state machine. Stored in saved games, so the values
// are fixed; a file may hold any other int32_t, which no phase handles.
enum class GamePhase : int32_t {
    Restart = -30,
    SetUp = -20,
    Claiming = -15,
    RoundStart = 0,
    BlockadeRound = 1,
    TurnStart = 10,
    Rebellion = 11,       // only for a moment, while a rebellion is carried out
    Plague = 12,          // only for a moment, while a plague strikes
    TurnStartSpare = 13,  // never set by the rules; a file holding it starts the turn as 10
    ArmiesComputed = 15,
    PlaceSelect = 20,
    PlaceAmount = 25,
    SelectAttacker = 30,
    SelectDefender = 35,
    Attack = 40,
    ContinueAttack = 42,
    SelectDonor = 45,
    SelectReceiver = 50,
    FreeMove = 55,
    EndTurn = 60,
    GameWon = 100,
    Held = 200,         // no step runs: no game, a game being set up, or paused
    Eliminating = 300,  // only for a moment, while an eliminated player is recorded
};

// The phases of the turn state machine's table; a file may hold any other
// value.
constexpr bool isKnownPhase(GamePhase p)
{
    switch (p) {
        case GamePhase::Restart:
        case GamePhase::SetUp:
        case GamePhase::Claiming:
        case GamePhase::RoundStart:
        case GamePhase::BlockadeRound:
        case GamePhase::TurnStart:
        case GamePhase::Rebellion:
        case GamePhase::Plague:
        case GamePhase::TurnStartSpare:
        case GamePhase::ArmiesComputed:
        case GamePhase::PlaceSelect:
        case GamePhase::PlaceAmount:
        case GamePhase::SelectAttacker:
        case GamePhase::SelectDefender:
        case GamePhase::Attack:
        case GamePhase::ContinueAttack:
        case GamePhase::SelectDonor:
        case GamePhase::SelectReceiver:
        case GamePhase::FreeMove:
        case GamePhase::EndTurn:
        case GamePhase::GameWon:
        case GamePhase::Held:
        case GamePhase::Eliminating:
            return true;
    }
    return false;
}

// Territories are being dealt or claimed: the rounds have not begun.
constexpr bool isSetUpPhase(GamePhase p)
{
    return p == GamePhase::Restart || p == GamePhase::SetUp || p == GamePhase::Claiming;
}

// Before a turn's attacks: set-up, the start of a round or turn, placement.
constexpr bool isBeforeAttacks(GamePhase p)
{
    switch (p) {
        case GamePhase::RoundStart:
        case GamePhase::BlockadeRound:
        case GamePhase::TurnStart:
        case GamePhase::Rebellion:
        case GamePhase::Plague:
        case GamePhase::TurnStartSpare:
        case GamePhase::ArmiesComputed:
        case GamePhase::PlaceSelect:
        case GamePhase::PlaceAmount:
            return true;
        default:
            return isSetUpPhase(p);
    }
}

}  // namespace orv
