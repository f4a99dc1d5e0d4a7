#include <algorithm>
#include <cstdlib>

#include "map/map_image.h"

namespace orv {
namespace {

constexpr size_t kMaxPolylinePoints = 1000;

// Draws into the picture along a main axis u and a minor axis v, so that one
// loop serves flat and steep segments alike. Nothing outside the picture is
// ever touched.
class SegmentPainter {
public:
    SegmentPainter(MapImage& image, uint8_t colour, bool steep)
        : image_(image),
          colour_(colour),
          steep_(steep),
          mainLimit_(steep ? image.mapHeight : image.mapWidth),
          minorLimit_(steep ? image.mapWidth : image.mapHeight)
    {
    }

    int mainLimit() const { return mainLimit_; }
    int minorLimit() const { return minorLimit_; }

    // Sets the line colour unless the pixel already is a border.
    void plot(int u, int v)
    {
        int x = steep_ ? v : u, y = steep_ ? u : v;
        if (image_.contains(x, y) && image_.pixel(x, y) != Border) image_.setPixel(x, y, colour_);
    }
    void setBorder(int u, int v)
    {
        int x = steep_ ? v : u, y = steep_ ? u : v;
        if (image_.contains(x, y)) image_.setPixel(x, y, Border);
    }

private:
    MapImage& image_;
    uint8_t colour_;
    bool steep_;
    int mainLimit_;
    int minorLimit_;
};

// u0/v0 and the deltas are along the painter's axes; du != 0.
void drawSegment(SegmentPainter& p, int u0, int v0, int du, int dv, bool thin)
{
    const int first = std::min(u0, u0 + du);
    const int last = std::max(u0, u0 + du);
    for (int u = first; u <= last; ++u) {
        // 64-bit products: on large pictures dv * 100 * (u - u0) exceeds 32 bits.
        const int64_t step = u - u0;
        const int q = static_cast<int>(int64_t{dv} * step / du);
        const int v = v0 + q;
        const int64_t f = int64_t{dv} * 100 * step / du - int64_t{100} * q;
        const int r = f > 50 ? 1 : (f < -50 ? -1 : 0);
        p.plot(u, v);
        if (r == -1 && v - 1 >= 0) p.plot(u, v - 1);
        if (r == 1 && v + 1 < p.minorLimit()) p.plot(u, v + 1);
        if (thin) {
            if (u == first && u > 0) p.setBorder(u - 1, v);
            if (u == last && u < p.mainLimit() - 1) p.setBorder(u + 1, v);
        } else {
            if (v > 0) p.plot(u, v - 1);
            if (v < p.minorLimit() - 1) p.plot(u, v + 1);
            if (u > 0) p.plot(u - 1, v);
            if (u < p.mainLimit() - 1) p.plot(u + 1, v);
        }
    }
}

}  // namespace

void drawMapPolyline(MapImage& image, std::span<MapPoint> points, LineKind kind, bool thickBorders)
{
    if (image.empty() || points.empty()) return;
    const size_t count = std::min(points.size(), kMaxPolylinePoints);
    for (size_t i = 0; i < count; ++i) {
        points[i].x = std::clamp(points[i].x, 0, image.mapWidth - 1);
        points[i].y = std::clamp(points[i].y, 0, image.mapHeight - 1);
    }
    const uint8_t colour = kind == LineKind::Border ? Border : Connector;
    const bool thin = kind == LineKind::Border && !thickBorders;
    if (count == 1) {
        image.setPixel(points[0].x, points[0].y, colour);
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        const int x0 = points[i].x, y0 = points[i].y;
        const int dx = points[i + 1].x - x0, dy = points[i + 1].y - y0;
        if (dx == 0 && dy == 0) {
            // A dot is drawn as a 2 x 2 block reaching left and down.
            SegmentPainter p(image, colour, false);
            p.plot(x0, y0);
            if (y0 < image.mapHeight - 1) p.plot(x0, y0 + 1);
            if (x0 > 0) p.plot(x0 - 1, y0);
            if (x0 > 0 && y0 < image.mapHeight - 1) p.plot(x0 - 1, y0 + 1);
        } else if (std::abs(dx) > std::abs(dy)) {
            SegmentPainter p(image, colour, false);
            drawSegment(p, x0, y0, dx, dy, thin);
        } else {
            SegmentPainter p(image, colour, true);
            drawSegment(p, y0, x0, dy, dx, thin);
        }
    }
}

}  // namespace orv
