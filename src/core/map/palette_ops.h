#pragma once

#include "map/map_image.h"
#include "map/palette.h"
#include "model/game.h"

namespace orv {

// Everything here works on the colour table only; no pixel is touched and
// nothing is drawn. The window repaints what these report as changed.

// True when t is hidden from the human players: hideNonAdjacent is 1 and no
// human owns t or one of its neighbours (always before the first round).
bool territoryHidden(const Game& g, int t);

// The colour territory t should show now: the live Hidden entry when it is
// hidden, else its owner's colour (slot 0's for an unowned territory).
Rgb territoryColour(const Game& g, const MapImage& image, int t);

// Copies the configured palette into the colour table: mode 0 every entry,
// mode 1 only entries 0..19. Does nothing without an image.
void pushPaletteToImage(MapImage& image, const Palette& palette, int mode);

// The configured colour of an index; black outside 0..255.
Rgb paletteColor(const Game& g, int index);

// Stores territoryColour in the entries of t (t in 1..territoryCount), or of
// every territory for t = -1 or 0. Returns true when an entry changed.
bool recolourTerritories(const Game& g, MapImage& image, int t);

// The connectors take the ocean's colour during a blockade and are white
// otherwise (not the configured colour: choosing a map colour restores it).
void applyConnectorColour(const Game& g, MapImage& image);

// One step of the two lights that run through the territories once the game
// is won. lit and restored are territory numbers; 0 means none.
struct MarqueeStep {
    bool idle = false;       // another screen is shown: nothing happens
    bool backToMap = false;  // the map screen was restored: repaint it all, show the panel
    int lit[2] = {0, 0};
    int restored[2] = {0, 0};
};

// Advances fromTerritory / toTerritory and clears markedTerritory on the
// first step (which also brings the map screen back). The caller lights the
// lit ones first, then gives each restored one its owner's colour. On maps of
// fewer than four territories lights that are not territories, or that are
// lit again at once, are left out.
MarqueeStep nextMarqueeStep(Game& g);

}  // namespace orv
