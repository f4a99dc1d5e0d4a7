#pragma once

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// At the start of a turn, by the "Random Rebellions" digits H T U: may hand
// territories of the strongest player to the weakest (U 1), of the weakest
// to the strongest (U 2), or either at random (U 3). The loser keeps at least
// one territory and must hold four or more.
void rebellionCheck(Game& g, GameUi& ui);

// At the start of a turn, with "Random Plagues" on: may bring the biggest
// army (10 or more) of a leading player down to 1.
void plagueCheck(Game& g, GameUi& ui);

}  // namespace orv
