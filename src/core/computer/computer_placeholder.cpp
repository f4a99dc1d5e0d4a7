// Stand-in decisions until the computer players are written: claim the first
// unowned territory, put every new army on the first own territory, never
// attack, never move.

#include "computer/computer_turn.h"

namespace orv {

int computerClaimTerritory(Game& g, GameUi&)
{
    for (int t = 1; t <= g.territoryCount; ++t)
        if (g.territories[t].owner == 0) return t;
    return 0;
}

void computerPlaceArmies(Game& g, GameUi&)
{
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].placedThisTurn = 0;
    for (int t = 1; t <= g.territoryCount; ++t) {
        if (g.territories[t].owner != g.state.currentPlayer) continue;
        if (g.state.armiesToPlace < 1) return;
        g.territories[t].armies += g.state.armiesToPlace;
        g.territories[t].placedThisTurn = g.state.armiesToPlace;
        g.state.armiesToPlace = 0;
        return;
    }
}

int computerAttackStep(Game&, GameUi&) { return 0; }

int computerFreeMove(Game&, GameUi&) { return 0; }

}  // namespace orv
