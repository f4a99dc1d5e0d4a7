/*
 * Turns a territory picture that has been read into a map image and game records. deriveMap calls
 * the steps in an order that matters: the neighbours are counted on the source picture, while the
 * label points are searched for in the painted image. Territories and continents count from 0 in
 * MapSource and from 1 in Game, so indexes shift by one wherever data crosses over. Remarks that
 * do not stop the work go into notes; a failing step fills error and returns false.
 */
#include "map_derivation.h"

#include <algorithm>
#include <map>
#include <set>

#include "distance_field.h"
#include "map/palette.h"
#include "model/limits.h"

namespace orv::mapmaker {
namespace {

// Takes a territory number counted from 0, so source territory 0 gets the slot of game territory
// 1. placeTerritoryLabels goes the other way by subtracting FirstTerritorySlot, so the slots must
// follow each other without gaps.
uint8_t territoryIndex(int t)
{
    return static_cast<uint8_t>(territorySlot(t + 1));
}

}  // namespace

// A pixel becomes border when one of its eight neighbours is sea (or lies
// outside the picture) or belongs to a territory with a lower number. Every
// pair of touching pixels of different regions then has a border pixel on
// one side, so no two territories touch, not even diagonally, and the line
// between two territories is one pixel wide on the higher-numbered side.
void paintTerritories(const MapSource& source, MapImage& image)
{
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int t = source.at(x, y);
            if (t == kSea) {
                image.setPixel(x, y, Ocean);
                continue;
            }
            bool border = false;
            for (int dy = -1; dy <= 1 && !border; ++dy) {
                for (int dx = -1; dx <= 1 && !border; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Tested first, so that source.at is never asked for a pixel outside the
                    // picture.
                    if (!image.contains(nx, ny)) {
                        border = true;
                        continue;
                    }
                    const int u = source.at(nx, ny);
                    // The pixel itself is visited as well, but u == t does not make it border.
                    border = u == kSea || u < t;
                }
            }
            image.setPixel(x, y, border ? static_cast<uint8_t>(Border) : territoryIndex(t));
        }
    }
}

// Overwrites the outermost pixels, sea included. It has to run after the painting, which would
// undo it, and before the label search, which then treats the frame as outside the territories.
void drawFrame(MapImage& image)
{
    for (int x = 0; x < image.mapWidth; ++x) {
        image.setPixel(x, 0, Border);
        image.setPixel(x, image.mapHeight - 1, Border);
    }
    for (int y = 0; y < image.mapHeight; ++y) {
        image.setPixel(0, y, Border);
        image.setPixel(image.mapWidth - 1, y, Border);
    }
}

bool buildNeighbourLists(const MapSource& source, Game& g, std::vector<std::string>& notes,
                         std::string& error)
{
    const int n = source.territoryCount();
    std::map<std::pair<int, int>, int> contact;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int t = source.at(x, y);
            if (t == kSea) continue;
            const int right = x + 1 < source.width ? source.at(x + 1, y) : kSea;
            const int below = y + 1 < source.height ? source.at(x, y + 1) : kSea;
            // Looking only right and down meets each pair of pixels sharing an edge once, and
            // ordering the key puts both directions under one count. Diagonal contact is not
            // counted, and the picture's edge reads as sea.
            for (int u : {right, below})
                if (u != kSea && u != t) ++contact[{std::min(t, u), std::max(t, u)}];
        }
    }
    std::vector<std::set<int>> lists(n);
    for (const auto& [pair, edges] : contact) {
        if (edges < kMinimumContact) {
            notes.push_back("Territories " + source.territoryNames[pair.first] + " and " +
                            source.territoryNames[pair.second] + " touch along only " +
                            std::to_string(edges) + " pixel edge(s); they are not made neighbours.");
            continue;
        }
        lists[pair.first].insert(pair.second);
        lists[pair.second].insert(pair.first);
    }
    // Sea links are added after the contact test, so a pair dropped for too short a border still
    // becomes neighbours if a link joins it. A link between existing neighbours only earns a note,
    // since the sets ignore duplicates.
    for (const auto& [a, b] : source.seaLinks) {
        if (lists[a].count(b))
            notes.push_back("The sea link " + source.territoryNames[a] + " - " + source.territoryNames[b] +
                            " joins territories that already share a border.");
        lists[a].insert(b);
        lists[b].insert(a);
    }
    for (int t = 0; t < n; ++t) {
        if (lists[t].size() > static_cast<size_t>(kMaxNeighbours)) {
            error = "Territory " + std::to_string(t + 1) + " (" + source.territoryNames[t] + ") has " +
                    std::to_string(lists[t].size()) + " neighbours; a territory can have at most " +
                    std::to_string(kMaxNeighbours) + ".";
            return false;
        }
        auto& record = g.territories[t + 1];
        // The size check above keeps k within the limit. The list is filled in ascending order and
        // the remaining places stay 0, which is no territory's number: neighbours {2, 4} become 3,
        // 5, 0 and so on.
        record.neighbours.fill(0);
        int k = 0;
        for (int u : lists[t]) record.neighbours[k++] = u + 1;
    }
    return true;
}

