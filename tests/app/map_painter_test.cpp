#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "map/frame_cache.h"
#include "map/map_files.h"
#include "map/map_painter.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "map/territory_regions.h"
#include "map/view_raster.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"
#include "support/test_map.h"

using namespace orv;

// The painter's shortcuts (margins filled once, the picture scaled in bands,
// labels far from the dirty rectangle skipped) must leave every window pixel
// as the plain way of painting leaves it.
class MapPainterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fullPaintMatchesThePlainWay();
    void repaintedRectanglesMatchTheFullPaint();
    void flashedBoxShowsWhatAFullPaintShows();
    void ratioTwoPaintsWholeDevicePixels();
    void frameCacheLeavesThePixelsOfADirectPaint();
    void territoryRegionIsItsOwnPixelsAndTheirEdge();
    void keptRegionServesOnlyWhatItWasWorkedOutFor();
    void flashWrittenStraightIntoTheTarget();
    void flashIntoAShiftedOrOtherTarget();
    void flashAfterTheMapChangedInPlace();
    void scrolledCacheIsTheFreshlyDrawnOne();

private:
    QImage paint(const MapView& v, QSize client, int ratio = 1);
    QImage plainPaint(const MapView& v, QSize client, int ratio = 1);
    void repaint(QImage& target, const MapView& v, const QRect& dirty);
    void repaintFromCache(QImage& target, FrameCache& cache, const MapView& v, const QRegion& dirty,
                          int territory = 0);
    // Flashes territory t in its own region (a repaint of t) and checks the window.
    void flash(QImage& target, FrameCache& cache, const MapView& v, int t, const Rgb& colour);

    std::unique_ptr<Game> game_ = std::make_unique<Game>();
    MapImage image_;
    ViewRaster raster_;
    LabelSprites sprites_;
};

void MapPainterTest::initTestCase()
{
    Game& g = *game_;
    QVERIFY(testing::loadDealtOrvantis(g, image_));
    g.flags.noGame = 0;
    g.state.roundNumber = 3;
    g.state.fromTerritory = 5;
    recolourTerritories(g, image_, -1);
}

QImage MapPainterTest::paint(const MapView& v, QSize client, int ratio)
{
    QImage target(client * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::magenta);
    repaint(target, v, QRect(QPoint(0, 0), client));
    return target;
}

// What the widget does for a repaint of dirty.
void MapPainterTest::repaint(QImage& target, const MapView& v, const QRect& dirty)
{
    const MapFrame frame{v, target.deviceIndependentSize().toSize(), image_.mapWidth, image_.mapHeight};
    QPainter p(&target);
    p.setClipRect(dirty);
    paintMapMargins(p, frame);
    drawMapPicture(p, raster_.sync(*game_, image_), frame, dirty);
    p.setFont(QApplication::font());
    paintMapLabels(p, *game_, image_, v, &sprites_, dirty);
}

// What the widget does with its frame cache; territory is the one whose
// repaint this is (MapWidget::repaintTerritory), or 0.
void MapPainterTest::repaintFromCache(QImage& target, FrameCache& cache, const MapView& v,
                                      const QRegion& dirty, int territory)
{
    const MapFrame frame{v, target.deviceIndependentSize().toSize(), image_.mapWidth, image_.mapHeight};
    const QImage& rgb = raster_.sync(*game_, image_);
    cache.update(frame, wholePixelRatio(&target), raster_, rgb, *game_);
    QPainter p(&target);
    p.setClipRegion(dirty);
    cache.paint(p, dirty, true, *game_, image_, territory);
    p.setFont(QApplication::font());
    paintMapLabels(p, *game_, image_, v, &sprites_, dirty);
}

