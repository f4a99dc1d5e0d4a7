#pragma once

#include <array>

#include "model/colour.h"
#include "model/game.h"
#include "model/limits.h"

namespace orv {

// Player colours that people with the common colour-vision deficiencies
// still tell apart: the Okabe-Ito set, its black replaced by a near white
// so that no territory vanishes into its borders. Element p is player p's.
inline constexpr std::array<Rgb, kPlayerSlots + 1> kColourBlindSafeColours{{
    {127, 127, 127},  // slot 0: unowned, as always
    {230, 159, 0},    // orange
    {86, 180, 233},   // sky blue
    {0, 158, 115},    // bluish green
    {240, 228, 66},   // yellow
    {0, 114, 178},    // blue
    {213, 94, 0},     // vermillion
    {204, 121, 167},  // reddish purple
    {240, 240, 240},  // near white
}};

// Gives players 1..8 the colour-blind safe colours.
inline void applyColourBlindSafeColours(Game& g)
{
    for (int p = 1; p <= kPlayerSlots; ++p) g.playerRecords[p].colour = kColourBlindSafeColours[p];
}

}  // namespace orv
