#pragma once

#include <cstdint>
#include <ostream>

#include "model/game.h"
#include "port/game_ui.h"

namespace orv {

// Test messages show a named state as the number the files store.
inline std::ostream& operator<<(std::ostream& os, GamePhase p)
{
    return os << static_cast<int32_t>(p);
}

inline std::ostream& operator<<(std::ostream& os, SoundEvent e)
{
    return os << static_cast<int32_t>(e);
}

}  // namespace orv
