#pragma once

#include "model/game.h"

namespace orv {

// Sub-steps of the computer player's placement; each may put part of
// armiesToPlace on the source of one ranked pair.

// Reinforces a pair facing a continent that an opponent holds whole, or,
// failing one, a pair next to such a continent.
void reinforceToBreakContinent(Game& g);
void reinforceToApproachContinent(Game& g);

// From round 5 on: reinforces against the opponent who would get the most new
// armies, in the continent where it holds the largest share.
void reinforceAgainstStrongest(Game& g);

// Adds n armies to t and to its placement mark, taking them from armiesToPlace.
inline void addArmies(Game& g, int t, int32_t n)
{
    g.territories[t].armies += n;
    g.territories[t].placedThisTurn += n;
    g.state.armiesToPlace -= n;
}

}  // namespace orv
