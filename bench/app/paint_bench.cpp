// Speed of the map painter on the built-in "Orvantis" map, territories dealt
// to the four default players, army numbers and continent markers on:
//   - a full paint of a 1920 x 1080 window at several zooms, exactly as the
//     widget's paint event does it (margins, picture, labels), into an image
//     and through a real repaint of the widget;
//   - the repaint of one flashed territory: its colour-table entry changes,
//     the true-colour copy is brought up to date in its box, and only that
//     box is painted;
//   - beside them, a plain 1:1 blit of a 1920 x 1080 ARGB32_Premultiplied
//     image onto the same target, the practical limit.
// bench/app/painting_table.py turns a run into the table of medians and ratios.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "map/map_files.h"
#include "map/map_image.h"
#include "map/map_painter.h"
#include "map/map_widget.h"
#include "map/palette.h"
#include "map/palette_ops.h"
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

// The window box of t, as the highlighter repaints it.
QRect windowBox(const Territory& terr, const MapView& v)
{
    return QRect(QPoint(v.toWindowX(terr.boxLeft), v.toWindowY(terr.boxTop)),
                 QPoint(v.toWindowX(terr.boxRight) - 1, v.toWindowY(terr.boxBottom) - 1)) &
           QRect(QPoint(0, 0), kClient);
}

// What MapWidget::paintGameMap does with the same pieces.
void paintLikeTheWidget(QPainter& p, const Game& g, const MapImage& image, ViewRaster& raster,
                        LabelSprites& sprites, const MapView& view, const QRect& dirty)
{
    const MapFrame frame{view, kClient, image.mapWidth, image.mapHeight};
    if (g.display.eraseOnRefresh == 1) paintMapMargins(p, frame);
    drawMapPicture(p, raster.sync(g, image), frame, dirty);
    p.setFont(QApplication::font());
    paintMapLabels(p, g, image, frame.view, &sprites, dirty);
}

QImage blankTarget()
{
    QImage target(kClient, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    return target;
}

// The source of the plain blit: a full window's worth of map.
const QImage& blitSource()
{
    static const QImage source = [] {
        Scene& s = scene();
        QImage image = blankTarget();
        ViewRaster raster;
        LabelSprites sprites;
        QPainter p(&image);
        paintLikeTheWidget(p, *s.game, s.image, raster, sprites,
                           viewCentredOn(*s.game, s.image, 200, s.flashed), QRect(QPoint(0, 0), kClient));
        return image;
    }();
    return source;
}

bool sceneReady(benchmark::State& state)
{
    if (scene().ok) return true;
    state.SkipWithError("the built-in map does not load");
    return false;
}

void BM_Blit(benchmark::State& state)
{
    const QImage& source = blitSource();
    QImage target = blankTarget();
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(0, 0, source);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_Blit)->Unit(benchmark::kMicrosecond);

void BM_Paint(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const MapView view = defaultView(s.image, static_cast<int>(state.range(0)));
    QImage target = blankTarget();
    ViewRaster raster;
    LabelSprites sprites;
    raster.sync(*s.game, s.image);
    for (auto _ : state) {
        QPainter p(&target);
        paintLikeTheWidget(p, *s.game, s.image, raster, sprites, view, QRect(QPoint(0, 0), kClient));
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
// The parts of a full paint on their own, to see where the time goes:
// margins, picture, labels from sprites, and (part 3) labels drawn directly.
void BM_PaintPart(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const MapView view = defaultView(s.image, static_cast<int>(state.range(1)));
    const MapFrame frame{view, kClient, s.image.mapWidth, s.image.mapHeight};
    QImage target = blankTarget();
    ViewRaster raster;
    const QImage& rgb = raster.sync(*s.game, s.image);
    LabelSprites sprites;
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QPainter p(&target);
        if (part == 0) paintMapMargins(p, frame);
        if (part == 1) drawMapPicture(p, rgb, frame, QRect(QPoint(0, 0), kClient));
        if (part >= 2) {
            p.setFont(QApplication::font());
            LabelSprites* from = part == 2 ? &sprites : nullptr;
            paintMapLabels(p, *s.game, s.image, view, from, QRect(QPoint(0, 0), kClient));
        }
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["map_w"] = s.image.mapWidth;
    state.counters["map_h"] = s.image.mapHeight;
}
BENCHMARK(BM_PaintPart)
    ->ArgNames({"part", "zoom"})
    ->ArgsProduct({{0, 1, 2, 3}, {100, 200, 400, 1000}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Paint)->ArgName("zoom")->Arg(100)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One flash step: alternately the Flash colour and the owner's colour.
void BM_Flash(benchmark::State& state)
{
    if (!sceneReady(state)) return;
    Scene& s = scene();
    const int t = s.flashed;
    const MapView view = viewCentredOn(*s.game, s.image, static_cast<int>(state.range(0)), t);
    const QRect box = windowBox(s.game->territories[t], view);
    QImage target = blankTarget();
    ViewRaster raster;
    raster.sync(*s.game, s.image);
    LabelSprites sprites;
    const Rgb colours[2] = {s.image.colourTable[Flash], s.image.colourTable[territorySlot(t)]};
    int step = 0;
    for (auto _ : state) {
        s.image.colourTable[territorySlot(t)] = colours[step++ & 1];
        QPainter p(&target);
        p.setClipRect(box);  // what a repaint of the box gives the paint event
        paintLikeTheWidget(p, *s.game, s.image, raster, sprites, view, box);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    s.image.colourTable[territorySlot(t)] = colours[1];
    state.counters["box_px"] = box.width() * box.height();
}
BENCHMARK(BM_Flash)->ArgName("zoom")->Arg(100)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same through a shown widget: a synchronous repaint, flush included.

class BlitWidget : public QWidget {
public:
    explicit BlitWidget(const QImage& image) : image_(image) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    const QImage& image_;
};

void BM_WidgetBlit(benchmark::State& state)
{
    BlitWidget widget(blitSource());
    widget.resize(kClient);
    widget.show();
    QApplication::processEvents();
    for (auto _ : state) widget.repaint();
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
    for (auto _ : state) widget->repaintNow();
}
BENCHMARK(BM_WidgetPaint)
    ->ArgName("zoom")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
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
    const QRect box = windowBox(s.game->territories[t], view);
    const Rgb colours[2] = {s.image.colourTable[Flash], s.image.colourTable[territorySlot(t)]};
    int step = 0;
    for (auto _ : state) {
        s.image.colourTable[territorySlot(t)] = colours[step++ & 1];
        widget->repaintNow(box);
    }
    s.image.colourTable[territorySlot(t)] = colours[1];
    state.counters["box_px"] = box.width() * box.height();
}
BENCHMARK(BM_WidgetFlash)
    ->ArgName("zoom")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