// Each margin strip at its full length, the picture pixel by pixel through the
// window-to-map transform, every label (from sprites drawn afresh, so a sprite
// kept from an earlier paint must look like a new one).
// At ratio r each logical pixel of the margins and the bevel is an r x r
// block, each device pixel of the picture shows map pixel
// (device x + r * scroll) * 100 / (r * zoom).
QImage MapPainterTest::plainPaint(const MapView& v, QSize client, int ratio)
{
    QImage out(client, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::magenta);
    const int cw = client.width(), ch = client.height();
    const int zw = v.zoomPercent * image_.mapWidth / 100, zh = v.zoomPercent * image_.mapHeight / 100;
    const int sx = v.scrollX, sy = v.scrollY, right = zw - sx, bottom = zh - sy;
    QPainter p(&out);
    const QColor grey(96, 96, 96);
    if (sx < 0) p.fillRect(QRect(0, 0, -sx, ch), grey);
    if (cw - right > 0) p.fillRect(QRect(right, 0, cw - right, ch), grey);
    if (sy < 0) p.fillRect(QRect(0, 0, cw, -sy), grey);
    if (ch - bottom > 0) p.fillRect(QRect(0, bottom, cw, ch - bottom), grey);
    if (sx < 1 && sy < 1 && cw - right > 1 && ch - bottom > 1) {
        for (int i = 0; i < 6; ++i) {
            p.setPen(QColor(64, 64, 64));
            const QPoint dark[3] = {{-sx - i, bottom + i}, {-sx - i, -sy - i}, {right + i, -sy - i}};
            p.drawPolyline(dark, 3);
            p.setPen(QColor(127, 127, 127));
            const QPoint light[3] = {{right + i, -sy - i}, {right + i, bottom + i}, {-sx - i, bottom + i}};
            p.drawPolyline(light, 3);
        }
    }
    p.end();
    if (ratio != 1) out = out.scaled(client * ratio);  // nearest neighbour: whole blocks
    out.setDevicePixelRatio(ratio);
    const QImage& rgb = raster_.sync(*game_, image_);
    const int r = ratio, z = v.zoomPercent * r;
    for (int y = std::max(0, -sy) * r; y < std::min(ch, bottom) * r; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine((y + sy * r) * 100 / z));
        for (int x = std::max(0, -sx) * r; x < std::min(cw, right) * r; ++x)
            line[x] = src[(x + sx * r) * 100 / z];
    }
    p.begin(&out);
    p.setFont(QApplication::font());
    LabelSprites fresh;
    paintMapLabels(p, *game_, image_, v, &fresh);
    return out;
}

namespace {

// The widget's start position for a zoom (centred or top-left), or a
// fraction of the scroll range.
MapView viewAt(const MapImage& image, QSize client, int zoom, double fraction)
{
    const int zw = zoom * image.mapWidth / 100, zh = zoom * image.mapHeight / 100;
    MapView v{zoom, std::min(0, (zw - client.width()) / 2), std::min(0, (zh - client.height()) / 2)};
    if (zw > client.width()) v.scrollX = static_cast<int>((zw - client.width()) * fraction);
    if (zh > client.height()) v.scrollY = static_cast<int>((zh - client.height()) * fraction);
    return v;
}

QString describe(const MapView& v, QSize client)
{
    return QString("zoom %1, scroll (%2, %3), client %4 x %5")
        .arg(v.zoomPercent)
        .arg(v.scrollX)
        .arg(v.scrollY)
        .arg(client.width())
        .arg(client.height());
}

}  // namespace

void MapPainterTest::fullPaintMatchesThePlainWay()
{
    for (QSize client : {QSize(1920, 1080), QSize(800, 600), QSize(333, 201)}) {
        for (int zoom : {20, 50, 66, 75, 100, 150, 200, 333, 400, 1000}) {
            for (double fraction : {0.0, 0.37, 1.0}) {
                const MapView v = viewAt(image_, client, zoom, fraction);
                QVERIFY2(paint(v, client) == plainPaint(v, client), qPrintable(describe(v, client)));
            }
        }
    }
}

// Rectangles of several sizes all over the window are spoilt and repainted
// one by one: the window must end up as one full paint leaves it.
void MapPainterTest::repaintedRectanglesMatchTheFullPaint()
{
    const QSize client(1920, 1080);
    for (int zoom : {66, 100, 200, 1000}) {
        const MapView v = viewAt(image_, client, zoom, 0.5);
        QImage target = paint(v, client);
        for (QSize size : {QSize(5, 7), QSize(40, 30), QSize(211, 97)}) {
            for (int y = -3; y < client.height(); y += 53) {
                for (int x = -3; x < client.width(); x += 89) {
                    const QRect dirty = QRect(QPoint(x, y), size) & target.rect();
                    QPainter(&target).fillRect(dirty, Qt::magenta);
                    repaint(target, v, dirty);
                }
            }
        }
        QVERIFY2(target == plainPaint(v, client), qPrintable(describe(v, client)));
    }
}

