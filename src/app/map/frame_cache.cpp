#include "map/frame_cache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>

#include "map/palette.h"

namespace orv {

namespace {

bool sameFrame(const MapFrame& a, const MapFrame& b)
{
    return a.view.zoomPercent == b.view.zoomPercent && a.view.scrollX == b.view.scrollX &&
           a.view.scrollY == b.view.scrollY && a.client == b.client && a.mapWidth == b.mapWidth &&
           a.mapHeight == b.mapHeight;
}

// Whether b becomes a by a scroll alone, with the margins and the picture
// moving together: without the bevel, which depends on the scroll position.
bool scrolledOnly(const MapFrame& a, const MapFrame& b)
{
    return a.view.zoomPercent == b.view.zoomPercent && a.client == b.client && a.mapWidth == b.mapWidth &&
           a.mapHeight == b.mapHeight && !hasBevel(a) && !hasBevel(b);
}

// The first device pixel showing map pixel x at device zoom z and device
// scroll s: device d shows map (d + s) * 100 / z.
int firstDevicePixel(int x, int z, int s)
{
    return (x * z + 99) / 100 - s;
}

// The first of [from, end) that is not slot, eight pixels at a time.
const uint8_t* endOfRun(const uint8_t* from, const uint8_t* end, uint8_t slot)
{
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t pattern = 0x0101010101010101ULL * slot;
        for (; end - from >= 8; from += 8) {
            uint64_t word;
            std::memcpy(&word, from, 8);
            if (const uint64_t other = word ^ pattern) return from + std::countr_zero(other) / 8;
        }
    }
    while (from < end && *from == slot) ++from;
    return from;
}

// The runs [first, last] of map row y, within left..right, whose pixels are slot.
void runsOf(const MapImage& image, int y, int left, int right, int slot,
            std::vector<std::pair<int, int>>& runs)
{
    runs.clear();
    if (slot < 0 || slot > 255) return;
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.mapWidth;
    const uint8_t* end = row + right + 1;
    for (const uint8_t* at = row + left; at < end;) {
        at = static_cast<const uint8_t*>(std::memchr(at, slot, static_cast<size_t>(end - at)));
        if (!at) break;
        const uint8_t* after = endOfRun(at + 1, end, static_cast<uint8_t>(slot));
        runs.emplace_back(static_cast<int>(at - row), static_cast<int>(after - row) - 1);
        at = after;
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

using Run = std::pair<int, int>;

// Calls visit(first, last) for the device columns, within b's device box,
// of each of a map row's runs the zoom does not leave out.
template <class Visit>
void forEachDeviceRun(const DeviceBox& b, const std::vector<Run>& mapRuns, Visit visit)
{
    for (auto [x0, x1] : mapRuns) {
        const int d0 = std::max(b.devices.left(), firstDevicePixel(x0, b.z, b.sx));
        const int d1 = std::min(b.devices.right(), firstDevicePixel(x1 + 1, b.z, b.sx) - 1);
        if (d0 <= d1) visit(d0, d1);
    }
}

// Sorts runs[from, end) and joins those that overlap or touch.
void joinRuns(std::vector<Run>& runs, size_t from)
{
    std::sort(runs.begin() + static_cast<std::ptrdiff_t>(from), runs.end());
    size_t n = from;
    for (size_t i = from; i < runs.size(); ++i) {
        if (n > from && runs[i].first <= runs[n - 1].second + 1)
            runs[n - 1].second = std::max(runs[n - 1].second, runs[i].second);
        else
            runs[n++] = runs[i];
    }
    runs.resize(n);
}

// Logical rows [first, last] that share one list of runs, kept one after
// another in one vector.
class RowSegments {
public:
    struct Segment {
        int first, last;
        size_t from, end;  // its runs in runs()
    };

    void append(int first, int last, const std::vector<Run>& list)
    {
        if (first > last) return;
        if (!segments_.empty()) {
            Segment& previous = segments_.back();
            if (previous.last + 1 == first && previous.end - previous.from == list.size() &&
                std::equal(list.begin(), list.end(),
                           runs_.begin() + static_cast<std::ptrdiff_t>(previous.from))) {
                previous.last = last;
                return;
            }
        }
        segments_.push_back({first, last, runs_.size(), runs_.size() + list.size()});
        runs_.insert(runs_.end(), list.begin(), list.end());
    }
    const std::vector<Segment>& segments() const { return segments_; }
    void appendRunsOf(const Segment& s, std::vector<Run>& out) const
    {
        out.insert(out.end(), runs_.begin() + static_cast<std::ptrdiff_t>(s.from),
                   runs_.begin() + static_cast<std::ptrdiff_t>(s.end));
    }

private:
    std::vector<Segment> segments_;
    std::vector<Run> runs_;
};

// Every logical pixel with a device pixel (at ratio r) of the territory's
// own (slot's within b), a pixel wider all round, as banded rectangles.
// Worked out map row by map row: every device row of a map row has the
// same runs, and at a large zoom a map row covers many logical rows.
std::vector<QRect> widenedOwnPixels(const DeviceBox& b, const MapImage& image, int slot, int r)
{
    RowSegments rows;
    std::vector<Run> mapRuns, mine, open;
    // Segments follow each other without a gap: every device row of the box
    // shows one map row.
    int openRow = -1;  // a logical row that the next map row may share
    auto closeOpenRow = [&] {
        if (openRow >= 0) rows.append(openRow, openRow, open);
        openRow = -1;
    };
    for (int y = b.top; y <= b.bottom; ++y) {
        const int d0 = std::max(b.devices.top(), firstDevicePixel(y, b.z, b.sy));
        const int d1 = std::min(b.devices.bottom(), firstDevicePixel(y + 1, b.z, b.sy) - 1);
        if (d0 > d1) continue;  // a map row the zoom leaves out
        runsOf(image, y, b.left, b.right, slot, mapRuns);
        mine.clear();
        forEachDeviceRun(b, mapRuns, [&](int c0, int c1) { mine.emplace_back(c0 / r - 1, c1 / r + 1); });
        joinRuns(mine, 0);
        const int lo = d0 / r, hi = d1 / r;
        if (lo == openRow) {
            // A logical row whose device rows show this map row and the one before.
            open.insert(open.end(), mine.begin(), mine.end());
            joinRuns(open, 0);
        } else {
            closeOpenRow();
            openRow = lo;
            open = mine;
        }
        if (hi > lo) {
            closeOpenRow();
            rows.append(lo + 1, hi - 1, mine);
            openRow = hi;
            open = mine;
        }
    }
    closeOpenRow();
    // A pixel more above and below: each row is the union of itself and its
    // neighbours. Only the rows at the ends of a segment differ from it.
    std::vector<QRect> rects;
    std::vector<Run> runs, bandRuns;
    size_t bandFirst = 0;
    int bandLast = std::numeric_limits<int>::min();
    auto add = [&](int first, int last, const std::vector<Run>& list) {
        if (first > last) return;
        if (!list.empty() && bandLast == first - 1 && list == bandRuns) {
            for (size_t i = bandFirst; i < rects.size(); ++i) rects[i].setBottom(last);
        } else {
            bandFirst = rects.size();
            for (auto [x0, x1] : list) rects.emplace_back(QPoint(x0, first), QPoint(x1, last));
            bandRuns = list;
        }
        bandLast = last;
    };
    using Segment = RowSegments::Segment;
    // Row ly as the union of the segments that hold it and its neighbours.
    auto addRow = [&](int ly, std::initializer_list<const Segment*> near) {
        runs.clear();
        for (const Segment* s : near)
            if (s) rows.appendRunsOf(*s, runs);
        joinRuns(runs, 0);
        add(ly, ly, runs);
    };
    const std::vector<Segment>& segments = rows.segments();
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const Segment* before = i > 0 ? &segments[i - 1] : nullptr;
        const Segment* after = i + 1 < segments.size() ? &segments[i + 1] : nullptr;
        if (!before) addRow(s.first - 1, {&s});
        addRow(s.first, {before, &s, s.last > s.first ? &s : after});
        if (s.last - s.first >= 2) {
            runs.clear();
            rows.appendRunsOf(s, runs);
            add(s.first + 1, s.last - 1, runs);
        }
        if (s.last > s.first) addRow(s.last, {&s, after});
        if (!after) addRow(s.last + 1, {&s});
    }
    return rects;
}

// The runs [first, last] of a territory's own device pixels, row by row,
// within its device box. Every device row of one map row has the same runs.
// Found map row by map row into kept, unless kept already holds those of
// the same box, zoom, scroll, slot and map pixels.
class DeviceRuns {
public:
    using Run = std::pair<int, int>;

    DeviceRuns(const DeviceBox& b, const MapImage& image, int slot, KeptTerritoryRuns& kept)
        : b_(b), kept_(kept)
    {
        usable_ = !b.devices.isEmpty() && b.left <= b.right && b.top <= b.bottom;
        const std::array<int, 14> key{b.z,
                                      b.sx,
                                      b.sy,
                                      b.left,
                                      b.top,
                                      b.right,
                                      b.bottom,
                                      b.devices.left(),
                                      b.devices.top(),
                                      b.devices.right(),
                                      b.devices.bottom(),
                                      slot,
                                      image.mapWidth,
                                      image.mapHeight};
        if (kept.valid && kept.key == key && kept.pixels == image.pixels.data()) return;
        kept.valid = false;
        kept.key = key;
        kept.pixels = image.pixels.data();
        kept.start.clear();
        kept.runs.clear();
        std::vector<Run> map;
        for (int y = b.top; usable_ && y <= b.bottom; ++y) {
            kept.start.push_back(kept.runs.size());
            runsOf(image, y, b.left, b.right, slot, map);
            forEachDeviceRun(b, map, [&](int d0, int d1) { kept.runs.emplace_back(d0, d1); });
        }
        kept.start.push_back(kept.runs.size());
        kept.valid = true;
    }

    // The map row device row dy shows, or -1 outside the box: rows that
    // show the same map row have the same runs.
    int mapRow(int dy) const
    {
        if (!usable_ || dy < b_.devices.top() || dy > b_.devices.bottom()) return -1;
        return (dy + b_.sy) * 100 / b_.z;
    }

    std::span<const Run> row(int dy) const
    {
        const int y = mapRow(dy);
        if (y < 0) return {};
        const size_t i = static_cast<size_t>(y - b_.top);
        return {kept_.runs.data() + kept_.start[i], kept_.start[i + 1] - kept_.start[i]};
    }

private:
    const DeviceBox& b_;
    const KeptTerritoryRuns& kept_;
    bool usable_ = false;
};

// A run of one colour. wmemset writes 32-bit words as memset does bytes,
// with the C library's fastest stores for the machine (a plain loop of
// vector stores is a third slower on a long run).
void fillRun(QRgb* to, int count, QRgb colour)
{
    if (count <= 8) {
        for (int i = 0; i < count; ++i) to[i] = colour;
        return;
    }
    if constexpr (sizeof(wchar_t) == sizeof(QRgb))
        std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(colour), count);
    else
        std::fill_n(to, count, colour);
}

// A run copied: most are the pixel or two of a region's edge, for which a
// call of memmove costs more than the pixels.
void copyRun(const QRgb* from, int count, QRgb* to)
{
    if (count <= 8) {
        for (int i = 0; i < count; ++i) to[i] = from[i];
        return;
    }
    std::memcpy(to, from, static_cast<size_t>(count) * sizeof(QRgb));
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
        const std::vector<QRect> rects = widenedOwnPixels(b, image, territorySlot(t), r);
        region.setRects(rects.data(), static_cast<int>(rects.size()));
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
    const int slot = territorySlot(t);
    KeptTerritoryRuns found;  // a stale territory's, not kept
    DeviceRuns own(b, image, slot, found);
    // The picture pixel, as the full conversion made it.
    const QRgb colour = toQRgb(image.colourTable[slot]);
    for (int dy = b.devices.top(); dy <= b.devices.bottom(); ++dy) {
        QRgb* row = line(dy);
        for (auto [d0, d1] : own.row(dy)) fillRun(row + d0, d1 - d0 + 1, colour);
    }
}

void FrameCache::catchUp(const Game& g, const MapImage& image, const QRect& devices, int except)
{
    std::erase_if(stale_, [&](int t) {
        if (t == except) return false;
        if (t < 1 || t > g.territoryCount) return true;
        if (!deviceBox(frame_, ratio_, image, g.territories[t]).devices.intersects(devices)) return false;
        refill(g, image, t);
        return true;
    });
}

void FrameCache::compose(const DirectPixels& out, const QRegion& dirty, const QRect& area, const Game& g,
                         const MapImage& image, int t) const
{
    const int r = ratio_;
    const QRect devices = QRect(area.topLeft() * r, area.size() * r) & out.bounds();
    if (devices.isEmpty()) return;
    const DeviceBox b = deviceBox(frame_, r, image, g.territories[t]);
    const int slot = territorySlot(t);
    DeviceRuns own(b, image, slot, ownRuns_);
    const QRgb colour = toQRgb(image.colourTable[slot]);
    const uchar* const cacheBits = image_.constBits();
    const qsizetype cacheLine = image_.bytesPerLine();
    const int cacheRows = image_.height();
    // What one device row of a band is made of, the same on every row that
    // shows the same map row: worked out once for them (at 1000 % ten rows).
    struct Piece {
        int x, count;
        bool own;
    };
    std::vector<Piece> plan;
    std::vector<std::pair<int, int>> spans;  // the band's rectangles in device pixels
    const auto regionEnd = dirty.end();
    // A region is bands of rectangles that share their rows, left to right.
    for (auto band = dirty.begin(); band != regionEnd;) {
        auto bandEnd = band;
        spans.clear();
        for (; bandEnd != regionEnd && bandEnd->top() == band->top(); ++bandEnd) {
            const int x = std::max(bandEnd->left() * r, devices.left());
            const int last = std::min((bandEnd->right() + 1) * r - 1, devices.right());
            if (x <= last) spans.emplace_back(x, last);
        }
        const int top = std::max(band->top() * r, devices.top());
        const int bottom = std::min((band->bottom() + 1) * r - 1, devices.bottom());
        int planned = std::numeric_limits<int>::min();  // the map row the plan is for
        for (int dy = top; dy <= bottom; ++dy) {
            const int mapRow = own.mapRow(dy);
            if (mapRow != planned) {
                planned = mapRow;
                plan.clear();
                const auto runs = own.row(dy);
                size_t k = 0;
                for (auto [x, last] : spans) {
                    while (x <= last) {
                        while (k < runs.size() && runs[k].second < x) ++k;
                        const bool mine = k < runs.size() && runs[k].first <= x;
                        const int end = mine ? std::min(runs[k].second, last)
                                             : (k < runs.size() ? std::min(runs[k].first - 1, last) : last);
                        plan.push_back({x, end + 1 - x, mine});
                        x = end + 1;
                    }
                }
            }
            const int row = dy + firstRow_;
            const auto* from = reinterpret_cast<const QRgb*>(
                cacheBits + (row < cacheRows ? row : row - cacheRows) * cacheLine);
            QRgb* to = out.row(dy);
            for (const Piece& piece : plan) {
                if (piece.own)
                    fillRun(to + piece.x, piece.count,
                            colour);  // the territory's own: written once, never read
                else
                    copyRun(from + piece.x, piece.count, to + piece.x);
            }
        }
        band = bandEnd;
    }
}

void FrameCache::redraw(const MapFrame& frame, const QImage& rgb, const QRect& dirty, bool margins)
{
    // The rows from the first one kept to the end of the image, then those
    // kept from its start: each part drawn with the painter moved there, by
    // whole logical rows (a scroll moves by whole ones).
    const int rows = frame.client.height();
    const int first = firstRow_ / ratio_;
    for (const auto& [part, shift] :
         {std::pair{QRect(0, 0, frame.client.width(), rows - first), first},
          std::pair{QRect(0, rows - first, frame.client.width(), first), first - rows}}) {
        const QRect piece = dirty & part;
        if (piece.isEmpty()) continue;
        QPainter p(&image_);
        p.translate(0, shift);
        p.setClipRect(piece);
        if (margins) paintMapMargins(p, frame);
        drawMapPicture(p, rgb, frame, piece);
    }
}

QImage FrameCache::picture() const
{
    QImage out(image_.size(), image_.format());
    out.setDevicePixelRatio(image_.devicePixelRatio());
    for (int dy = 0; dy < image_.height(); ++dy)
        std::memcpy(out.scanLine(dy), line(dy), static_cast<size_t>(image_.width()) * sizeof(QRgb));
    return out;
}

bool FrameCache::scroll(const MapFrame& frame, const QImage& rgb)
{
    const int r = ratio_;
    const int dx = (frame.view.scrollX - frame_.view.scrollX) * r;
    const int dy = (frame.view.scrollY - frame_.view.scrollY) * r;
    const int width = image_.width(), height = image_.height();
    if (std::abs(dx) >= width || std::abs(dy) >= height) return false;
    // Device pixel d of the new view shows what d + (dx, dy) of the old one
    // did: the ring turns by dy rows, and each row moves by dx pixels.
    firstRow_ = (firstRow_ + dy + height) % height;
    if (dx != 0) {
        const size_t pixels = static_cast<size_t>(width - std::abs(dx));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::memmove(row + std::max(0, -dx), row + std::max(0, dx), pixels * sizeof(QRgb));
        }
    }
    frame_ = frame;
    const int cw = frame.client.width(), ch = frame.client.height();
    const int sx = dx / r, sy = dy / r;
    if (sx != 0) redraw(frame, rgb, sx > 0 ? QRect(cw - sx, 0, sx, ch) : QRect(0, 0, -sx, ch), true);
    if (sy != 0) redraw(frame, rgb, sy > 0 ? QRect(0, ch - sy, cw, sy) : QRect(0, 0, cw, -sy), true);
    return true;
}

