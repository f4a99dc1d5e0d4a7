#pragma once

#include "model/display_settings.h"
#include "model/territory.h"

namespace orv {

struct WindowBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const WindowBox&, const WindowBox&) = default;
};

// Zoom (20..1000 %) and scroll position of the map in the window. All
// divisions truncate toward zero, in both directions.
struct MapView {
    int zoomPercent = 100;
    int scrollX = 0;
    int scrollY = 0;

    static MapView of(const DisplaySettings& d) { return {d.zoomPercent, d.scrollX, d.scrollY}; }

    int toWindowX(int x) const { return x * zoomPercent / 100 - scrollX; }
    int toWindowY(int y) const { return y * zoomPercent / 100 - scrollY; }
    int toMapX(int windowX) const { return (windowX + scrollX) * 100 / zoomPercent; }
    int toMapY(int windowY) const { return (windowY + scrollY) * 100 / zoomPercent; }

    WindowBox toWindow(const Territory& t) const
    {
        return {toWindowX(t.boxLeft), toWindowY(t.boxTop), toWindowX(t.boxRight), toWindowY(t.boxBottom)};
    }
};

}  // namespace orv