// A flash changes one colour-table entry and repaints the territory's box only.
void MapPainterTest::flashedBoxShowsWhatAFullPaintShows()
{
    const QSize client(1920, 1080);
    for (int zoom : {50, 100, 400}) {
        const MapView v = viewAt(image_, client, zoom, 0.5);
        QImage target = paint(v, client);
        for (int t = 1; t <= game_->territoryCount; t += 3) {
            const Territory& terr = game_->territories[t];
            const Rgb owner = image_.colourTable[territorySlot(t)];
            image_.colourTable[territorySlot(t)] = image_.colourTable[Flash];
            const QRect box(QPoint(v.toWindowX(terr.boxLeft), v.toWindowY(terr.boxTop)),
                            QPoint(v.toWindowX(terr.boxRight) - 1, v.toWindowY(terr.boxBottom) - 1));
            repaint(target, v, box & target.rect());
            QVERIFY2(target == plainPaint(v, client),
                     qPrintable(QString("territory %1, ").arg(t) + describe(v, client)));
            image_.colourTable[territorySlot(t)] = owner;
            repaint(target, v, box & target.rect());
        }
    }
}

// At two device pixels to the logical pixel the map is scaled once, straight
// to device pixels, and margins, bevel and labels are drawn at that density.
void MapPainterTest::ratioTwoPaintsWholeDevicePixels()
{
    for (QSize client : {QSize(1920, 1080), QSize(333, 201)}) {
        for (int zoom : {20, 50, 66, 75, 90, 100, 150, 200, 400, 1000}) {
            for (double fraction : {0.0, 0.37}) {
                const MapView v = viewAt(image_, client, zoom, fraction);
                QVERIFY2(paint(v, client, 2) == plainPaint(v, client, 2), qPrintable(describe(v, client)));
            }
        }
    }
}

// The cache is redrawn for a new view and only at a territory's own pixels
// for a new colour, and a flash repaints just the territory's region; either
// way the window shows what a direct paint shows.
void MapPainterTest::frameCacheLeavesThePixelsOfADirectPaint()
{
    const QSize client(800, 600);
    for (int ratio : {1, 2}) {
        FrameCache cache;
        QImage target(client * ratio, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::magenta);
        for (int zoom : {50, 66, 100, 150, 200, 1000}) {
            const MapView v = viewAt(image_, client, zoom, 0.5);
            repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
            QCOMPARE(cache.lastUpdateScope(), 2);
            QVERIFY2(target == plainPaint(v, client, ratio), qPrintable(describe(v, client)));
            const MapFrame frame{v, client, image_.mapWidth, image_.mapHeight};
            for (int t = 1; t <= game_->territoryCount; t += 5) {
                const Rgb owner = image_.colourTable[territorySlot(t)];
                const int armies = game_->territories[t].armies;
                // The flash colour with a number of seven digits, then back.
                for (const Rgb colour : {image_.colourTable[Flash], owner}) {
                    image_.colourTable[territorySlot(t)] = colour;
                    game_->territories[t].armies = colour == owner ? armies : armies + 1'000'000;
                    const QRegion own =
                        FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font());
                    repaintFromCache(target, cache, v, own);
                    const QString what = QString("ratio %1, territory %2, ").arg(ratio).arg(t);
                    QVERIFY2(cache.lastUpdateScope() == 1, qPrintable(what + describe(v, client)));
                    QVERIFY2(target == plainPaint(v, client, ratio), qPrintable(what + describe(v, client)));
                }
            }
            // A whole repaint with nothing changed leaves the cache as it is.
            repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
            QCOMPARE(cache.lastUpdateScope(), 0);
            QVERIFY(target == plainPaint(v, client, ratio));
        }
    }
}