// The label point is the pixel farthest from anything that is not the
// territory's own interior; among equally deep pixels the one nearest the
// territory's centre of mass wins, so that the army number sits in the body
// of the territory rather than in a far corner of it.
bool placeTerritoryLabels(const MapSource& source, const MapImage& image, Game& g, std::string& error)
{
    const int n = source.territoryCount();
    const int w = source.width, h = source.height;
    std::vector<bool> outside(static_cast<size_t>(w) * h);
    std::vector<double> sumX(n), sumY(n), count(n);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t v = image.pixel(x, y);
            // Anything below the territory slots, such as ocean, border lines and the frame,
            // counts as outside.
            outside[static_cast<size_t>(y) * w + x] = v < FirstTerritorySlot;
            if (v >= FirstTerritorySlot) {
                const int t = v - FirstTerritorySlot;
                sumX[t] += x;
                sumY[t] += y;
                count[t] += 1;
            }
        }
    }
    const auto depth = squaredDistanceField(outside, w, h);
    struct Best {
        // Lower than any real depth, so a territory's first interior pixel is always taken; a
        // value still at -1 afterwards means that it has none.
        int64_t depth = -1;
        double offCentre = 0;
        MapPoint at;
    };
    std::vector<Best> best(n);
    // A second pass is needed because the centre of mass is known only once all pixels are summed.
    // count[t] cannot be 0 here, as this very pixel was counted.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t v = image.pixel(x, y);
            if (v < FirstTerritorySlot) continue;
            const int t = v - FirstTerritorySlot;
            const int64_t d = depth[static_cast<size_t>(y) * w + x];
            const double cx = sumX[t] / count[t] - x, cy = sumY[t] / count[t] - y;
            const double off = cx * cx + cy * cy;
            // Both comparisons are strict, so on a complete tie the pixel met first, from the top
            // and then from the left, is kept.
            if (d > best[t].depth || (d == best[t].depth && off < best[t].offCentre))
                best[t] = {d, off, {x, y}};
        }
    }
    for (int t = 0; t < n; ++t) {
        // A label given in the source replaces the computed point, but it must lie on an interior
        // pixel; one on the territory's own border line is refused.
        if (source.labels[t]) {
            const MapPoint p = *source.labels[t];
            if (!image.contains(p.x, p.y) || image.pixel(p.x, p.y) != territoryIndex(t)) {
                error = "The label point (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                        ") of territory " + source.territoryNames[t] + " is not inside that territory.";
                return false;
            }
            best[t].at = p;
        } else if (best[t].depth < 0) {
            error = "Territory " + source.territoryNames[t] +
                    " is too thin: nothing of it is left inside its border lines.";
            return false;
        }
        g.territories[t + 1].labelX = best[t].at.x;
        g.territories[t + 1].labelY = best[t].at.y;
    }
    return true;
}

bool deriveMap(const MapSource& source, Game& g, MapImage& image, std::vector<std::string>& notes,
               std::string& error)
{
    // Size and pixels must be in place before the steps below, which write into the image and test
    // points against its bounds.
    image.mapWidth = source.width;
    image.mapHeight = source.height;
    image.pixels.assign(static_cast<size_t>(source.width) * source.height, Ocean);
    image.colourTable = g.palette;

    g.territoryCount = source.territoryCount();
    g.continentCount = static_cast<int>(source.continents.size());
    for (int c = 0; c < g.continentCount; ++c) {
        g.continents[c + 1].bonus = source.continents[c].bonus;
        g.continents[c + 1].memberCount = source.continents[c].memberCount;
    }
    paintTerritories(source, image);
    if (source.frame) drawFrame(image);
    if (!buildNeighbourLists(source, g, notes, error)) return false;
    if (!placeTerritoryLabels(source, image, g, error)) return false;
    // Comes after the label search, so that what it draws cannot change the interiors the label
    // points were chosen from.
    drawSeaLinks(source, image, notes);
    if (!placeContinentMarkers(source, image, g, notes, error)) return false;
    deriveMapTables(g, image);
    return true;
}

}  // namespace orv::mapmaker
