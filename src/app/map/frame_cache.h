#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "map/map_image.h"
#include "map/map_painter.h"
#include "map/view_raster.h"
#include "model/game.h"

namespace orv {

// The window as the margins, the bevel and the zoomed picture leave it, at
// device resolution, kept for the current view. A full paint is then one
// plain blit of it plus the labels, at every zoom; a territory whose colour
// changed has just its own pixels filled again, and a new view (zoom,
// scroll, size, ratio) or a whole new picture redraws it all. The pixels are
// exactly those the margins and the picture paint directly.
class FrameCache {
public:
    void invalidate() { valid_ = false; }

    // Brings the cache up to date with frame, the device ratio r and the
    // raster (already synced; rgb is its picture) and returns it.
    const QImage& update(const MapFrame& frame, int r, const ViewRaster& raster, const QImage& rgb,
                         const Game& g, const MapImage& image);

    // Paints dirty (logical window pixels, the painter clipped to it) from
    // the cache: the margins too when withMargins, else the picture's part only.
    void paint(QPainter& p, const QRegion& dirty, bool withMargins) const;

    // What the last update redrew, for tests: 0 nothing, 1 some boxes, 2 all.
    int lastUpdateScope() const { return lastScope_; }
    // The logical window pixels a repaint of territory t must cover: every
    // one with a device pixel (at ratio r) of t's own, and the reach of its
    // army number. Nothing else of the window changes when t's colour or
    // number does.
    static QRegion territoryRegion(const MapFrame& frame, int r, const Game& g, const MapImage& image, int t,
                                   const QFont& font);

private:
    void redraw(const MapFrame& frame, const QImage& rgb, const QRect& dirty, bool margins);
    void refill(const Game& g, const MapImage& image, int t);

    QImage image_;
    MapFrame frame_;
    int ratio_ = 0;
    uint64_t serial_ = 0;
    bool valid_ = false;
    int lastScope_ = 0;
    std::vector<int> changed_;
};

// Copies the device pixels of area (logical) from image, a picture of the
// window at ratio r, to the same place; manyClipRects when the painter is
// clipped to a region of many rectangles.
void blitDevicePixels(QPainter& p, const QImage& image, int r, const QRect& area, bool manyClipRects);

}  // namespace orv
