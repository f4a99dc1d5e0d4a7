#pragma once

#include "model/model_ops.h"
#include "port/game_ui.h"

namespace orv {

inline bool ownedBy(const Game& g, int t, int player)
{
    return isTerritory(g, t) && g.territories[t].owner == player;
}

inline bool isCurrentHuman(const Game& g)
{
    return isPlayerSlot(g.state.currentPlayer) && isHuman(g.playerRecords[g.state.currentPlayer]);
}

// Repaints t when it is a territory of this map.
void repaintTerritory(GameUi& ui, const Game& g, int t);

// Set the selection to 0 and repaint what it pointed at.
void clearFromTerritory(Game& g, GameUi& ui);
void clearToTerritory(Game& g, GameUi& ui);
void clearMarkedTerritory(Game& g, GameUi& ui);

// Opens the army-count box for minimum..maximum (maximum raised to minimum
// when below it). The count comes back in armiesToPlace and as the result,
// always inside the range whatever the box answered.
int askArmies(Game& g, GameUi& ui, int minimum, int maximum);

}  // namespace orv
