// Speed of the map painter on the built-in "Orvantis" map, territories dealt
// to the four default players, army numbers and continent markers on, in a
// window of 1920 x 1080 logical pixels at device pixel ratio 1 or 2:
//   - a full paint at every zoom of the Display dialog and at 20 and 1000 %,
//     exactly as the widget's paint event does it (the frame cache blitted,
//     then the labels), into an image and through a real repaint of the
//     widget; the first paint after a new view, when the cache is redrawn;
//     and the first paint after a scroll, when it is moved;
//   - the repaint of one flashed territory: its colour-table entry changes,
//     the true-colour copy and the frame cache are brought up to date at its
//     own pixels, and only its region is painted;
//   - beside them, a plain 1:1 blit of a window-sized opaque (RGB32) image
//     onto the same target, the practical limit, copied row by row in device
//     pixels (and, for comparison, drawn by Qt's drawImage as it is). Each
//     full paint also times that blit itself, in blocks alternating with the
//     paint's own (timePaintBesideBlit): on a machine shared with other work
//     a copy of the window moves with the memory traffic of the moment, and a
//     blit timed in another slot of the run is no measure for the paint.
// bench/app/painting_table.py turns a run into the table of medians and ratios.

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "map/frame_cache.h"
#include "map/map_files.h"
#include "map/map_image.h"
#include "map/map_painter.h"
#include "map/map_widget.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "map/territory_regions.h"
#include "map/view_raster.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"

namespace orv {
namespace {

const QSize kClient(1920, 1080);

// The loaded map and its game, shared by every benchmark.
struct Scene {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    MapImage image;
    int flashed = 0;  // the territory whose box is of median area
    bool ok = false;
};

Scene& scene()
{
    static Scene s = [] {
        Scene s;
        Game& g = *s.game;
        applyDefaultPalette(g);
        applyDefaults(g);
        g.state.mapSource = MapSource::Orvantis;
        QuietUi ui;
        if (!loadMap(g, s.image, ui)) return s;
        deriveMapTables(g, s.image);
        // Dealt in turn to players 1..4 with 1..23 armies each, as in the middle of a game.
        for (int t = 1; t <= g.territoryCount; ++t) {
            g.territories[t].owner = 1 + (t * 7) % 4;
            g.territories[t].armies = 1 + (t * 13) % 23;
        }
        g.flags.noGame = 0;
        g.state.roundNumber = 3;
        g.display.screenMode = ScreenMode::Map;
        g.display.eraseOnRefresh = 1;
        g.display.showContinentValues = 1;
        recolourTerritories(g, s.image, -1);

        std::vector<std::pair<long, int>> areas;
        for (int t = 1; t <= g.territoryCount; ++t) {
            const Territory& terr = g.territories[t];
            areas.emplace_back(long(terr.boxRight - terr.boxLeft) * (terr.boxBottom - terr.boxTop), t);
        }
        std::sort(areas.begin(), areas.end());
        s.flashed = areas[areas.size() / 2].second;
        s.ok = true;
        return s;
    }();
    return s;
}

// Where the widget shows the map after a zoom change: centred when it is
// smaller than the window, else from its top-left corner.
MapView defaultView(const MapImage& image, int zoom)
{
    const int zw = zoom * image.mapWidth / 100;
    const int zh = zoom * image.mapHeight / 100;
    return {zoom, std::min(0, (zw - kClient.width()) / 2), std::min(0, (zh - kClient.height()) / 2)};
}

// A view that shows territory t in the middle of the window, within the scroll range.
MapView viewCentredOn(const Game& g, const MapImage& image, int zoom, int t)
{
    MapView v = defaultView(image, zoom);
    const Territory& terr = g.territories[t];
    const int maxX = std::max(0, zoom * image.mapWidth / 100 - kClient.width());
    const int maxY = std::max(0, zoom * image.mapHeight / 100 - kClient.height());
    if (maxX > 0)
        v.scrollX =
            std::clamp((terr.boxLeft + terr.boxRight) / 2 * zoom / 100 - kClient.width() / 2, 0, maxX);
    if (maxY > 0)
        v.scrollY =
            std::clamp((terr.boxTop + terr.boxBottom) / 2 * zoom / 100 - kClient.height() / 2, 0, maxY);
    return v;
}

// What MapWidget::paintGameMap does with the same pieces, into a target of
// the client's size at its device pixel ratio.
// territory: the one whose repaint this is (MapWidget::repaintTerritory), or 0.
void paintLikeTheWidget(QPainter& p, const Game& g, const MapImage& image, ViewRaster& raster,
                        FrameCache& cache, LabelSprites& sprites, const MapView& view, const QRegion& dirty,
                        int territory = 0)
{
    const MapFrame frame{view, kClient, image.mapWidth, image.mapHeight};
    cache.update(frame, wholePixelRatio(p.device()), raster, raster.sync(g, image), g);
    cache.paint(p, dirty, g.display.eraseOnRefresh == 1, g, image, territory);
    p.setFont(QApplication::font());
    paintMapLabels(p, g, image, frame.view, &sprites, dirty);
}

QImage blankTarget(int ratio)
{
    QImage target(kClient * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::black);
    return target;
}

const QRect kWhole(QPoint(0, 0), kClient);

// A window's target and what the widget keeps for it (the true-colour copy,
// the frame cache, the label sprites), painted as the widget paints.
struct PaintedWindow {
    explicit PaintedWindow(int ratio) : target(blankTarget(ratio)) {}

