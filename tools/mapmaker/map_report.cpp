/*
 * Puts the state of a loaded map into sentences: what is wrong with it, what it contains, and why
 * its graph is refused. The four checks behind validateMap only read the map and append to one
 * shared list, so one finding does not hide the next. The neighbour and reach checks ask the
 * model's adjacency functions, while the label and pixel checks compare the records with the
 * palette indices in the picture.
 */
#include "map_report.h"

#include <array>
#include <deque>

#include "map/map_files.h"
#include "map/palette.h"
#include "model/limits.h"
#include "model/model_ops.h"
#include "model/text_field.h"

namespace orv::mapmaker {
namespace {

std::string point(int x, int y)
{
    // Appending, not "literal" + string: GCC 12 warns falsely about the latter.
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The stored list as far as the readers keep it: up to the first 0 or 16
// entries, whatever the entries are.
std::vector<int> storedNeighbours(const Territory& t)
{
    std::vector<int> out;
    for (int32_t n : t.neighbours) {
        if (n == 0) break;
        out.push_back(n);
    }
    return out;
}

// Works on the stored entries, so that a number naming no territory can be reported too. That test
// comes first, and isAdjacent is asked only about real territories. A one-way link is reported
// once per entry, on the side that holds it: if 3 lists 7 but 7 does not list 3, the sentence is
// about territory 3.
void checkNeighbours(const Game& g, std::vector<std::string>& out)
{
    for (int t = 1; t <= g.territoryCount; ++t) {
        for (int n : storedNeighbours(g.territories[t])) {
            if (!isTerritory(g, n))
                out.push_back("Territory " + std::to_string(t) + " lists neighbour " + std::to_string(n) +
                              ", which is no territory of this map.");
            else if (!isAdjacent(g, n, t))
                out.push_back("Territory " + std::to_string(t) + " lists " + std::to_string(n) +
                              " as a neighbour, but " + std::to_string(n) + " does not list " +
                              std::to_string(t) + " (one-way).");
        }
    }
}

void checkLabels(const Game& g, const MapImage& image, std::vector<std::string>& out)
{
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& r = g.territories[t];
        // The bounds test must come before the pixel is read. Unlike for continents, (0, 0) has no
        // special meaning here and is judged like any other point.
        if (!image.contains(r.labelX, r.labelY))
            out.push_back("The label point " + point(r.labelX, r.labelY) + " of territory " +
                          std::to_string(t) + " is outside the picture.");
        else if (image.pixel(r.labelX, r.labelY) != territorySlot(t))
            out.push_back("The label point " + point(r.labelX, r.labelY) + " of territory " +
                          std::to_string(t) + " is not on that territory.");
    }
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& r = g.continents[c];
        // Tested first because (0, 0) means that no marker was set; otherwise it would be judged
        // as a real position. For a marker that is set, only its centre pixel is checked, not the
        // whole circle.
        if (r.labelX == 0 && r.labelY == 0)
            out.push_back("Continent " + std::to_string(c) + " has no value marker.");
        else if (!image.contains(r.labelX, r.labelY) || image.pixel(r.labelX, r.labelY) != Ocean)
            out.push_back("The value marker " + point(r.labelX, r.labelY) + " of continent " +
                          std::to_string(c) + " is not on the ocean.");
    }
}

// A breadth-first search from territory 1. A territory is marked when it is queued, not when it is
// taken out, so none is queued twice and the loop ends even though the graph has cycles.
void checkReach(const Game& g, std::vector<std::string>& out)
{
    // Without this, the search would start from a territory that does not exist.
    if (g.territoryCount < 1) return;
    // Indexed directly by territory number, hence the extra element; entry 0 stays unused. The
    // numbers from neighboursOf must lie within this range.
    std::array<bool, kMaxTerritories + 1> seen{};
    std::deque<int> queue{1};
    seen[1] = true;
    while (!queue.empty()) {
        const int t = queue.front();
        queue.pop_front();
        for (int32_t n : neighboursOf(g, t)) {
            if (!seen[n]) {
                seen[n] = true;
                queue.push_back(n);
            }
        }
    }
    std::string missing;
    int count = 0;
    for (int t = 1; t <= g.territoryCount; ++t) {
        if (seen[t]) continue;
        // The postfix increment leaves out the separator before the first number: with 4 and 9
        // unreached, the text becomes "4, 9" and count ends at 2.
        missing += (count++ ? ", " : "") + std::to_string(t);
    }
    if (count)
        out.push_back(std::to_string(count) + " territor" + (count == 1 ? "y" : "ies") +
                      " cannot be reached from territory 1: " + missing + ".");
}

void checkPixels(const Game& g, const MapImage& image, std::vector<std::string>& out)
{
    // One pass over the picture answers both questions below: which territories have no pixel, and
    // which indices should not occur. A pixel is one byte, so 256 counters cover every value.
    std::array<size_t, 256> histogram{};
    for (uint8_t v : image.pixels) ++histogram[v];
    for (int t = 1; t <= g.territoryCount; ++t)
        if (histogram[territorySlot(t)] == 0)
            out.push_back("Territory " + std::to_string(t) + " has no pixel.");
    for (int v = 0; v < 256; ++v) {
        // Territory t has slot 19 + t, so with 10 territories the last known slot is 29 and any
        // pixel of index 30 is reported. Each unknown index gives one sentence with its pixel
        // count.
        const bool known = v == Ocean || v == Border || v == Connector || v == ContinentValue ||
                           v == Hidden || (v >= FirstTerritorySlot && v - 19 <= g.territoryCount);
        if (!known && histogram[v])
            out.push_back(std::to_string(histogram[v]) + " pixel(s) have the palette index " +
                          std::to_string(v) + ", which belongs to no territory.");
    }
}

}  // namespace