void FrameCache::update(const MapFrame& frame, int r, const ViewRaster& raster, const QImage& rgb,
                        const Game& g)
{
    lastScope_ = 0;
    const QSize device = frame.client * r;
    const bool fresh = raster.changedSince(serial_, changed_);
    const bool kept = valid_ && fresh && r == ratio_ && image_.size() == device;
    if (kept && !sameFrame(frame, frame_) && scrolledOnly(frame, frame_) && scroll(frame, rgb)) {
        lastScope_ = 3;
    } else if (!kept || !sameFrame(frame, frame_)) {
        if (image_.size() != device) image_ = QImage(device, QImage::Format_RGB32);
        image_.setDevicePixelRatio(r);
        frame_ = frame;
        ratio_ = r;
        firstRow_ = 0;
        redraw(frame, rgb, QRect(QPoint(0, 0), frame.client), true);
        valid_ = true;
        ownRuns_.valid = false;  // the map's pixels may have changed in place
        stale_.clear();
        lastScope_ = 2;
        serial_ = raster.serial();
        return;
    }
    // Pixels of the territories changed since (also those moved by a scroll) are stale.
    for (int t : changed_) {
        if (t < 1 || t > g.territoryCount) continue;
        if (std::find(stale_.begin(), stale_.end(), t) == stale_.end()) stale_.push_back(t);
        if (lastScope_ == 0) lastScope_ = 1;
    }
    serial_ = raster.serial();
}

