#pragma once

#include <functional>

#include "map/hit_test.h"
#include "map/map_image.h"
#include "model/game.h"
#include "shell/shell_state.h"

namespace orv {

class MapWidget;

// Colours and highlights territories through the colour table and repaints
// just the boxes concerned, at once, so each flash is on screen for its time.
class MapHighlighter {
public:
    using Pause = std::function<void(int milliseconds)>;

    MapHighlighter(Game& game, MapImage& image, MapWidget& widget, const ShellState& shell, Pause pause);

    // t in 1..territoryCount, or -1 / 0 for all.
    void refreshTerritoryColors(int t);
    void flashTerritory(int t);
    void flashTerritoryAndPause(int t);
    // showPanel is called when the win brings the map screen back.
    void advanceGameOverMarquee(const std::function<void()>& showPanel);
    void invalidateContinentLabel(int c);
    void updateConnectorColour();

    // The visual answer to a click: rings around the click point, then a flash.
    void answerClick(const HitResult& hit);

private:
    void repaintTerritory(int t);
    bool currentPlayerIsHuman() const;

    Game& game_;
    MapImage& image_;
    MapWidget& widget_;
    const ShellState& shell_;
    Pause pause_;
};

}  // namespace orv
