#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <array>
#include <cstdint>
#include <vector>

#include "map/direct_pixels.h"
#include "map/map_image.h"
#include "map/map_painter.h"
#include "map/view_raster.h"
#include "model/game.h"

namespace orv {

// A territory's own device runs map row by map row, as FrameCache last
// found them for a repaint of it, with what they were found from; for the
// frame cache's own use.
struct KeptTerritoryRuns {
    bool valid = false;
    std::array<int, 14> key{};  // its device box, zoom, scroll and slot, the map's size
    const uint8_t* pixels = nullptr;
    std::vector<size_t> start;  // where each map row's runs begin, from the box's top; one more at the end
    std::vector<std::pair<int, int>> runs;
};

// The window as the margins, the bevel and the zoomed picture leave it, at
// device resolution, kept for the current view. A full paint is then one
// plain blit of it plus the labels, at every zoom; a new view (zoom, scroll,
// size, ratio) or a whole new picture redraws it all, but a scroll only
// moves the pixels still in view and draws the strips that come into view
// (a scroll is whole logical pixels, so whole device pixels: every pixel is
// the one a redraw would give it). The rows are a ring: a vertical scroll
// moves where the first row is kept instead of moving the pixels; a
// horizontal one moves each row's pixels in place. A territory whose
// colour changed is stale: its own pixels are filled again only before a
// paint copies them, and a repaint of that territory itself writes them
// straight into the target, once, without the cache. The pixels are exactly
// those the margins and the picture paint directly.
class FrameCache {
public:
    void invalidate() { valid_ = false; }

    // Brings the cache up to date with frame, the device ratio r and the
    // raster (already synced; rgb is its picture): redrawn for a new view,
    // moved for a scroll, and the territories changed since noted stale.
    void update(const MapFrame& frame, int r, const ViewRaster& raster, const QImage& rgb, const Game& g);

    // Paints dirty (logical window pixels, the painter clipped to it) from
    // the cache: the margins too when withMargins, else the picture's part
    // only. territory is the one whose repaint this is (0: none): where the
    // painter's pixels can be written directly its own are filled there and
    // the rest copied from the cache; every other stale territory the paint
    // reaches is filled in the cache first.
    void paint(QPainter& p, const QRegion& dirty, bool withMargins, const Game& g, const MapImage& image,
               int territory = 0);

    // What the last update did, for tests: 0 nothing, 1 noted some
    // territories stale, 2 redrew it all, 3 moved it by a scroll and drew
    // what came into view.
    int lastUpdateScope() const { return lastScope_; }
    // Whether the last paint wrote its territory straight into the target, for tests.
    bool lastPaintWasDirect() const { return lastDirect_; }
    // The picture as it stands (its rows in window order), stale territories included, for tests.
    QImage picture() const;
    // The logical window pixels a repaint of territory t must cover: every
    // one with a device pixel (at ratio r) of t's own, and the reach of its
    // army number. Nothing else of the window changes when t's colour or
    // number does.
    static QRegion territoryRegion(const MapFrame& frame, int r, const Game& g, const MapImage& image, int t,
                                   const QFont& font);

private:
    // Draws dirty (logical window pixels) of frame afresh, where the ring keeps them.
    void redraw(const MapFrame& frame, const QImage& rgb, const QRect& dirty, bool margins);
    // The row of the window's device row dy.
    QRgb* line(int dy)
    {
        return reinterpret_cast<QRgb*>(image_.bits() + ringRow(dy) * image_.bytesPerLine());
    }
    const QRgb* line(int dy) const
    {
        return reinterpret_cast<const QRgb*>(image_.constBits() + ringRow(dy) * image_.bytesPerLine());
    }
    qsizetype ringRow(int dy) const
    {
        const int row = dy + firstRow_;
        return row < image_.height() ? row : row - image_.height();
    }
    // Moves the pixels still in view by the scroll from frame_ to frame and
    // draws the strips that come into view; false when nothing stays in view.
    bool scroll(const MapFrame& frame, const QImage& rgb);
    void refill(const Game& g, const MapImage& image, int t);
    // Fills the stale territories (but except) whose boxes meet devices.
    void catchUp(const Game& g, const MapImage& image, const QRect& devices, int except);
    // dirty (within area) into out: t's own pixels filled in its colour, the rest from the cache.
    void compose(const DirectPixels& out, const QRegion& dirty, const QRect& area, const Game& g,
                 const MapImage& image, int t) const;

    QImage image_;
    int firstRow_ = 0;  // the row of image_ that holds the window's first device row
    MapFrame frame_;
    int ratio_ = 0;
    uint64_t serial_ = 0;
    bool valid_ = false;
    int lastScope_ = 0;
    bool lastDirect_ = false;
    std::vector<int> changed_;
    std::vector<int> stale_;             // territories whose own pixels here show an older colour
    mutable KeptTerritoryRuns ownRuns_;  // of the territory last composed, for its next repaint
};

// Copies the device pixels of area (logical) from image, a picture of the
// window at ratio r, to the same place (from sourceRows device rows further
// down the image); manyClipRects when the painter is clipped to a region of
// many rectangles.
void blitDevicePixels(QPainter& p, const QImage& image, int r, const QRect& area, bool manyClipRects,
                      int sourceRows = 0);

}  // namespace orv
