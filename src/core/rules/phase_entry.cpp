/*
 * Sets the phase; a Plain entry leaves phaseEntered as it was.
 */
#include "rules/phase_entry.h"

namespace orv {

void enterPhase(Game& g, GamePhase next, Entry entry)
{
    g.state.gamePhase = next;
    if (entry == Entry::Fresh) g.step.phaseEntered = 1;
}

}  // namespace orv
