#pragma once

#include <cstdint>

#include "model/game.h"

namespace orv {

// The four records of the Attack Statistics view, over the players that have
// a statistics row, in slot order. Every comparison is strict, so a tie keeps
// the earlier player. A player of 0 means none (the swatch stays empty).
struct AttackRecords {
    int mostAggressive = 0;
    int favoriteVictim = 0;
    int32_t attacksMade = 0;      // by the most aggressive player, on anyone
    int32_t attacksOnVictim = 0;  // by the most aggressive player on its victim

    int mostAttacked = 0;
    int primaryFoe = 0;
    int32_t attacksReceived = 0;  // on the most attacked player, by anyone
    int32_t attacksFromFoe = 0;

    int luckiest = 0;
    int32_t luckiestPercent = 0;
    int unluckiest = 0;
    int32_t unluckiestPercent = 100;
};

AttackRecords attackRecords(const Game& g);

}  // namespace orv
