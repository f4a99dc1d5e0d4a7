#pragma once

#include <QFont>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/map_image.h"
#include "map/map_painter.h"
#include "model/game.h"

namespace orv {

// The regions of the last few territories repainted on their own
// (FrameCache::territoryRegion), kept: both steps of a flash repaint the
// same territory's region, and working it out costs as much as writing a
// sixth of its pixels. An entry serves only a call with all it was worked
// out from unchanged: the territory, the view, the window and map sizes, the
// ratio, the territory's box and label point, the width its number is
// allowed (eight digits, or its own when longer), the map's pixels (by
// where they are kept) and the font. A map whose pixels change in place
// must be announced with clear(), as the true-colour copy's is.
class TerritoryRegions {
public:
    QRegion of(const MapFrame& frame, int r, const Game& g, const MapImage& image, int t, const QFont& font);
    void clear() { entries_.clear(); }
    // Whether the last call of of() found its region kept, for tests.
    bool lastWasKept() const { return lastKept_; }

private:
    struct Key {
        int t, territoryCount, r;
        int zoom, scrollX, scrollY;
        QSize client;
        int mapWidth, mapHeight;
        int boxLeft, boxTop, boxRight, boxBottom, labelX, labelY, numberWidth;
        const uint8_t* pixels;
        size_t pixelCount;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        QFont font;
        QRegion region;
    };
    static constexpr size_t kKept = 8;  // the marquee lights a few territories at a time

    std::vector<Entry> entries_;  // the latest last
    bool lastKept_ = false;
};

}  // namespace orv