    // dirty of view, the painter clipped to it as a repaint of it would be;
    // territory is the one whose repaint this is (0: none).
    void paint(const MapView& view, const QRegion& dirty = kWhole, int territory = 0)
    {
        Scene& s = scene();
        QPainter p(&target);
        if (dirty != QRegion(kWhole)) p.setClipRegion(dirty);
        paintLikeTheWidget(p, *s.game, s.image, raster, cache, sprites, view, dirty, territory);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }

    QImage target;
    ViewRaster raster;
    FrameCache cache;
    LabelSprites sprites;
};

// The source of the plain blit: a full window's worth of map.
const QImage& blitSource(int ratio)
{
    static QImage sources[3];
    QImage& source = sources[std::clamp(ratio, 1, 2)];
    if (source.isNull()) {
        Scene& s = scene();
        PaintedWindow window(ratio);
        window.paint(viewCentredOn(*s.game, s.image, 200, s.flashed));
        // Opaque, as a window's pixels are: the cheapest picture to copy.
        source = window.target.convertToFormat(QImage::Format_RGB32);
    }
    return source;
}

bool sceneReady(benchmark::State& state)
{
    if (scene().ok) return true;
    state.SkipWithError("the built-in map does not load");
    return false;
}

// One iteration is one timed paint. Every kBlock paints, kBlock blits of the
// same target are timed in between, so the paint and its limit see the same
// load and the same state of the process; the first of each block is not
// timed, so each side starts from its own pictures in the caches (a block of
// paints from the cache image and the target, a block of blits from the
// blit's source and its target) as a run of either alone would.
// Reports the paint's mean as the time, the blit's as "blit_us" and the
// paint over the blit as "per_blit".
template <class Paint, class Blit>
void timePaintBesideBlit(benchmark::State& state, Paint paint, Blit blit)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 8;
    auto timed = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double paintSeconds = 0, blitSeconds = 0;
    long blits = 0;
    int untilBlits = 0;
    for (auto _ : state) {
        if (untilBlits-- == 0) {
            blit();
            for (int i = 0; i < kBlock; ++i, ++blits) blitSeconds += timed(blit);
            paint();
            untilBlits = kBlock - 1;
        }
        const double t = timed(paint);
        paintSeconds += t;
        state.SetIterationTime(t);
    }
    if (blits == 0 || state.iterations() == 0) return;
    const double paintMean = paintSeconds / static_cast<double>(state.iterations());
    const double blitMean = blitSeconds / static_cast<double>(blits);
    state.counters["blit_us"] = blitMean * 1e6;
    state.counters["per_blit"] = paintMean / blitMean;
}

void BM_Blit(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    const QImage& source = blitSource(ratio);
    QImage target = blankTarget(ratio);
    for (auto _ : state) {
        QPainter p(&target);
        if (state.range(1) == 0)
            blitDevicePixels(p, source, ratio, kWhole, false);
        else
            p.drawImage(0, 0, source);  // left to Qt, which scales at ratio 2
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
// way 0: row by row in device pixels, the limit; 1: a plain drawImage.
BENCHMARK(BM_Blit)->ArgNames({"ratio", "way"})->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

const std::vector<int64_t> kZooms = {20, 50, 66, 75, 90, 100, 150, 200, 400, 1000};

// A full paint with the cache up to date (as every paint but the first of a view).
void BM_Paint(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const MapView view = defaultView(s.image, static_cast<int>(state.range(0)));
    const int ratio = static_cast<int>(state.range(1));
    PaintedWindow window(ratio);
    window.paint(view);  // the first paint of the view fills the cache (BM_PaintNewView)
    // A picture of its own, made with the paint's, as the cache is.
    const QImage source = blitSource(ratio).copy();
    QImage blitTarget = blankTarget(ratio);
    timePaintBesideBlit(
        state, [&] { window.paint(view); },
        [&] {
            QPainter p(&blitTarget);
            blitDevicePixels(p, source, ratio, kWhole, false);
            p.end();
            benchmark::DoNotOptimize(blitTarget.constBits());
        });
}
BENCHMARK(BM_Paint)
    ->ArgNames({"zoom", "ratio"})
    ->ArgsProduct({kZooms, {1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The first paint of a new view (zoom, scroll or size): the cache is redrawn.
void BM_PaintNewView(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const MapView view = defaultView(s.image, static_cast<int>(state.range(0)));
    PaintedWindow window(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        window.cache.invalidate();
        window.paint(view);
    }
}
BENCHMARK(BM_PaintNewView)
    ->ArgNames({"zoom", "ratio"})
    ->ArgsProduct({kZooms, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The first paint after a scroll of one wheel step (50 pixels) down, then
// back up: the cache's pixels move and only the strip that comes into view
// is drawn. Only the zooms at which the map is larger than the window.
void BM_PaintAfterScroll(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const MapView top = defaultView(s.image, static_cast<int>(state.range(0)));
    MapView below = top;
    below.scrollY += 50;
    PaintedWindow window(static_cast<int>(state.range(1)));
    window.paint(top);
    int step = 0;
    for (auto _ : state) window.paint(step++ & 1 ? top : below);
}
BENCHMARK(BM_PaintAfterScroll)
    ->ArgNames({"zoom", "ratio"})
    ->ArgsProduct({{400, 1000}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The parts of a direct paint on their own, to see where the time goes:
// margins, picture, labels from sprites, and (part 3) labels drawn directly.
void BM_PaintPart(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const MapView view = defaultView(s.image, static_cast<int>(state.range(1)));
    const MapFrame frame{view, kClient, s.image.mapWidth, s.image.mapHeight};
    QImage target = blankTarget(1);
    ViewRaster raster;
    const QImage& rgb = raster.sync(*s.game, s.image);
    LabelSprites sprites;
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QPainter p(&target);
        if (part == 0) paintMapMargins(p, frame);
        if (part == 1) drawMapPicture(p, rgb, frame, kWhole);
        if (part >= 2) {
            p.setFont(QApplication::font());
            LabelSprites* from = part == 2 ? &sprites : nullptr;
            paintMapLabels(p, *s.game, s.image, view, from, kWhole);
        }
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintPart)
    ->ArgNames({"part", "zoom"})
    ->ArgsProduct({{0, 1, 2, 3}, {100, 200, 400, 1000}})
    ->Unit(benchmark::kMicrosecond);

// One flash step after another: alternately the Flash colour and the
// owner's colour, repainting the territory's region as
// MapWidget::repaintTerritory does, into an image at the given ratio.
class FlashSteps {
public:
    FlashSteps(int zoom, int ratio)
        : s_(scene()),
          t_(s_.flashed),
          ratio_(ratio),
          view_(viewCentredOn(*s_.game, s_.image, zoom, t_)),
          frame_{view_, kClient, s_.image.mapWidth, s_.image.mapHeight},
          window_(ratio),
          colours_{s_.image.colourTable[Flash], s_.image.colourTable[territorySlot(t_)]}
    {
        window_.paint(view_);
    }
    ~FlashSteps() { s_.image.colourTable[territorySlot(t_)] = colours_[1]; }

    // One step; returns the region repainted.
    QRegion step()
    {
        s_.image.colourTable[territorySlot(t_)] = colours_[step_++ & 1];
        const QRegion region = regions_.of(frame_, ratio_, *s_.game, s_.image, t_, QApplication::font());
        window_.paint(view_, region, t_);
        return region;
    }

private:
    Scene& s_;
    int t_, ratio_;
    MapView view_;
    MapFrame frame_;
    PaintedWindow window_;
    TerritoryRegions regions_;
    Rgb colours_[2];
    int step_ = 0;
};

void BM_Flash(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    FlashSteps steps(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    long pixels = 0;
    for (auto _ : state) {
        const QRegion region = steps.step();
        if (pixels == 0)
            for (const QRect& r : region) pixels += long(r.width()) * r.height();
    }
    state.counters["region_px"] = static_cast<double>(pixels);
}
BENCHMARK(BM_Flash)
    ->ArgNames({"zoom", "ratio"})
    ->ArgsProduct({kZooms, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The same through a shown widget: a synchronous repaint, flush included,
// at the ratio the platform gives the window (QT_SCALE_FACTOR=2 for 2).

class BlitWidget : public QWidget {
public:
    BlitWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int ratio = wholePixelRatio(this);
        blitDevicePixels(p, blitSource(ratio), ratio, rect(), false);
    }
};

// The same copy in a window shaped like a map widget's: a scroll area with the
// same scroll bars shown around a viewport of the same size, so that the blit
// writes the same backing store (size, row length) through the same flush.
class BlitArea : public QAbstractScrollArea {
public:
    BlitArea()
    {
        setFrameShape(QFrame::NoFrame);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void shapeLike(const QAbstractScrollArea& other)
    {
        // A picture of its own, made when the map widget's cache is, so that
        // neither copy starts from memory the process has held far longer.
        picture_ = blitSource(wholePixelRatio(other.viewport())).copy();
        horizontalScrollBar()->setRange(0, other.horizontalScrollBar()->maximum());
        verticalScrollBar()->setRange(0, other.verticalScrollBar()->maximum());
        resize(other.size());
        show();
        QApplication::processEvents();
        viewport()->repaint();
    }
    void repaintNow() { viewport()->repaint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        const int ratio = wholePixelRatio(viewport());
        blitDevicePixels(p, picture_.isNull() ? blitSource(ratio) : picture_, ratio, viewport()->rect(),
                         false);
    }

private:
    QImage picture_;
};

void BM_WidgetBlit(benchmark::State& state)
{
    BlitWidget widget;
    widget.resize(kClient);
    widget.show();
    QApplication::processEvents();
    blitSource(wholePixelRatio(&widget));
    for (auto _ : state) widget.repaint();
    state.counters["ratio"] = widget.devicePixelRatio();
}
BENCHMARK(BM_WidgetBlit)->Unit(benchmark::kMicrosecond);

// A map widget with a 1920 x 1080 client area at the given zoom.
std::unique_ptr<MapWidget> shownMapWidget(int zoom)
{
    Scene& s = scene();
    auto widget = std::make_unique<MapWidget>(*s.game, s.image);
    s.game->display.zoomPercent = zoom;
    widget->resize(kClient);
    widget->show();
    QApplication::processEvents();
    for (int i = 0; i < 4 && widget->clientSize() != kClient; ++i) {
        widget->resize(widget->size() + kClient - widget->clientSize());
        QApplication::processEvents();
    }
    widget->updateScrollRanges();
    widget->repaintNow();
    return widget;
}

void BM_WidgetPaint(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    const auto widget = shownMapWidget(static_cast<int>(state.range(0)));
    if (widget->clientSize() != kClient) {
        state.SkipWithError("the client area is not 1920 x 1080");
        return;
    }
    BlitArea blit;
    blit.shapeLike(*widget);
    if (blit.viewport()->size() != kClient || blit.size() != widget->size()) {
        state.SkipWithError("the blit's window is not shaped like the map widget's");
        return;
    }
    timePaintBesideBlit(
        state, [&] { widget->repaintNow(); }, [&] { blit.repaintNow(); });
    state.counters["ratio"] = widget->devicePixelRatio();
}
BENCHMARK(BM_WidgetPaint)
    ->ArgName("zoom")
    ->ArgsProduct({kZooms})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WidgetFlash(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const int t = s.flashed;
    const auto widget = shownMapWidget(static_cast<int>(state.range(0)));
    if (widget->clientSize() != kClient) {
        state.SkipWithError("the client area is not 1920 x 1080");
        return;
    }
    const MapView view = viewCentredOn(*s.game, s.image, static_cast<int>(state.range(0)), t);
    s.game->display.scrollX = view.scrollX;
    s.game->display.scrollY = view.scrollY;
    widget->repaintNow();
    const Rgb colours[2] = {s.image.colourTable[Flash], s.image.colourTable[territorySlot(t)]};
    int step = 0;
    for (auto _ : state) {
        s.image.colourTable[territorySlot(t)] = colours[step++ & 1];
        widget->repaintTerritory(t);
    }
    s.image.colourTable[territorySlot(t)] = colours[1];
    state.counters["ratio"] = widget->devicePixelRatio();
}
BENCHMARK(BM_WidgetFlash)->ArgName("zoom")->ArgsProduct({kZooms})->Unit(benchmark::kMicrosecond);

// The built-in map scaled to 4000 x 3000 (each map pixel a block), shown at
// 400 % in a 1920 x 1080 widget, painted and a territory flashed; then the
// peak resident size beside the pictures the program must hold for it.
int reportPeakMemory()
{
    auto readKb = [](const char* field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1L;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(static_cast<int>(strlen(field))).trimmed().split(' ')[0].toLong();
        return -1L;
    };
    const long before = readKb("VmHWM:");
    Scene& small = scene();
    if (!small.ok) return 1;
    constexpr int kWidth = 4000, kHeight = 3000;
    {
        // Scaled in place of the scene's own map, whose picture is then freed.
        MapImage big;
        big.mapWidth = kWidth;
        big.mapHeight = kHeight;
        big.colourTable = small.image.colourTable;
        big.pixels.resize(big.pixelCount());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                big.setPixel(x, y,
                             small.image.pixel(x * small.image.mapWidth / kWidth,
                                               y * small.image.mapHeight / kHeight));
        small.image = std::move(big);
    }
    Game& g = *small.game;
    for (int t = 1; t <= g.territoryCount; ++t) {
        g.territories[t].labelX = g.territories[t].labelX * 25 / 4;
        g.territories[t].labelY = g.territories[t].labelY * 25 / 4;
    }
    for (int c = 1; c <= g.continentCount; ++c) {
        g.continents[c].labelX = g.continents[c].labelX * 25 / 4;
        g.continents[c].labelY = g.continents[c].labelY * 25 / 4;
    }
    deriveMapTables(g, small.image);
    const auto widget = shownMapWidget(400);
    const qreal ratio = widget->devicePixelRatio();
    for (int i = 0; i < 3; ++i) widget->repaintNow();
    const int t = small.flashed;
    g.display.scrollX = std::clamp(g.territories[t].boxLeft * 4 - 900, 0, g.display.scrollMaxX);
    g.display.scrollY = std::clamp(g.territories[t].boxTop * 4 - 500, 0, g.display.scrollMaxY);
    widget->repaintNow();
    const Rgb owner = small.image.colourTable[territorySlot(t)];
    small.image.colourTable[territorySlot(t)] = small.image.colourTable[Flash];
    widget->repaintTerritory(t);
    small.image.colourTable[territorySlot(t)] = owner;
    widget->repaintTerritory(t);
    const long peak = readKb("VmHWM:");
    // The map's palette indices and its true-colour copy, the frame cache and
    // the window's backing store, both at device resolution.
    const double window = kClient.width() * ratio * kClient.height() * ratio * 4;
    const double pictures = (double(kWidth) * kHeight * 5 + 2 * window) / 1024;
    std::printf("{\"peak_kb\": %ld, \"before_map_kb\": %ld, \"pictures_kb\": %.0f, \"ratio\": %g}\n", peak,
                before, pictures, ratio);
    return 0;
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--peak-memory") return orv::reportPeakMemory();
    // --flash-steps ZOOM RATIO N: N flash steps as BM_Flash takes them, untimed,
    // for a profiler (callgrind: the cost of N steps less that of one).
    if (argc == 5 && QByteArray(argv[1]) == "--flash-steps") {
        if (!orv::scene().ok) return 1;
        orv::FlashSteps steps(std::atoi(argv[2]), std::atoi(argv[3]));
        for (int i = std::atoi(argv[4]); i > 0; --i) steps.step();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
