#pragma once

#include <cstdint>

#include "model/game.h"

namespace orv {

// Holds the game busy for as long as it lives, so the step timer and map
// clicks stay out while a step or a dialog runs. On leaving it first delivers
// the input the nested loops held back, while the game is still busy so that
// input is dropped, and then gives the flag back as it found it: a dialog
// opened inside a step leaves the step's hold alone.
class BusyScope {
public:
    explicit BusyScope(Game& game);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Game& game_;
    int32_t previous_;
};

}  // namespace orv