namespace {

// Every logical pixel with a device pixel of territory t's own, found pixel
// by pixel, a pixel wider all round.
QRegion ownPixelsByHand(const Game& g, const MapImage& image, const MapFrame& f, int r, int t)
{
    const Territory& terr = g.territories[t];
    const int z = f.view.zoomPercent * r, sx = f.view.scrollX * r, sy = f.view.scrollY * r;
    const QRect picture = f.mapRect() & QRect(QPoint(0, 0), f.client);
    const QRect devices =
        QRect(picture.topLeft() * r, picture.size() * r) &
        QRect(QPoint(terr.boxLeft * z / 100 - sx - r, terr.boxTop * z / 100 - sy - r),
              QPoint((terr.boxRight + 1) * z / 100 - sx + r, (terr.boxBottom + 1) * z / 100 - sy + r));
    std::vector<QRect> rows;
    for (int ly = devices.top() / r; ly <= devices.bottom() / r; ++ly) {
        for (int lx = devices.left() / r; lx <= devices.right() / r; ++lx) {
            bool mine = false;
            for (int dy = ly * r; dy < ly * r + r && !mine; ++dy)
                for (int dx = lx * r; dx < lx * r + r && !mine; ++dx)
                    mine = devices.contains(dx, dy) &&
                           image.pixel((dx + sx) * 100 / z, (dy + sy) * 100 / z) == territorySlot(t);
            if (!mine) continue;
            if (!rows.empty() && rows.back().top() == ly && rows.back().right() == lx - 1)
                rows.back().setRight(lx);
            else
                rows.emplace_back(lx, ly, 1, 1);
        }
    }
    QRegion own;
    own.setRects(rows.data(), static_cast<int>(rows.size()));
    const QRegion wide = own.united(own.translated(1, 0)).united(own.translated(-1, 0));
    return wide.united(wide.translated(0, 1)).united(wide.translated(0, -1));
}

}  // namespace

// The region a territory's repaint covers is its own pixels, a pixel more
// all round, and where its number reaches: no more, no less.
void MapPainterTest::territoryRegionIsItsOwnPixelsAndTheirEdge()
{
    const QSize client(800, 600);
    for (int ratio : {1, 2}) {
        for (int zoom : {20, 66, 100, 150, 1000}) {
            const MapView v = viewAt(image_, client, zoom, 0.4);
            const MapFrame frame{v, client, image_.mapWidth, image_.mapHeight};
            for (int t = 1; t <= game_->territoryCount; t += 4) {
                const QRegion region =
                    FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font());
                // Where the number reaches, as wide as eight digits, and the owner mark beside it.
                const QFont numbers = armyNumberFont(QApplication::font(), zoom);
                const QRect reach = armyNumberReach(numbers, armyNumberBox(game_->territories[t], v),
                                                    QStringLiteral("00000000"))
                                        .adjusted(0, 0, numbers.pixelSize() + 8, 0);
                const QRegion wanted =
                    ownPixelsByHand(*game_, image_, frame, ratio, t) + (reach & QRect(QPoint(0, 0), client));
                QVERIFY2(region == wanted, qPrintable(QString("ratio %1, territory %2, ").arg(ratio).arg(t) +
                                                      describe(v, client)));
            }
        }
    }
}

// A territory's region is kept for the next repaint of it (the other step
// of a flash), and worked out afresh after any change it depends on: the
// view, the window, the ratio, the territory's box or label point, a number
// too long for eight digits' room, the font or the map's pixels.
void MapPainterTest::keptRegionServesOnlyWhatItWasWorkedOutFor()
{
    const QSize client(800, 600);
    MapFrame frame{viewAt(image_, client, 1000, 0.4), client, image_.mapWidth, image_.mapHeight};
    // One in the middle of the window.
    int t = 1;
    while (t < game_->territoryCount &&
           !FrameCache::territoryRegion(frame, 1, *game_, image_, t, QApplication::font())
                .intersects(QRect(300, 200, 200, 200)))
        ++t;
    QVERIFY(t < game_->territoryCount);
    Territory& terr = game_->territories[t];
    const Territory saved = terr;
    const Palette table = image_.colourTable;
    int ratio = 1;
    QFont font = QApplication::font();
    MapImage moved;  // the same map, its pixels kept elsewhere
    const MapImage* image = &image_;
    TerritoryRegions regions;
    struct Change {
        const char* what;
        std::function<void()> make;
        bool kept;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}, true},
        {"another colour", [&] { image_.colourTable[territorySlot(t)] = image_.colourTable[Flash]; }, true},
        {"a number of eight digits", [&] { terr.armies = 12'345'678; }, true},
        {"a number of nine digits", [&] { terr.armies = 123'456'789; }, false},
        {"a scroll by one pixel", [&] { frame.view.scrollX += 1; }, false},
        {"a scroll down", [&] { frame.view.scrollY += 40; }, false},
        {"another zoom", [&] { frame.view = viewAt(image_, client, 400, 0.4); }, false},
        {"another window size", [&] { frame.client = QSize(801, 600); }, false},
        {"ratio 2", [&] { ratio = 2; }, false},
        {"the label point moved", [&] { terr.labelX += 1; }, false},
        {"the box grown", [&] { terr.boxRight += 1; }, false},
        {"another font", [&] { font.setPointSize(font.pointSize() + 3); }, false},
        {"the pixels elsewhere",
         [&] {
             moved = image_;
             image = &moved;
         },
         false},
        {"cleared", [&] { regions.clear(); }, false},
    };
    for (const Change& change : changes) {
        regions.of(frame, ratio, *game_, *image, t, font);
        change.make();
        const QRegion region = regions.of(frame, ratio, *game_, *image, t, font);
        QVERIFY2(regions.lastWasKept() == change.kept, change.what);
        QVERIFY2(region == FrameCache::territoryRegion(frame, ratio, *game_, *image, t, font), change.what);
        regions.of(frame, ratio, *game_, *image, t, font);
        QVERIFY2(regions.lastWasKept(), change.what);
    }
    // Each of a few territories keeps its own.
    for (int u : {t, t + 1, t + 2}) regions.of(frame, ratio, *game_, *image, u, font);
    QVERIFY(regions.of(frame, ratio, *game_, *image, t, font) ==
            FrameCache::territoryRegion(frame, ratio, *game_, *image, t, font));
    QVERIFY(regions.lastWasKept());
    terr = saved;
    image_.colourTable = table;
}

