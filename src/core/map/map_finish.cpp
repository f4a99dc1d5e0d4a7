#include <algorithm>
#include <cstring>
#include <vector>

#include "map/map_image.h"

namespace orv {
namespace {

bool isTerritoryPixel(uint8_t v)
{
    return v >= FirstTerritorySlot;
}

int tableTerritoryCount(const Game& g)
{
    return std::clamp(g.territoryCount, 0, kMaxTerritories);
}
int tableContinentCount(const Game& g)
{
    return std::clamp(g.continentCount, 0, kMaxContinents);
}

// The run of ocean pixels containing x becomes v.
void floodOceanRun(uint8_t* row, int width, int x, uint8_t v)
{
    for (int i = x; i < width && row[i] == Ocean; ++i) row[i] = v;
    for (int i = x - 1; i >= 0 && row[i] == Ocean; --i) row[i] = v;
}

struct RowPairSpread {
    bool upper = false;  // row y was flooded
    bool lower = false;  // row y + 1 was flooded
};

// The ocean spread between rows y and y + 1, left to right.
RowPairSpread spreadRowPair(MapImage& image, int y)
{
    RowPairSpread spread;
    uint8_t* upper = image.row(y);
    uint8_t* lower = image.row(y + 1);
    for (int x = 0; x < image.mapWidth; ++x) {
        const uint8_t a = upper[x], b = lower[x];
        if (a == Border || b == Border) continue;
        if (a == Ocean && isTerritoryPixel(b)) {
            floodOceanRun(upper, image.mapWidth, x, b);
            spread.upper = true;
        } else if (b == Ocean && isTerritoryPixel(a)) {
            floodOceanRun(lower, image.mapWidth, x, a);
            spread.lower = true;
        }
    }
    return spread;
}

}  // namespace

void fillTerritories(MapImage& image, const Game& g)
{
    // Territory t paints, in each row of its label column from the label up
    // to the first border and from the row below the label down to the
    // first border, the run between the borders around the label column.
    // Territories fill in number order over each other and the fill never
    // writes a border, so each run ends in the colour of the highest
    // territory that reaches it: one pass over the rows finds that, where
    // filling territory by territory would repaint a borderless picture
    // once per territory.
    const int count = tableTerritoryCount(g);
    const int w = image.mapWidth, h = image.mapHeight;
    struct Seed {
        int x;
        uint8_t v;
    };
    std::vector<std::vector<Seed>> seedsByRow(static_cast<size_t>(std::max(h, 0)));
    for (int t = 1; t <= count; ++t) {
        const int lx = g.territories[t].labelX, ly = g.territories[t].labelY;
        if (!image.contains(lx, ly)) continue;  // such a territory keeps no fill
        const Seed seed{lx, static_cast<uint8_t>(territorySlot(t))};
        for (int y = ly; y >= 0 && image.pixel(lx, y) != Border; --y)
            seedsByRow[static_cast<size_t>(y)].push_back(seed);
        for (int y = ly + 1; y < h && image.pixel(lx, y) != Border; ++y)
            seedsByRow[static_cast<size_t>(y)].push_back(seed);
    }
    for (int y = 0; y < h; ++y) {
        std::vector<Seed>& seeds = seedsByRow[static_cast<size_t>(y)];
        if (seeds.empty()) continue;
        // Stable: seeds of one column stay in territory order, the last wins.
        std::stable_sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.x < b.x; });
        uint8_t* row = image.row(y);
        size_t next = 0;
        int start = 0;  // first pixel of the current run between borders
        for (int x = 0; x <= w && next < seeds.size(); ++x) {
            if (x < w && row[x] != Border) continue;
            // Pixels start..x-1 form one run; the highest seed inside it wins.
            int best = -1;
            while (next < seeds.size() && seeds[next].x < x) {
                best = std::max(best, static_cast<int>(seeds[next].v));
                ++next;
            }
            if (best >= 0) std::fill(row + start, row + x, static_cast<uint8_t>(best));
            start = x + 1;
        }
    }
}