void FrameCache::paint(QPainter& p, const QRegion& dirty, bool withMargins, const Game& g,
                       const MapImage& image, int territory)
{
    lastDirect_ = false;
    QRect area = dirty.boundingRect() & QRect(QPoint(0, 0), frame_.client);
    if (!withMargins) area &= frame_.mapRect();
    if (area.isEmpty() || !valid_) return;
    const QRect devices(area.topLeft() * ratio_, area.size() * ratio_);
    std::optional<DirectPixels> out;
    if (territory >= 1 && territory <= g.territoryCount) out = DirectPixels::of(p, ratio_);
    catchUp(g, image, devices, out ? territory : 0);
    if (out) {
        compose(*out, dirty, area, g, image, territory);
        lastDirect_ = true;
        return;
    }
    // The window's rows down to the end of the ring, then those from its start.
    const int split = (image_.height() - firstRow_) / ratio_;
    const bool many = dirty.rectCount() > 1;
    const QRect upper = area & QRect(0, 0, frame_.client.width(), split);
    const QRect lower = area & QRect(0, split, frame_.client.width(), frame_.client.height() - split);
    if (!upper.isEmpty()) blitDevicePixels(p, image_, ratio_, upper, many, firstRow_);
    if (!lower.isEmpty()) blitDevicePixels(p, image_, ratio_, lower, many, firstRow_ - image_.height());
}

void blitDevicePixels(QPainter& p, const QImage& image, int r, const QRect& area, bool manyClipRects,
                      int sourceRows)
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
        p.drawImage(device.topLeft(), pixels, device.translated(0, sourceRows));
    } else {
        // Through a clip of many rectangles Qt blends span by span, and
        // hands a batch of more than about a hundred spans to its thread
        // pool: waking the pool costs more than a territory's few thousand
        // pixels. Strips of a few rows keep each batch on this thread.
        const int stripRows = 8 * r;
        for (int y = device.top(); y <= device.bottom(); y += stripRows) {
            const QRect strip = QRect(device.left(), y, device.width(), stripRows) & device;
            p.drawImage(strip.topLeft(), pixels, strip.translated(0, sourceRows));
        }
    }
    if (r != 1) p.restore();
}

}  // namespace orv