void MapPainterTest::flash(QImage& target, FrameCache& cache, const MapView& v, int t, const Rgb& colour)
{
    const QSize client = target.deviceIndependentSize().toSize();
    const int ratio = wholePixelRatio(&target);
    const MapFrame frame{v, client, image_.mapWidth, image_.mapHeight};
    image_.colourTable[territorySlot(t)] = colour;
    const QRegion own = FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font());
    repaintFromCache(target, cache, v, own, t);
}

// A territory's repaint writes its own pixels straight into the target and
// leaves the cache to catch up before a later paint copies them: whatever
// follows (the flash back, a full paint, a neighbour's flash, a scroll, a
// small repaint over the stale pixels), the window shows what a direct
// paint shows, and so does the cache once it is up to date.
void MapPainterTest::flashWrittenStraightIntoTheTarget()
{
    const QSize client(900, 560);
    for (int ratio : {1, 2}) {
        for (int zoom : {50, 100, 200, 400, 1000}) {
            FrameCache cache;
            QImage target(client * ratio, QImage::Format_ARGB32_Premultiplied);
            target.setDevicePixelRatio(ratio);
            target.fill(Qt::magenta);
            const MapView v = viewAt(image_, client, zoom, 0.45);
            const QString where = QString("ratio %1, ").arg(ratio) + describe(v, client);
            repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
            const MapFrame frame{v, client, image_.mapWidth, image_.mapHeight};
            for (int t = 2; t <= game_->territoryCount; t += 7) {
                const QString what = QString("territory %1, ").arg(t) + where;
                const Rgb owner = image_.colourTable[territorySlot(t)];
                const bool shown =
                    FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font())
                        .intersects(QRect(QPoint(0, 0), client));
                flash(target, cache, v, t, image_.colourTable[Flash]);
                QVERIFY2(cache.lastPaintWasDirect() == shown, qPrintable(what));
                QVERIFY2(target == plainPaint(v, client, ratio), qPrintable("lit, " + what));
                // A neighbour's repaint while t is stale in the cache: its region reaches t's pixels.
                const int neighbour = t + 1;
                flash(target, cache, v, neighbour, image_.colourTable[territorySlot(neighbour)]);
                QVERIFY2(target == plainPaint(v, client, ratio), qPrintable("neighbour, " + what));
                flash(target, cache, v, t, owner);
                QVERIFY2(target == plainPaint(v, client, ratio), qPrintable("back, " + what));
            }
            // Lit again and left stale, then a small repaint and a full paint from the cache.
            const int t = game_->territoryCount / 2;
            const Rgb owner = image_.colourTable[territorySlot(t)];
            flash(target, cache, v, t, image_.colourTable[Flash]);
            const QRect inside =
                FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font())
                    .boundingRect()
                    .adjusted(10, 10, -10, -10) &
                QRect(QPoint(0, 0), client);
            QPainter(&target).fillRect(inside, Qt::magenta);
            repaintFromCache(target, cache, v, inside);
            QVERIFY2(!cache.lastPaintWasDirect(), qPrintable(where));
            QVERIFY2(target == plainPaint(v, client, ratio), qPrintable("small repaint, " + where));
            target.fill(Qt::magenta);
            repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
            QCOMPARE(cache.lastUpdateScope(), 0);
            QVERIFY2(target == plainPaint(v, client, ratio), qPrintable("full paint, " + where));
            QImage fresh(client * ratio, QImage::Format_ARGB32_Premultiplied);
            fresh.setDevicePixelRatio(ratio);
            FrameCache freshCache;
            repaintFromCache(fresh, freshCache, v, QRect(QPoint(0, 0), client));
            QVERIFY2(cache.picture() == freshCache.picture(), qPrintable("the cache, " + where));
            // Stale, then a scroll: the new view is drawn afresh, and the flash back goes straight in.
            flash(target, cache, v, t, owner);
            flash(target, cache, v, t, image_.colourTable[Flash]);
            const MapView scrolled = viewAt(image_, client, zoom, 0.55);
            repaintFromCache(target, cache, scrolled, QRect(QPoint(0, 0), client));
            QVERIFY2(target == plainPaint(scrolled, client, ratio), qPrintable("scrolled, " + where));
            flash(target, cache, scrolled, t, owner);
            QVERIFY2(target == plainPaint(scrolled, client, ratio), qPrintable("scrolled back, " + where));
        }
    }
}

