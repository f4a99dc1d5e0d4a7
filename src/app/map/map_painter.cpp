#include "map/map_painter.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "map/contrast.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "map/view_raster.h"
#include "model/model_ops.h"

namespace orv {
namespace {

// Rectangles given by inclusive-exclusive corners, as the margins are described.
void fillStrip(QPainter& p, int left, int top, int right, int bottom)
{
    if (right > left && bottom > top) p.fillRect(QRect(left, top, right - left, bottom - top), kMarginGrey);
}

// Six nested frames of one-pixel lines, dark on the left and top, light on
// the right and bottom (drawn second, so they win at the shared corners).
// Every line is axis-aligned, so each is filled as a one-pixel rectangle:
// the same pixels as a line, without a line's per-pixel cost.
void drawBevel(QPainter& p, const MapFrame& f)
{
    const int left = -f.view.scrollX;
    const int top = -f.view.scrollY;
    const int right = f.zoomedWidth() + left;
    const int bottom = f.zoomedHeight() + top;
    const QColor dark(64, 64, 64);
    const QColor light(127, 127, 127);
    for (int i = 0; i < 6; ++i) {
        p.fillRect(QRect(QPoint(left - i, top - i), QPoint(left - i, bottom + i)), dark);
        p.fillRect(QRect(QPoint(left - i, top - i), QPoint(right + i, top - i)), dark);
    }
    for (int i = 0; i < 6; ++i) {
        p.fillRect(QRect(QPoint(right + i, top - i), QPoint(right + i, bottom + i)), light);
        p.fillRect(QRect(QPoint(left - i, bottom + i), QPoint(right + i, bottom + i)), light);
    }
}

// Like computeSoleOwners, but into a local table: painting never changes the game.
std::array<int, kMaxContinents + 1> soleOwners(const Game& g)
{
    std::array<int, kMaxContinents + 1> owner{};
    for (int t = 1; t <= g.territoryCount; ++t) {
        const int c = g.territories[t].continent;
        if (!isContinent(g, c)) continue;
        if (g.continents[c].firstTerritory == t) owner[c] = g.territories[t].owner;
        if (owner[c] != g.territories[t].owner) owner[c] = 0;
    }
    return owner;
}

}  // namespace

void paintMapMargins(QPainter& p, const MapFrame& f)
{
    const int sx = f.view.scrollX;
    const int sy = f.view.scrollY;
    const int cw = f.client.width();
    const int ch = f.client.height();
    const int right = f.zoomedWidth() - sx;
    const int bottom = f.zoomedHeight() - sy;
    // The side strips run only between the top and bottom ones: the same
    // pixels, but each filled once, which matters when most of a large
    // window is margin.
    const int sideTop = sy < 0 ? -sy : 0;
    const int sideBottom = ch - bottom > 0 ? bottom : ch;
    if (sy < 0) fillStrip(p, 0, 0, cw, -sy);
    if (ch - bottom > 0) fillStrip(p, 0, bottom, cw, ch);
    if (sx < 0) fillStrip(p, 0, sideTop, -sx, sideBottom);
    if (cw - right > 0) fillStrip(p, right, sideTop, cw, sideBottom);
    if (hasBevel(f)) drawBevel(p, f);
}

bool hasBevel(const MapFrame& f)
{
    const int right = f.zoomedWidth() - f.view.scrollX;
    const int bottom = f.zoomedHeight() - f.view.scrollY;
    return f.view.scrollX < 1 && f.view.scrollY < 1 && f.client.width() - right > 1 &&
           f.client.height() - bottom > 1;
}

namespace {

// dst[i] = src[column[i]] for a column table in which every map column
// stands K times in a row; only the first and the last run may be shorter.
template <int K>
void repeatPixels(const QRgb* src, const std::vector<int>& column, QRgb* dst)
{
    const size_t width = column.size();
    size_t i = 0;
    while (i < width && (i == 0 || column[i] == column[i - 1])) {
        dst[i] = src[column[i]];
        ++i;
    }
    for (; i + K <= width; i += K) {
        const QRgb v = src[column[i]];
        for (int m = 0; m < K; ++m) dst[i + m] = v;
    }
    for (; i < width; ++i) dst[i] = src[column[i]];
}

// At a whole-number zoom k every map pixel covers exactly k window pixels of
// a row: written as fixed runs, a row needs no per-pixel lookup.
using RowScaler = void (*)(const QRgb*, const std::vector<int>&, QRgb*);
template <size_t... K>
constexpr std::array<RowScaler, sizeof...(K)> runScalers(std::index_sequence<K...>)
{
    return {(K < 2 ? nullptr : &repeatPixels<int(K < 2 ? 2 : K)>)...};
}
// Up to 20: zoom 1000 % on a screen of two device pixels to the logical one.
constexpr auto kRuns = runScalers(std::make_index_sequence<21>());

}  // namespace

int wholePixelRatio(const QPaintDevice* device)
{
    const qreal ratio = device ? device->devicePixelRatio() : 1.0;
    const int whole = qRound(ratio);
    return whole >= 1 && whole <= 4 && qFuzzyCompare(ratio, qreal(whole)) ? whole : 1;
}

void drawMapPicture(QPainter& p, const QImage& rgb, const MapFrame& f, const QRect& dirty)
{
    if (rgb.isNull() || f.view.zoomPercent <= 0) return;
    const QRect logical = dirty & f.mapRect() & QRect(QPoint(0, 0), f.client);
    if (logical.isEmpty()) return;
    // On a screen of two (three, four) device pixels to the logical one, the
    // picture is scaled straight to device pixels: zoom z at ratio r is zoom
    // z * r in device pixels, so every map pixel covers whole device pixels
    // and nothing is scaled a second time. A click at a logical pixel still
    // hits the map pixel shown in its top-left device pixel.
    const int r = wholePixelRatio(p.device());
    const int z = f.view.zoomPercent * r;
    const int sx = f.view.scrollX * r;
    const int sy = f.view.scrollY * r;
    const QRect target(logical.topLeft() * r, logical.size() * r);
    // Drawn in device pixels: the painter scaled back by the ratio, so Qt
    // copies the rows it is given instead of scaling them again.
    const bool scaled = r != 1;
    if (scaled) {
        p.save();
        p.scale(1.0 / r, 1.0 / r);
    }
    if (z == 100) {
        p.drawImage(target.topLeft(), rgb, target.translated(sx, sy));
        if (scaled) p.restore();
        return;
    }
    // Scaled by hand with the window-to-map transform, so what is drawn at a
    // window pixel is exactly what a click there hits. A band of rows at a
    // time: a band is still in the cache when it is drawn, where a buffer of
    // the whole window would go out to memory and back.
    constexpr int kBandRows = 32;
    const int bandRows = std::min(kBandRows, target.height());
    QImage buffer(target.width(), bandRows, QImage::Format_RGB32);
    std::vector<int> column(static_cast<size_t>(target.width()));
    for (int i = 0; i < target.width(); ++i)
        column[i] = std::min(rgb.width() - 1, (target.x() + i + sx) * 100 / z);
    const RowScaler runs = z % 100 == 0 && z / 100 < int(kRuns.size()) ? kRuns[z / 100] : nullptr;
    auto scaleRow = [&](const QRgb* src, QRgb* dst) {
        if (runs) return runs(src, column, dst);
        for (size_t i = 0; i < column.size(); ++i) dst[i] = src[column[i]];
    };
    int lastRow = -1;
    const QRgb* lastLine = nullptr;
    for (int band = 0; band < target.height(); band += kBandRows) {
        const int rows = std::min(kBandRows, target.height() - band);
        for (int j = 0; j < rows; ++j) {
            const int y = std::min(rgb.height() - 1, (target.y() + band + j + sy) * 100 / z);
            auto* dst = reinterpret_cast<QRgb*>(buffer.scanLine(j));
            if (y == lastRow) {
                std::copy_n(lastLine, target.width(), dst);
            } else {
                scaleRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), dst);
                lastRow = y;
            }
            lastLine = dst;
        }
        p.drawImage(QPoint(target.x(), target.y() + band), buffer, QRect(0, 0, target.width(), rows));
    }
    if (scaled) p.restore();
}

