#pragma once

#include <array>
#include <cstdint>

namespace orv {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 256 configured map colours; a new map image's colour table starts as a
// copy of it.
using Palette = std::array<Rgb, 256>;

}  // namespace orv