// The target's pixels are written directly only where the painter is a
// plain shift and scale of them; a painter moved by whole device pixels is
// followed, anything else (here a 24-bit target) is painted through Qt.
void MapPainterTest::flashIntoAShiftedOrOtherTarget()
{
    const QSize client(640, 400);
    const QPoint offset(37, 11);
    for (int ratio : {1, 2}) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            const MapView v = viewAt(image_, client, 400, 0.3);
            const MapFrame frame{v, client, image_.mapWidth, image_.mapHeight};
            QImage target((client + QSize(60, 30)) * ratio, format);
            target.setDevicePixelRatio(ratio);
            target.fill(Qt::magenta);
            auto paintAt = [&](FrameCache& cache, const QRegion& dirty, int t) {
                const QImage& rgb = raster_.sync(*game_, image_);
                cache.update(frame, ratio, raster_, rgb, *game_);
                QPainter p(&target);
                p.translate(offset);
                p.setClipRegion(dirty);
                cache.paint(p, dirty, true, *game_, image_, t);
            };
            FrameCache cache;
            paintAt(cache, QRect(QPoint(0, 0), client), 0);
            const QImage before = target.copy();
            int flashed = 0;
            for (int t = 1; t <= game_->territoryCount; t += 2) {
                const QRegion own =
                    FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font());
                if (!own.intersects(QRect(QPoint(0, 0), client))) continue;
                ++flashed;
                const Rgb owner = image_.colourTable[territorySlot(t)];
                image_.colourTable[territorySlot(t)] = image_.colourTable[Flash];
                paintAt(cache, own, t);
                QCOMPARE(cache.lastPaintWasDirect(), format == QImage::Format_RGB32);
                QImage whole(target.size(), format);
                whole.setDevicePixelRatio(ratio);
                whole.fill(Qt::magenta);
                {
                    FrameCache fresh;
                    const QImage& rgb = raster_.sync(*game_, image_);
                    fresh.update(frame, ratio, raster_, rgb, *game_);
                    QPainter p(&whole);
                    p.translate(offset);
                    p.setClipRect(QRect(QPoint(0, 0), client));
                    fresh.paint(p, QRect(QPoint(0, 0), client), true, *game_, image_);
                }
                QVERIFY2(
                    target == whole,
                    qPrintable(
                        QString("ratio %1, format %2, territory %3").arg(ratio).arg(int(format)).arg(t)));
                image_.colourTable[territorySlot(t)] = owner;
                paintAt(cache, own, t);
            }
            QVERIFY(flashed >= 3);
            QVERIFY(target == before);
        }
    }
}

