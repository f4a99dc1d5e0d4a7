/*
 * Resets the territory selections held in the game state and opens the army-count box, storing its
 * answer there.
 */
#include "rules/selection.h"

#include <algorithm>

namespace orv {

void repaintTerritory(GameUi& ui, const Game& g, int t)
{
    if (isTerritory(g, t)) ui.refreshTerritoryColors(t);
}

namespace {

void clearSelection(int32_t& field, const Game& g, GameUi& ui)
{
    const int was = field;
    // The field is zeroed before the repaint, so the refresh finds the territory already
    // unselected.
    field = 0;
    repaintTerritory(ui, g, was);
}

}  // namespace

void clearFromTerritory(Game& g, GameUi& ui)
{
    clearSelection(g.state.fromTerritory, g, ui);
}
void clearToTerritory(Game& g, GameUi& ui)
{
    clearSelection(g.state.toTerritory, g, ui);
}
void clearMarkedTerritory(Game& g, GameUi& ui)
{
    clearSelection(g.state.markedTerritory, g, ui);
}

int askArmies(Game& g, GameUi& ui, int minimum, int maximum)
{
    // std::clamp below needs a lower bound no greater than the upper: 5 and 3 become 5 and 5.
    maximum = std::max(minimum, maximum);
    // Saved games record the last box's minimum.
    g.state.armyBoxMinimum = minimum;
    const int chosen = std::clamp(ui.askArmyCount(minimum, maximum), minimum, maximum);
    g.state.armiesToPlace = chosen;
    return chosen;
}

}  // namespace orv
