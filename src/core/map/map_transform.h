#pragma once

namespace orv {

// Zoom (20..1000 %) and scroll position of the map in the window. All
// divisions truncate toward zero, in both directions.
struct MapView {
    int zoomPercent = 100;
    int scrollX = 0;
    int scrollY = 0;

    int toWindowX(int x) const { return x * zoomPercent / 100 - scrollX; }
    int toWindowY(int y) const { return y * zoomPercent / 100 - scrollY; }
    int toMapX(int windowX) const { return (windowX + scrollX) * 100 / zoomPercent; }
    int toMapY(int windowY) const { return (windowY + scrollY) * 100 / zoomPercent; }
};

}  // namespace orv
