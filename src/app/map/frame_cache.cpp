#include "map/frame_cache.h"

#include <algorithm>

#include "map/palette.h"

namespace orv {

namespace {

bool sameFrame(const MapFrame& a, const MapFrame& b)
{
    return a.view.zoomPercent == b.view.zoomPercent && a.view.scrollX == b.view.scrollX &&
           a.view.scrollY == b.view.scrollY && a.client == b.client && a.mapWidth == b.mapWidth &&
           a.mapHeight == b.mapHeight;
}

// The first device pixel showing map pixel x at device zoom z and device
// scroll s: device d shows map (d + s) * 100 / z.
int firstDevicePixel(int x, int z, int s)
{
    return (x * z + 99) / 100 - s;
}

// The runs [first, last] of map row y, within left..right, whose pixels are slot.
void runsOf(const MapImage& image, int y, int left, int right, int slot,
            std::vector<std::pair<int, int>>& runs)
{
    runs.clear();
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.mapWidth;
    for (int x = left; x <= right; ++x) {
        if (row[x] != slot) continue;
        const int first = x;
        while (x < right && row[x + 1] == slot) ++x;
        runs.emplace_back(first, x);
    }
}

struct DeviceBox {
    int z, sx, sy;                 // device zoom and scroll
    int left, top, right, bottom;  // map box, clipped to the map
    QRect devices;                 // the device pixels the picture may cover there
};

DeviceBox deviceBox(const MapFrame& f, int r, const MapImage& image, const Territory& t)
{
    DeviceBox b;
    b.z = f.view.zoomPercent * r;
    b.sx = f.view.scrollX * r;
    b.sy = f.view.scrollY * r;
    b.left = std::max(0, t.boxLeft);
    b.top = std::max(0, t.boxTop);
    b.right = std::min(image.mapWidth - 1, t.boxRight);
    b.bottom = std::min(image.mapHeight - 1, t.boxBottom);
    const QRect picture = f.mapRect() & QRect(QPoint(0, 0), f.client);
    const QRect box(
        QPoint(firstDevicePixel(b.left, b.z, b.sx), firstDevicePixel(b.top, b.z, b.sy)),
        QPoint(firstDevicePixel(b.right + 1, b.z, b.sx) - 1, firstDevicePixel(b.bottom + 1, b.z, b.sy) - 1));
    b.devices = box & QRect(picture.topLeft() * r, picture.size() * r);
    return b;
}

}  // namespace

QRegion FrameCache::territoryRegion(const MapFrame& frame, int r, const Game& g, const MapImage& image, int t,
                                    const QFont& font)
{
    if (t < 1 || t > g.territoryCount || image.empty() || frame.view.zoomPercent <= 0) return {};
    const Territory& terr = g.territories[t];
    const DeviceBox b = deviceBox(frame, r, image, terr);
    QRegion region;
    if (!b.devices.isEmpty() && b.left <= b.right && b.top <= b.bottom) {
        const int slot = territorySlot(t);
        std::vector<QRect> rects;
        std::vector<std::pair<int, int>> runs, merged, previous;
        size_t previousFirst = 0;
        const int firstRow = b.devices.top() / r;
        const int lastRow = b.devices.bottom() / r;
        int cachedMapRow = -1;
        std::vector<std::pair<int, int>> mapRuns;
        for (int ly = firstRow; ly <= lastRow; ++ly) {
            // The runs of every device row of this logical row, in logical pixels.
            merged.clear();
            for (int dy = std::max(ly * r, b.devices.top());
                 dy <= std::min(ly * r + r - 1, b.devices.bottom()); ++dy) {
                const int y = (dy + b.sy) * 100 / b.z;
                if (y != cachedMapRow) {
                    runsOf(image, y, b.left, b.right, slot, mapRuns);
                    cachedMapRow = y;
                }
                for (auto [x0, x1] : mapRuns) {
                    const int d0 = std::max(b.devices.left(), firstDevicePixel(x0, b.z, b.sx));
                    const int d1 = std::min(b.devices.right(), firstDevicePixel(x1 + 1, b.z, b.sx) - 1);
                    if (d0 <= d1) merged.emplace_back(d0 / r, d1 / r);
                }
            }
            std::sort(merged.begin(), merged.end());
            runs.clear();
            for (auto run : merged) {
                if (!runs.empty() && run.first <= runs.back().second + 1)
                    runs.back().second = std::max(runs.back().second, run.second);
                else
                    runs.push_back(run);
            }
            if (!runs.empty() && runs == previous && ly > firstRow) {
                for (size_t i = previousFirst; i < rects.size(); ++i) rects[i].setBottom(ly);
            } else {
                previousFirst = rects.size();
                for (auto [x0, x1] : runs) rects.emplace_back(QPoint(x0, ly), QPoint(x1, ly));
            }
            previous.swap(runs);
        }
        region.setRects(rects.data(), static_cast<int>(rects.size()));
        // A pixel more all round: what is drawn over the territory's own
        // pixels by Qt's scaling (the selection outlines) may round one
        // pixel over its edge.
        const QRegion wide = region.united(region.translated(1, 0)).united(region.translated(-1, 0));
        region = wide.united(wide.translated(0, 1)).united(wide.translated(0, -1));
    }
    // Where the number, or the one it replaces, reaches: as wide as the
    // largest a territory can hold (eight digits), or wider.
    const QString widest(std::max<qsizetype>(8, QString::number(terr.armies).size()), QLatin1Char('0'));
    const QFont numbers = armyNumberFont(font, frame.view.zoomPercent);
    // The owner mark sits right of the number, in a font smaller than the number's.
    const QRect reach = armyNumberReach(numbers, armyNumberBox(terr, frame.view), widest);
    region += reach.adjusted(0, 0, numbers.pixelSize() + 8, 0) & QRect(QPoint(0, 0), frame.client);
    return region;
}

void FrameCache::refill(const Game& g, const MapImage& image, int t)
{
    const DeviceBox b = deviceBox(frame_, ratio_, image, g.territories[t]);
    if (b.devices.isEmpty() || b.left > b.right || b.top > b.bottom) return;
    const int slot = territorySlot(t);
    // The picture pixel, as the full conversion made it.
    const QRgb colour = toQRgb(image.colourTable[slot]);
    int cachedMapRow = -1;
    std::vector<std::pair<int, int>> mapRuns;
    for (int dy = b.devices.top(); dy <= b.devices.bottom(); ++dy) {
        const int y = (dy + b.sy) * 100 / b.z;
        if (y != cachedMapRow) {
            runsOf(image, y, b.left, b.right, slot, mapRuns);
            cachedMapRow = y;
        }
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(dy));
        for (auto [x0, x1] : mapRuns) {
            const int d0 = std::max(b.devices.left(), firstDevicePixel(x0, b.z, b.sx));
            const int d1 = std::min(b.devices.right(), firstDevicePixel(x1 + 1, b.z, b.sx) - 1);
            if (d0 <= d1) std::fill(line + d0, line + d1 + 1, colour);
        }
    }
}

