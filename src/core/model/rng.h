#pragma once

#include <cstdint>

namespace orv {

// The one source of chance for the rules and the computer players. The order
// of draws decides the game, so everything that needs chance draws from here.
struct Rng {
    uint32_t state = 0;

    void seed(uint32_t s) { state = s; }

    // 0..32767
    int rand()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
};

}  // namespace orv
