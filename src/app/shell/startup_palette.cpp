/*
 * Resets the whole palette and the colours of all player records, slot 0 included, overwriting
 * what the game held.
 */
#include "shell/startup_palette.h"

#include "model/defaults.h"

namespace orv {

void applyStartupPalette(Game& g)
{
    g.palette = Palette{};
    g.palette[10] = {0, 0, 255};
    g.palette[11] = {0, 0, 0};
    g.palette[12] = {0, 0, 0};
    g.palette[13] = {255, 255, 255};
    g.palette[14] = {191, 191, 191};
    g.palette[15] = {255, 255, 255};
    g.palette[16] = {255, 255, 255};
    g.palette[18] = {127, 127, 127};
    // Both ends count, so 200 entries become the same grey.
    for (int i = 20; i <= 219; ++i) g.palette[i] = {127, 127, 127};
    for (int p = 0; p <= kPlayerSlots; ++p) g.playerRecords[p].colour = defaultPlayerColour(p);
}

}  // namespace orv