void FrameCache::redraw(const MapFrame& frame, const QImage& rgb, const QRect& dirty, bool margins)
{
    QPainter p(&image_);
    p.setClipRect(dirty);
    if (margins) paintMapMargins(p, frame);
    drawMapPicture(p, rgb, frame, dirty);
}

const QImage& FrameCache::update(const MapFrame& frame, int r, const ViewRaster& raster, const QImage& rgb,
                                 const Game& g, const MapImage& image)
{
    lastScope_ = 0;
    const QSize device = frame.client * r;
    const bool fresh = raster.changedSince(serial_, changed_);
    if (!valid_ || !fresh || r != ratio_ || !sameFrame(frame, frame_) || image_.size() != device) {
        if (image_.size() != device) image_ = QImage(device, QImage::Format_RGB32);
        image_.setDevicePixelRatio(r);
        frame_ = frame;
        ratio_ = r;
        redraw(frame, rgb, QRect(QPoint(0, 0), frame.client), true);
        valid_ = true;
        lastScope_ = 2;
    } else {
        for (int t : changed_) {
            if (t < 1 || t > g.territoryCount) continue;
            refill(g, image, t);
            lastScope_ = 1;
        }
    }
    serial_ = raster.serial();
    return image_;
}

void FrameCache::paint(QPainter& p, const QRegion& dirty, bool withMargins) const
{
    QRect area = dirty.boundingRect() & QRect(QPoint(0, 0), frame_.client);
    if (!withMargins) area &= frame_.mapRect();
    if (area.isEmpty() || !valid_) return;
    blitDevicePixels(p, image_, ratio_, area, dirty.rectCount() > 1);
}

void blitDevicePixels(QPainter& p, const QImage& image, int r, const QRect& area, bool manyClipRects)
{
    // Drawn in device pixels (the painter scaled back by the ratio, the
    // image taken at ratio 1) so that Qt copies rows instead of scaling.
    const QImage pixels = r == 1 ? image
                                 : QImage(image.constBits(), image.width(), image.height(),
                                          image.bytesPerLine(), image.format());
    if (r != 1) {
        p.save();
        p.scale(1.0 / r, 1.0 / r);
    }
    const QRect device(area.topLeft() * r, area.size() * r);
    if (!manyClipRects) {
        p.drawImage(device.topLeft(), pixels, device);
    } else {
        // Through a clip of many rectangles Qt blends span by span, and
        // hands a batch of more than about a hundred spans to its thread
        // pool: waking the pool costs more than a territory's few thousand
        // pixels. Strips of a few rows keep each batch on this thread.
        const int stripRows = 8 * r;
        for (int y = device.top(); y <= device.bottom(); y += stripRows) {
            const QRect strip = QRect(device.left(), y, device.width(), stripRows) & device;
            p.drawImage(strip.topLeft(), pixels, strip);
        }
    }
    if (r != 1) p.restore();
}

}  // namespace orv