// An empty result means that none of the checks found anything. The findings keep the order of the
// calls, and within a check mostly that of the numbers.
std::vector<std::string> validateMap(const Game& g, const MapImage& image)
{
    std::vector<std::string> out;
    checkNeighbours(g, out);
    checkLabels(g, image, out);
    checkReach(g, out);
    checkPixels(g, image, out);
    return out;
}

std::string describeMap(const Game& g, const MapImage& image, const std::string& kind)
{
    std::string s = "Type: " + kind + "\n";
    s += "Size: " + std::to_string(image.mapWidth) + " x " + std::to_string(image.mapHeight) + " pixels\n";
    s += "Territories: " + std::to_string(g.territoryCount) + "\n";
    s += "Continents: " + std::to_string(g.continentCount) + "\n";
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& r = g.continents[c];
        s += "  " + std::to_string(c) + ": bonus " + std::to_string(r.bonus) + ", " +
             std::to_string(r.memberCount) + " territories";
        // Members are numbered consecutively, so the first number and the count give the range:
        // first 5 with 4 members prints "5..8". An empty continent has no last member and gets no
        // range.
        if (r.memberCount > 0)
            s += " (" + std::to_string(r.firstTerritory) + ".." +
                 std::to_string(r.firstTerritory + r.memberCount - 1) + ")";
        s += ", marker at " + point(r.labelX, r.labelY) + "\n";
    }
    const std::string description = textOf(g.map.mapDescription);
    if (!description.empty()) s += "Description: " + description + "\n";
    return s;
}

// The tests go from the plain counts to the sums. The limit on continents must be tested before
// the loop below, which uses the count to index the records.
std::string whyGraphIsUnusable(const Game& g)
{
    if (mapGraphIsUsable(g)) return {};
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (g.territoryCount < 1) return "The map has no territories.";
    if (g.territoryCount > kMaxTerritories)
        return "The map has " + count(g.territoryCount, "territory", "territories") + "; at most " +
               std::to_string(kMaxTerritories) + " are allowed.";
    if (g.continentCount < 1) return "The map has no continents.";
    if (g.continentCount > kMaxContinents)
        return "The map has " + count(g.continentCount, "continent", "continents") + "; at most " +
               std::to_string(kMaxContinents) + " are allowed.";
    int32_t members = 0;
    for (int c = 1; c <= g.continentCount; ++c) {
        if (g.continents[c].memberCount < 1) return "Continent " + std::to_string(c) + " has no territories.";
        members += g.continents[c].memberCount;
    }
    // Reached when no test above applied, so the sum is taken to be the reason: continents of 3
    // and 4 members in a map of 9 territories, for example. If mapGraphIsUsable gains another
    // reason to refuse, it needs its own test above this line.
    return "The continents hold " + count(members, "territory", "territories") +
           " between them, but the map has " + std::to_string(g.territoryCount) + ".";
}

}  // namespace orv::mapmaker