bool oceanSpreadPass(MapImage& image)
{
    bool flooded = false;
    for (int y = 0; y + 1 < image.mapHeight; ++y) {
        const RowPairSpread spread = spreadRowPair(image, y);
        flooded = flooded || spread.upper || spread.lower;
    }
    return flooded;
}

void spreadOcean(MapImage& image)
{
    // A pass that skips a pair of rows changes nothing there only if the pair
    // met neither case when it was last visited and neither row has changed
    // since. So each pass visits the pairs that changed in the previous pass,
    // the pair above each whose upper row changed after that pair was
    // visited, and, within the pass, the pair below one that has just changed
    // its lower row. The visited pairs see the same pixels in the same order
    // as in full passes, so the picture comes out the same, while a picture
    // that floods upwards one row per pass costs one row per pass instead of
    // the whole picture.
    const int pairs = image.mapHeight - 1;
    if (pairs < 1) return;
    std::vector<int> visit(static_cast<size_t>(pairs)), next;
    for (int y = 0; y < pairs; ++y) visit[static_cast<size_t>(y)] = y;
    const auto add = [&next](int y) {
        if (next.empty() || next.back() < y) next.push_back(y);
    };
    for (int pass = 0; pass < image.mapHeight; ++pass) {
        next.clear();
        bool flooded = false;
        size_t k = 0;
        int below = -1;  // the pair below one that has just flooded its lower row
        for (;;) {
            int y;
            if (below >= 0 && (k == visit.size() || below <= visit[k])) {
                y = below;
                if (k < visit.size() && visit[k] == below) ++k;
            } else if (k < visit.size()) {
                y = visit[k++];
            } else {
                break;
            }
            const RowPairSpread spread = spreadRowPair(image, y);
            below = spread.lower && y + 1 < pairs ? y + 1 : -1;
            if (!spread.upper && !spread.lower) continue;
            flooded = true;
            if (spread.upper && y > 0) add(y - 1);
            add(y);
        }
        if (!flooded) return;
        visit.swap(next);
    }
}

void connectorErosionPass(MapImage& image, int territoryCount)
{
    const int highest = territorySlot(std::clamp(territoryCount, 0, kMaxTerritories));
    auto ownTerritory = [highest](uint8_t v) { return v >= FirstTerritorySlot && v <= highest; };
    for (int y = 0; y + 1 < image.mapHeight; ++y) {
        uint8_t* upper = image.row(y);
        uint8_t* lower = image.row(y + 1);
        for (int x = 0; x < image.mapWidth; ++x) {
            const uint8_t a = upper[x], b = lower[x];
            if (b == Connector && ownTerritory(a))
                lower[x] = a;
            else if (a == Connector && ownTerritory(b))
                upper[x] = b;
        }
    }
}

bool finishMapImage(MapImage& image, Game& g)
{
    if (image.empty()) return false;
    fillTerritories(image, g);
    spreadOcean(image);
    connectorErosionPass(image, g.territoryCount);
    connectorErosionPass(image, g.territoryCount);
    if (g.state.mapType == 3) {
        const bool thin = g.display.thickBorders == 0;
        if (thin) thinBorders(image);
        stretchMapRows(image, g);
        if (thin) thinBorders(image);
    }
    return true;
}

