#pragma once

#include <algorithm>
#include <array>

namespace orv {

// The zoom percentages the Display dialog offers, smallest first.
inline constexpr std::array<int, 8> kZoomSteps{50, 66, 75, 90, 100, 150, 200, 400};

// The next step above (direction > 0) or below the current zoom; a zoom
// between two steps goes to the nearer one in that direction, and the ends stay.
inline int nextZoomStep(int zoom, int direction)
{
    if (direction > 0) {
        for (const int s : kZoomSteps)
            if (s > zoom) return s;
        return std::max(zoom, kZoomSteps.back());
    }
    for (auto s = kZoomSteps.rbegin(); s != kZoomSteps.rend(); ++s)
        if (*s < zoom) return *s;
    return std::min(zoom, kZoomSteps.front());
}

// The largest whole percentage (20..1000) at which a map of mapWidth x
// mapHeight fits into a client of width x height.
inline int fittingZoom(int width, int height, int mapWidth, int mapHeight)
{
    if (mapWidth < 1 || mapHeight < 1) return 100;
    return std::clamp(std::min(width * 100 / mapWidth, height * 100 / mapHeight), 20, 1000);
}

}  // namespace orv
