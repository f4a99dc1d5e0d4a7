#pragma once

#include <array>
#include <cstdint>

#include "limits.h"

namespace orv {

struct Territory {
    int32_t owner = 0;   // 0 only while territories are being dealt
    int32_t armies = 0;  // 0 only transiently
    int32_t continent = 0;
    // Ended by the first 0, or full at 16 entries. Read it through
    // neighboursOf(), which also stops at any entry that is not a territory.
    std::array<int32_t, kMaxNeighbours> neighbours{};
    int32_t labelX = 0;
    int32_t labelY = 0;
    int32_t placedThisTurn = 0;
    int32_t ownershipChanges = 0;
    int32_t boxLeft = 0;
    int32_t boxTop = 0;
    int32_t boxRight = 0;
    int32_t boxBottom = 0;

    friend bool operator==(const Territory&, const Territory&) = default;
};

struct Continent {
    int32_t bonus = 0;
    int32_t labelX = 0;
    int32_t labelY = 0;
    int32_t firstTerritory = 0;
    int32_t memberCount = 0;
    int32_t aiScore = 0;
    int32_t aiOrder = 0;
    int32_t soleOwner = 0;
    // Element 0: unowned territories while computers claim; also aiWork, the
    // working copy of aiScore while aiOrder is computed (never at the same time).
    std::array<int32_t, kPlayerSlots + 1> claimShare{};

    int32_t& aiWork() { return claimShare[0]; }
    int32_t aiWork() const { return claimShare[0]; }

    friend bool operator==(const Continent&, const Continent&) = default;
};

}  // namespace orv