void thinBorders(MapImage& image)
{
    const int w = image.mapWidth, h = image.mapHeight;
    auto at = [&image](int x, int y) { return image.pixel(x, y); };
    auto isBorder = [&at](int x, int y) { return at(x, y) == Border ? 1 : 0; };
    auto isLand = [&at](int x, int y) { return isTerritoryPixel(at(x, y)); };

    // Ocean holes enclosed on four sides become border, which the last sweep
    // then hands to the surrounding territory.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (at(x, y) == Ocean && at(x, y - 1) != Ocean && at(x - 1, y) != Ocean &&
                at(x + 1, y) != Ocean && at(x, y + 1) != Ocean)
                image.setPixel(x, y, Border);

    // Border pixels with a territory along one whole side and border along the
    // opposite side go to that territory.
    for (int x = 1; x < w - 1; ++x)
        for (int y = 1; y < h - 1; ++y) {
            if (at(x, y) != Border) continue;
            if (isLand(x - 1, y - 1) && isLand(x, y - 1) && isLand(x + 1, y - 1) && isBorder(x - 1, y + 1) &&
                isBorder(x, y + 1) && isBorder(x + 1, y + 1))
                image.setPixel(x, y, at(x, y - 1));
            else if (isLand(x - 1, y - 1) && isLand(x - 1, y) && isLand(x - 1, y + 1) &&
                     isBorder(x + 1, y - 1) && isBorder(x + 1, y) && isBorder(x + 1, y + 1))
                image.setPixel(x, y, at(x - 1, y));
            else if (isLand(x - 1, y + 1) && isLand(x, y + 1) && isLand(x + 1, y + 1) &&
                     isBorder(x - 1, y - 1) && isBorder(x, y - 1) && isBorder(x + 1, y - 1))
                image.setPixel(x, y, at(x, y + 1));
            else if (isLand(x + 1, y - 1) && isLand(x + 1, y) && isLand(x + 1, y + 1) &&
                     isBorder(x - 1, y - 1) && isBorder(x - 1, y) && isBorder(x - 1, y + 1))
                image.setPixel(x, y, at(x + 1, y));
        }

    // Corners of a thick line: a border pixel with border filling one
    // diagonal quarter and none in the opposite one.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            if (at(x, y) != Border) continue;
            const int a = isBorder(x - 1, y - 1) + isBorder(x, y - 1) + isBorder(x - 1, y);
            const int b = isBorder(x, y - 1) + isBorder(x + 1, y - 1) + isBorder(x + 1, y);
            const int c = isBorder(x - 1, y) + isBorder(x - 1, y + 1) + isBorder(x, y + 1);
            const int d = isBorder(x + 1, y) + isBorder(x, y + 1) + isBorder(x + 1, y + 1);
            if (a == 0 && d == 3 && isLand(x, y - 1))
                image.setPixel(x, y, at(x, y - 1));
            else if (a == 3 && d == 0 && isLand(x, y + 1))
                image.setPixel(x, y, at(x, y + 1));
            else if (b == 0 && c == 3 && isLand(x, y - 1))
                image.setPixel(x, y, at(x, y - 1));
            else if (b == 3 && c == 0 && isLand(x, y + 1))
                image.setPixel(x, y, at(x, y + 1));
        }

    // Stray border in open ocean disappears; border between two pixels of
    // the same kind takes their value.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            if (at(x, y) != Border) continue;
            int ocean = 0, land = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const uint8_t v = at(x + dx, y + dy);
                    ocean += v == Ocean;
                    land += isTerritoryPixel(v);
                }
            if (ocean > 0 && land == 0) {
                image.setPixel(x, y, Ocean);
            } else if (ocean == 0) {
                const uint8_t west = at(x - 1, y), east = at(x + 1, y);
                const uint8_t north = at(x, y - 1), south = at(x, y + 1);
                if (west != Border && west == east)
                    image.setPixel(x, y, west);
                else if (north != Border && north == south)
                    image.setPixel(x, y, north);
            }
        }
}

void stretchMapRows(MapImage& image, Game& g)
{
    // The drawing covers rows 0..349 of a 480-row picture.
    constexpr int kDrawnLast = 349, kLast = 479;
    for (int y = std::min(kLast, image.mapHeight - 1); y >= 0; --y) {
        const int s = y * kDrawnLast / kLast;
        if (s != y) std::memmove(image.row(y), image.row(s), static_cast<size_t>(image.mapWidth));
    }
    for (int t = 1; t <= tableTerritoryCount(g); ++t)
        g.territories[t].labelY = g.territories[t].labelY * kLast / kDrawnLast;
    for (int c = 1; c <= tableContinentCount(g); ++c)
        g.continents[c].labelY = g.continents[c].labelY * kLast / kDrawnLast;
}

}  // namespace orv
