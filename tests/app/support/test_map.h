#pragma once

#include "map/map_image.h"
#include "model/game.h"

namespace orv::testing {

// A 640 x 480 map built by hand: twelve 160 x 160 territories in a 4 x 3
// grid with one-pixel borders and a strip of ocean along the bottom (the
// last 30 rows), two continents (1..6 and 7..12, bonus 3 and 10). Players 1
// (human) and 2 (computer) own the territories alternately, 3 armies each;
// round 1, player 1 to select an attacker.
void buildGridMap(Game& g, MapImage& image);

// The built-in "Orvantis" map loaded as the program loads it, with the
// default settings and palette, its territories dealt round the four
// default players with 1..140 armies in a fixed pattern. False when the map
// does not load.
bool loadDealtOrvantis(Game& g, MapImage& image);

// The centre of territory t in map pixels.
int gridCentreX(int t);
int gridCentreY(int t);

}  // namespace orv::testing
