#pragma once

#include "model/colour.h"

namespace orv {

// Fixed entries of the map's colour table. Territory t is drawn in entry 19 + t.
enum PaletteSlot : int {
    Ocean = 10,
    ArmyNumbers = 11,
    Border = 12,
    Highlight = 13,
    ContinentValue = 14,
    Connector = 15,
    Flash = 16,
    Hidden = 18,
    FirstTerritorySlot = 20,
};

inline constexpr int territorySlot(int t)
{
    return 19 + t;
}

}  // namespace orv
