/*
 * Picks the active opponent with the highest computeNewArmies result; the lowest number wins a
 * tie, and 1 comes back when nobody exceeds 0.
 */
#include "computer_context.h"
#include "rules/new_armies.h"

namespace orv {

int32_t strongestOpponent(const Game& g)
{
    int32_t strongest = 1;
    int32_t most = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        if (p == g.state.currentPlayer || g.playerRecords[p].status != StatusActive) continue;
        const int32_t armies = computeNewArmies(g, p);
        if (armies > most) {
            most = armies;
            strongest = p;
        }
    }
    return strongest;
}

}  // namespace orv
