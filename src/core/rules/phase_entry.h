#pragma once

#include <utility>

#include "model/game.h"

namespace orv {

// How a transition treats phaseEntered: Fresh marks the next phase as just
// entered, for the phases whose entry work or Exit handling depends on it.
enum class Entry { Plain, Fresh };

// The one place the phase changes. The turn state machine calls it with what
// the rules it ran reported; the game's start, pause and end use it too.
void enterPhase(Game& g, GamePhase next, Entry entry = Entry::Plain);

// A phase set only for a moment, while `during` runs, so that the status
// panel could show it (a rebellion, a plague, an eliminated player); the
// phase set before comes back afterwards.
template <class During>
void passThroughPhase(Game& g, GamePhase moment, During&& during)
{
    const GamePhase before = g.state.gamePhase;
    enterPhase(g, moment);
    std::forward<During>(during)();
    enterPhase(g, before);
}

}  // namespace orv
