#include "map/frame_cache.h"

#include <algorithm>

namespace orv {

namespace {

bool sameFrame(const MapFrame& a, const MapFrame& b)
{
    return a.view.zoomPercent == b.view.zoomPercent && a.view.scrollX == b.view.scrollX &&
           a.view.scrollY == b.view.scrollY && a.client == b.client && a.mapWidth == b.mapWidth &&
           a.mapHeight == b.mapHeight;
}

}  // namespace

QRect FrameCache::windowBox(const MapFrame& frame, const Territory& t)
{
    // Window x shows map column (x + scrollX) * 100 / zoom: the first window
    // column of map column c is at c * zoom / 100 - scrollX or one after it,
    // the last one of the box before (boxRight + 1) * zoom / 100 + 1.
    const MapView& v = frame.view;
    return QRect(QPoint(v.toWindowX(t.boxLeft), v.toWindowY(t.boxTop)),
                 QPoint(v.toWindowX(t.boxRight + 1), v.toWindowY(t.boxBottom + 1)));
}

void FrameCache::redraw(const MapFrame& frame, const QImage& rgb, const QRect& dirty, bool margins)
{
    QPainter p(&image_);
    p.setClipRect(dirty);
    if (margins) paintMapMargins(p, frame);
    drawMapPicture(p, rgb, frame, dirty);
}

const QImage& FrameCache::update(const MapFrame& frame, int r, const ViewRaster& raster, const QImage& rgb,
                                 const Game& g)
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
            redraw(frame, rgb, windowBox(frame, g.territories[t]), false);
            lastScope_ = 1;
        }
    }
    serial_ = raster.serial();
    return image_;
}

void FrameCache::paint(QPainter& p, const QRect& dirty, bool withMargins) const
{
    QRect area = dirty & QRect(QPoint(0, 0), frame_.client);
    if (!withMargins) area &= frame_.mapRect();
    if (area.isEmpty() || !valid_) return;
    const int r = ratio_;
    p.drawImage(area.topLeft(), image_, QRect(area.topLeft() * r, area.size() * r));
}

}  // namespace orv
