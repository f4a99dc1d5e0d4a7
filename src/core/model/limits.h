#pragma once

namespace orv {

inline constexpr int kPlayerSlots = 8;       // slots 1..8; slot 0 is never a player
inline constexpr int kMaxTerritories = 200;  // territories 1..territoryCount
inline constexpr int kMaxContinents = 50;    // continents 1..continentCount
inline constexpr int kMaxNeighbours = 16;    // a full list has no terminating 0
inline constexpr int kHistoryRounds = 1000;  // entries 1..999 are recorded
inline constexpr int kCaptureRounds = 2000;  // entries 1000..1999 always stay 0
inline constexpr int kMaxCandidatePairs = 1000;

inline constexpr int kNameSize = 28;
inline constexpr int kPathSize = 256;

}  // namespace orv
