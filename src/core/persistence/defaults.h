#pragma once

#include "model/game.h"

namespace orv {

// The program's built-in settings: every player set-up, the display and
// sound switches, the rule and start settings, and a reset of the game state
// to "no game". The players' colours and placementBoxType are left alone;
// colours belong to applyDefaultPalette.
void applyDefaults(Game& g);

// The map colours and the players' colours. Cannot fail.
void applyDefaultPalette(Game& g);

SoundSettings defaultSoundSettings();

}  // namespace orv
