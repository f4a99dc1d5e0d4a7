#pragma once

#include <cstdint>

#include "model/game_phase.h"

namespace orv {

// What the turn state machine keeps between two steps. None of it is stored
// in files: a loaded game starts from stepStateForLoadedGame().
struct StepState {
    // 1 right after entering a phase whose entry work or Exit handling
    // depends on it (the round start and choosing an attacker).
    int32_t phaseEntered = 0;
    int32_t roundBannerTicks = 0;  // steps the round banner still stays
    int32_t placementCursor = 1;   // next territory of a computer's placement to show
    int32_t pendingWarning = 0;    // warning code shown in the status panel, or 0
    int32_t computerAttacked = 0;  // result of the last computer attack step
    // The phase "Pause Game" replaced while the game is held in GamePhase::Held;
    // GamePhase::Held when the game is not paused.
    GamePhase phaseBeforePause = GamePhase::Held;

    friend bool operator==(const StepState&, const StepState&) = default;
};

}  // namespace orv
