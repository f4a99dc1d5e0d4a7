/*
 * Times the map code: finishing a drawn map, loading a large map file, filling territories on a
 * picture without borders, and loading the built-in maps. Each benchmark prepares its own Game and
 * MapImage before the timed loop, and anything that has to be put back between iterations is
 * restored with the clock paused. The two loading benchmarks stop with an error when a load fails,
 * instead of reporting a time. The large file is generated on first use and stays in the temporary
 * directory until the program exits.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "map/map_files.h"
#include "map/map_image.h"
#include "map/map_writer.h"
#include "model/text_field.h"
#include "persistence/map_file_writer.h"

namespace orv {
namespace {

// Drops every message, so a failed load is noticed only through loadMap's return value.
class SilentMessages : public MessagePort {
public:
    void showMessage(std::string_view, std::string_view, MessageIcon) override {}
};

// A type-3 drawing as its reader leaves it: a 10 x 8 grid of territories in
// the top 350 rows, a connector across every row of cells, not yet finished.
struct Type3Drawing {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    MapImage image;
};

// Draws borders and connectors first, then gives the 80 territories, numbered row by row from 1,
// their label points.
std::unique_ptr<Type3Drawing> makeType3Drawing()
{
    auto d = std::make_unique<Type3Drawing>();
    SilentMessages messages;
    createMapImage(d->image, 640, 480, d->game->palette, messages);
    constexpr int kColumns = 10, kRows = 8, kLeft = 20, kTop = 10, kCellW = 60, kCellH = 40;
    // The bounds are inclusive because n cells need n + 1 lines: 11 verticals from x = 20 to 620
    // here, and 9 horizontals from y = 10 to 330 below.
    for (int c = 0; c <= kColumns; ++c) {
        std::vector<MapPoint> line{{kLeft + c * kCellW, kTop}, {kLeft + c * kCellW, kTop + kRows * kCellH}};
        drawMapPolyline(d->image, line, LineKind::Border, false);
    }
    for (int r = 0; r <= kRows; ++r) {
        std::vector<MapPoint> line{{kLeft, kTop + r * kCellH},
                                   {kLeft + kColumns * kCellW, kTop + r * kCellH}};
        drawMapPolyline(d->image, line, LineKind::Border, false);
    }
    for (int r = 0; r < kRows; ++r) {
        // The connector starts a third of the way down its row and sinks 7 pixels while running
        // past the grid on both sides: in row 0 from (5, 23) to (635, 30).
        const int y = kTop + r * kCellH + kCellH / 3;
        std::vector<MapPoint> line{{5, y}, {635, y + 7}};
        drawMapPolyline(d->image, line, LineKind::Connector, false);
    }
    Game& g = *d->game;
    g.state.mapType = 3;
    g.territoryCount = kColumns * kRows;
    for (int t = 1; t <= g.territoryCount; ++t) {
        // Labels sit in mid-column, 8 pixels above the cell's lower border and so clear of the
        // connector: territory 1 gets (50, 42) in a cell that ends at y = 50.
        g.territories[t].labelX = kLeft + ((t - 1) % kColumns) * kCellW + kCellW / 2;
        g.territories[t].labelY = kTop + ((t - 1) / kColumns) * kCellH + kCellH - 8;
    }
    return d;
}

void BM_FinishType3Map640x480(benchmark::State& state)
{
    const auto drawing = makeType3Drawing();
    auto g = std::make_unique<Game>(*drawing->game);
    MapImage image = drawing->image;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration must start from the unfinished drawing, so the pixels and label heights
        // are copied back from the untouched original.
        image.pixels = drawing->image.pixels;
        for (int t = 1; t <= g->territoryCount; ++t)
            g->territories[t].labelY = drawing->game->territories[t].labelY;
        state.ResumeTiming();
        benchmark::DoNotOptimize(finishMapImage(image, *g));
    }
}
BENCHMARK(BM_FinishType3Map640x480)->Unit(benchmark::kMillisecond);

// A finished 4000 x 3000 picture of 200 territories (20 x 10 cells of
// 180 x 270 inside an ocean margin) in 20 continents, written once as a
// type-6 sub-version-1 file.
class LargeMapFile {
public:
    LargeMapFile() : path_((std::filesystem::temp_directory_path() / "orvantis-bench-4000x3000.map").string())
    {
        auto g = std::make_unique<Game>();
        MapImage image;
        SilentMessages messages;
        createMapImage(image, 4000, 3000, g->palette, messages);
        constexpr int kColumns = 20, kRows = 10, kLeft = 200, kTop = 150, kCellW = 180, kCellH = 270;
        for (int y = kTop; y <= kTop + kRows * kCellH; ++y) {
            for (int x = kLeft; x <= kLeft + kColumns * kCellW; ++x) {
                const int cx = (x - kLeft) % kCellW, cy = (y - kTop) % kCellH;
                const bool line =
                    cx == 0 || cy == 0 || x == kLeft + kColumns * kCellW || y == kTop + kRows * kCellH;
                // Pixel (390, 430) lies in column 1 of row 1, giving t = 22. On the closing right
                // and bottom lines t can run past the last territory, to 221 in the corner, but
                // line is true there and t goes unused.
                const int t = 1 + (y - kTop) / kCellH * kColumns + (x - kLeft) / kCellW;
                image.setPixel(x, y, static_cast<uint8_t>(line ? Border : territorySlot(t)));
            }
        }
        g->territoryCount = kColumns * kRows;
        g->continentCount = 20;
        for (int c = 1; c <= 20; ++c) {
            // 20 continents of 10 members match the 200 territories.
            g->continents[c].memberCount = 10;
            g->continents[c].bonus = c % 7;
        }
        for (int t = 1; t <= g->territoryCount; ++t) {
            Territory& ter = g->territories[t];
            ter.labelX = kLeft + (t - 1) % kColumns * kCellW + kCellW / 2;
            ter.labelY = kTop + (t - 1) / kColumns * kCellH + kCellH / 2;
            // One neighbour is enough here: territory 1 lists 2, and every other lists the number
            // before it.
            ter.neighbours = {t > 1 ? t - 1 : t + 1};
        }
        setText(g->map.mapDescription, "A large generated map.");
        std::string error;
        // The error text is discarded; ok_ alone tells the benchmark whether the file can be used.
        ok_ = writeType6MapFile(path_, *g, image, &error);
    }
    ~LargeMapFile() { std::filesystem::remove(path_); }

    const std::string& path() const { return path_; }
    bool ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

void BM_LoadType6Map4000x3000(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the file is then written only once.
    static const LargeMapFile file;
    if (!file.ok()) {
        state.SkipWithError("could not write the map file");
        return;
    }
    auto g = std::make_unique<Game>();
    g->state.mapSource = MapSource::MapFile;
    setText(g->state.mapPath, file.path());
    MapImage image;
    SilentMessages messages;
    for (auto _ : state) {
        if (!loadMap(*g, image, messages)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("loadMap failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file.path()));
}
BENCHMARK(BM_LoadType6Map4000x3000)->Unit(benchmark::kMillisecond);

// The worst case for the territory fill: a 6000 x 4096 picture with no
// borders at all and 200 labels, where every territory's fill reaches the
// whole picture.
void BM_FillBorderless6000x4096(benchmark::State& state)
{
    auto g = std::make_unique<Game>();
    g->territoryCount = 200;
    for (int t = 1; t <= 200; ++t) {
        // The labels form 10 rows of 20, all inside the picture: the first at (15, 200), the last
        // at (5715, 3800).
        g->territories[t].labelX = 15 + (t - 1) % 20 * 300;
        g->territories[t].labelY = 200 + (t - 1) / 20 * 400;
    }
    MapImage image;
    SilentMessages messages;
    createMapImage(image, 6000, 4096, g->palette, messages);
    for (auto _ : state) {
        fillTerritories(image, *g);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_FillBorderless6000x4096)->Unit(benchmark::kMillisecond);

// Each built-in map, as New Game loads it (the picture, the records and the
// description; the derived tables are not part of loadMap).
void BM_LoadInternalMap(benchmark::State& state)
{
    auto g = std::make_unique<Game>();
    g->state.mapSource = static_cast<MapSource>(state.range(0));
    MapImage image;
    SilentMessages messages;
    for (auto _ : state) {
        if (!loadMap(*g, image, messages)) {
            state.SkipWithError("loadMap failed");
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    // The image still holds the last load, so this is the size of the map just timed.
    state.counters["pixels"] = static_cast<double>(image.pixelCount());
}
BENCHMARK(BM_LoadInternalMap)->Arg(0)->Arg(1)->ArgName("map")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