LabelReach::LabelReach(const QFont& font)
{
    // Every paint asks with the same font, and looking its metrics up was a
    // tenth of the labels' cost: they are looked up when it changes.
    thread_local QFont measured;
    thread_local int glyphWidth = -1, lineHeight = -1;
    if (glyphWidth < 0 || font != measured) {
        QFont largest = font;
        largest.setBold(true);
        largest.setPixelSize(std::max(20, QFontMetrics(font).height()));
        const QFontMetrics metrics(largest);
        glyphWidth = metrics.maxWidth();
        lineHeight = metrics.height();
        measured = font;
    }
    glyphWidth_ = glyphWidth;
    lineHeight_ = lineHeight;
}

QRect LabelReach::around(const QRect& box, int characters) const
{
    const int margin = characters * glyphWidth_ + lineHeight_;
    return box.adjusted(-margin, -margin, margin, margin);
}

QFont armyNumberFont(const QFont& base, int zoom)
{
    // Numbers grow with the zoom, within what a territory has room for.
    QFont numbers = base;
    numbers.setBold(true);
    numbers.setPixelSize(std::clamp(13 * zoom / 100, 11, 20));
    return numbers;
}

QRect armyNumberBox(const Territory& terr, const MapView& view)
{
    const int z = view.zoomPercent;
    return QRect(
        QPoint((terr.labelX - 3) * z / 100 - view.scrollX, (terr.labelY - 3) * z / 100 - view.scrollY),
        QPoint((terr.labelX + 3) * z / 100 - view.scrollX, (terr.labelY + 3) * z / 100 - view.scrollY));
}