// A territory's runs are kept between its repaints; a map whose pixels
// change in place (announced as a new picture, as the widget does) must not
// be flashed with the old ones.
void MapPainterTest::flashAfterTheMapChangedInPlace()
{
    const QSize client(640, 400);
    for (int ratio : {1, 2}) {
        FrameCache cache;
        QImage target(client * ratio, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(ratio);
        const MapView v = viewAt(image_, client, 1000, 0.5);
        const MapFrame frame{v, client, image_.mapWidth, image_.mapHeight};
        repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
        int t = 1;
        while (t < game_->territoryCount &&
               !FrameCache::territoryRegion(frame, ratio, *game_, image_, t, QApplication::font())
                    .intersects(QRect(200, 100, 240, 200)))
            ++t;
        QVERIFY(t < game_->territoryCount);
        const Rgb owner = image_.colourTable[territorySlot(t)];
        flash(target, cache, v, t, image_.colourTable[Flash]);
        // The territory's middle rows become its neighbour's, in place.
        const Territory& terr = game_->territories[t];
        const std::vector<uint8_t> before = image_.pixels;
        const int other = territorySlot(t == 1 ? 2 : t - 1);
        for (int y = (terr.boxTop + terr.boxBottom) / 2 - 1; y <= (terr.boxTop + terr.boxBottom) / 2 + 1; ++y)
            for (int x = terr.boxLeft; x <= terr.boxRight; ++x)
                if (image_.pixel(x, y) == territorySlot(t))
                    image_.setPixel(x, y, static_cast<uint8_t>(other));
        raster_.invalidate();
        repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
        flash(target, cache, v, t, owner);
        QVERIFY2(target == plainPaint(v, client, ratio),
                 qPrintable(QString("ratio %1, territory %2").arg(ratio).arg(t)));
        image_.pixels = before;
        raster_.invalidate();
    }
}

// A scroll moves the cache's pixels by the scroll and draws only what comes
// into view; the cache must then be the one drawn afresh for the new view,
// whichever way and however far it moved, with a territory stale in it.
void MapPainterTest::scrolledCacheIsTheFreshlyDrawnOne()
{
    const QSize client(700, 500);
    struct Step {
        int dx, dy;
    };
    const Step steps[] = {{0, 1},   {0, -1},     {50, 0},  {-50, 0}, {0, 50},
                          {7, -13}, {-333, 211}, {699, 0}, {0, -499}};
    for (int ratio : {1, 2}) {
        for (int zoom : {150, 200, 400, 1000}) {
            FrameCache cache;
            QImage target(client * ratio, QImage::Format_ARGB32_Premultiplied);
            target.setDevicePixelRatio(ratio);
            MapView v = viewAt(image_, client, zoom, 0.5);
            repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
            const int maxX = std::max(0, zoom * image_.mapWidth / 100 - client.width());
            const int maxY = std::max(0, zoom * image_.mapHeight / 100 - client.height());
            const int t = 9;
            const Rgb owner = image_.colourTable[territorySlot(t)];
            for (const Step& step : steps) {
                const MapView before = v;
                if (maxX > 0) v.scrollX = std::clamp(v.scrollX + step.dx, 0, maxX);
                if (maxY > 0) v.scrollY = std::clamp(v.scrollY + step.dy, 0, maxY);
                // Stale in the cache when the scroll comes: lit straight into the target.
                flash(target, cache, before, t,
                      image_.colourTable[territorySlot(t)] == owner ? image_.colourTable[Flash] : owner);
                repaintFromCache(target, cache, v, QRect(QPoint(0, 0), client));
                const QString what = QString("ratio %1, by (%2, %3), ").arg(ratio).arg(step.dx).arg(step.dy) +
                                     describe(v, client);
                const bool moved = v.scrollX != before.scrollX || v.scrollY != before.scrollY;
                QVERIFY2(cache.lastUpdateScope() == (moved ? 3 : 0), qPrintable(what));
                QVERIFY2(target == plainPaint(v, client, ratio), qPrintable(what));
                QImage fresh(client * ratio, QImage::Format_ARGB32_Premultiplied);
                fresh.setDevicePixelRatio(ratio);
                FrameCache freshCache;
                repaintFromCache(fresh, freshCache, v, QRect(QPoint(0, 0), client));
                QVERIFY2(cache.picture() == freshCache.picture(), qPrintable("the cache, " + what));
            }
            image_.colourTable[territorySlot(t)] = owner;
            raster_.sync(*game_, image_);
        }
    }
}

QTEST_MAIN(MapPainterTest)
#include "map_painter_test.moc"