int numberCharacters(int n)
{
    int count = n < 0 ? 2 : 1;
    for (n /= 10; n != 0; n /= 10) ++count;
    return count;
}

void paintMapLabels(QPainter& p, const Game& g, const MapImage& image, const MapView& view,
                    LabelSprites* sprites, const QRegion& dirty)
{
    const int z = view.zoomPercent;
    // Laying out a text costs far more than testing whether it can reach the
    // dirty area; a territory's repaint (a region of many rectangles) leaves
    // out the labels near it that miss its own pixels.
    const LabelReach reach(p.font());
    const QRect bounds = dirty.boundingRect();
    const bool many = dirty.rectCount() > 1;
    auto misses = [&](const QRect& box, int characters) {
        if (dirty.isEmpty()) return false;
        const QRect around = reach.around(box, characters);
        return !around.intersects(bounds) || (many && !dirty.intersects(around));
    };
    const auto& table = image.colourTable;
    // A map has a few inks on a few players' colours; the contrast of each
    // pair, and the halo of the ink chosen, are worked out once a paint
    // instead of once a number.
    struct InkOnBack {
        QRgb ink, back;
        QColor readable, halo;
    };
    std::vector<InkOnBack> inks;
    auto readableOn = [&](QRgb ink, QRgb back) -> const InkOnBack& {
        for (const InkOnBack& known : inks)
            if (known.ink == ink && known.back == back) return known;
        const QColor readable = readableInk(QColor::fromRgba(ink), QColor::fromRgba(back));
        // A thin halo of the opposite lightness keeps the number readable on
        // every player's colour.
        const QColor halo = readable.lightness() < 128 ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 150);
        inks.push_back({ink, back, readable, halo});
        return inks.back();
    };
    const auto owners = soleOwners(g);
    QFont markerFont = p.font();
    markerFont.setBold(true);
    p.setFont(armyNumberFont(p.font(), z));
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& terr = g.territories[t];
        if (terr.owner < 1 || territoryHidden(g, t)) continue;
        const bool selected =
            t == g.state.fromTerritory || t == g.state.toTerritory || t == g.state.markedTerritory;
        const QRect box = armyNumberBox(terr, view);
        if (misses(box, numberCharacters(terr.armies))) continue;
        const QString number = QString::number(terr.armies);
        const InkOnBack& colours =
            readableOn(toQRgb(table[selected ? Highlight : ArmyNumbers]), toQRgb(table[territorySlot(t)]));
        const QColor& ink = colours.readable;
        const QColor& halo = colours.halo;
        if (sprites)
            sprites->drawArmyNumber(p, box, number, ink, halo);
        else
            drawArmyNumber(p, box, number, ink, halo);
    }
    p.setFont(markerFont);
    if (g.display.showContinentValues != 1) return;
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& cont = g.continents[c];
        const int owner = isPlayerSlot(owners[c]) ? owners[c] : 0;
        const QColor ink = toQColor(table[owner ? ArmyNumbers : ContinentValue]);
        const QColor fill = owner ? toQColor(g.playerRecords[owner].colour) : toQColor(table[Ocean]);
        if (cont.labelX == 0 && cont.labelY == 0) continue;
        const int r = cont.bonus <= 9 ? 9 : 12;
        const int cx = cont.labelX * z / 100 - view.scrollX;
        const int cy = cont.labelY * z / 100 - view.scrollY;
        const QRect box(cx - r, cy - r, 2 * r, 2 * r);
        if (misses(box, numberCharacters(cont.bonus))) continue;
        const QString text = QString::number(cont.bonus);
        if (sprites)
            sprites->drawContinentMarker(p, box, text, ink, fill, z >= 75);
        else
            drawContinentMarker(p, box, text, ink, fill, z >= 75);
    }
}

}  // namespace orv
