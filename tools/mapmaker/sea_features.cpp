/*
 * Adds the sea features of a map: connector lines for the sea links and positions for the
 * continents' value markers. For each link, the coast pixels of both territories are collected,
 * the closest pair is chosen, and ocean pixels along the line between them are recoloured. Marker
 * placement finds those lines again by their colour in the image, so the links have to be drawn
 * before the markers are placed. Territories count from 0 here, while the continent records of the
 * game start at 1. Problems that leave the map usable go to notes; an author's label point off
 * open sea ends placement with an error.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "distance_field.h"
#include "map/palette.h"
#include "map_derivation.h"

namespace orv::mapmaker {
namespace {

// The coast of the territory's largest piece: a connector should reach its
// main body, not an islet off its shore.
std::vector<MapPoint> coastOf(const MapSource& source, int t)
{
    const int w = source.width, h = source.height;
    // piece gives each pixel of t the number of the connected piece it belongs to, and stays -1
    // elsewhere; sizes is indexed by that number.
    std::vector<int> piece(source.region.size(), -1);
    std::vector<size_t> sizes;
    for (size_t start = 0; start < source.region.size(); ++start) {
        if (source.region[start] != t || piece[start] >= 0) continue;
        const int id = static_cast<int>(sizes.size());
        size_t count = 0;
        std::vector<size_t> stack{start};
        // Pixels are marked when pushed, not when popped, so one with several neighbours in the
        // piece enters the stack once and count stays exact.
        piece[start] = id;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            ++count;
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            // Only side neighbours join, so two areas that touch at a corner are separate pieces.
            const MapPoint next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const MapPoint p : next) {
                if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
                const size_t j = static_cast<size_t>(p.y) * w + p.x;
                if (source.region[j] == t && piece[j] < 0) {
                    piece[j] = id;
                    stack.push_back(j);
                }
            }
        }
        sizes.push_back(count);
    }
    // On a tie the piece met first in row order wins. If t has no pixels, sizes is empty and main
    // is 0, which matches nothing in piece, so the coast comes back empty.
    const int main = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    std::vector<MapPoint> coast;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (piece[static_cast<size_t>(y) * w + x] != main) continue;
            // The picture's edge is not shore by itself; a side neighbour must be sea.
            const bool shore =
                (x > 0 && source.at(x - 1, y) == kSea) || (x + 1 < w && source.at(x + 1, y) == kSea) ||
                (y > 0 && source.at(x, y - 1) == kSea) || (y + 1 < h && source.at(x, y + 1) == kSea);
            if (shore) coast.push_back({x, y});
        }
    }
    return coast;
}

// Paints the connector as a line three pixels wide, on sea pixels only: it
// runs from coast to coast and never covers land or borders. Returns true
// when the line passes over a territory other than its two ends.
bool paintConnector(const MapSource& source, MapImage& image, MapPoint a, MapPoint b, int ta, int tb)
{
    bool crosses = false;
    // One step per pixel of the longer axis leaves no gaps. From (10, 10) to (16, 13) there are 6
    // steps, and s = 3 gives x = 13 and y = 10 + lround(1.5) = 12. When both ends coincide steps
    // is 0, and the divisor is raised to 1.
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (int s = 0; s <= steps; ++s) {
        const int x =
            a.x + static_cast<int>(std::lround(static_cast<double>(b.x - a.x) * s / std::max(steps, 1)));
        const int y =
            a.y + static_cast<int>(std::lround(static_cast<double>(b.y - a.y) * s / std::max(steps, 1)));
        // at() does no range check; the rounded points stay inside the rectangle spanned by a and
        // b, which are both pixels of the map.
        const int on = source.at(x, y);
        // Only the middle of the line is tested, so land that just its side pixels touch is not
        // reported as crossed.
        crosses = crosses || (on != kSea && on != ta && on != tb);
        // The arms of the cross can reach past the picture, hence the contains test before each
        // pixel is read.
        const MapPoint cross[] = {{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const MapPoint p : cross)
            if (image.contains(p.x, p.y) && image.pixel(p.x, p.y) == Ocean)
                image.setPixel(p.x, p.y, Connector);
    }
    return crosses;
}

}  // namespace

// Each sea link is drawn between the closest pair of coast pixels of its two
// territories.
void drawSeaLinks(const MapSource& source, MapImage& image, std::vector<std::string>& notes)
{
    for (const auto& [ta, tb] : source.seaLinks) {
        const auto coastA = coastOf(source, ta), coastB = coastOf(source, tb);
        const std::string what =
            "The sea link " + source.territoryNames[ta] + " - " + source.territoryNames[tb];
        // Without this, pa and pb would be used although the search below had no pair to set them
        // from.
        if (coastA.empty() || coastB.empty()) {
            notes.push_back(what + " has a territory without a coast; no connector is drawn.");
            continue;
        }
        // Squared distances order the pairs just as real ones do and stay whole numbers. Every
        // pair is tried, and the strict comparison keeps the first of equally close ones.
        int64_t best = std::numeric_limits<int64_t>::max();
        MapPoint pa, pb;
        for (const MapPoint a : coastA) {
            for (const MapPoint b : coastB) {
                const int64_t dx = a.x - b.x, dy = a.y - b.y;
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    pa = a;
                    pb = b;
                }
            }
        }
        if (paintConnector(source, image, pa, pb, ta, tb))
            notes.push_back(what + " crosses another territory.");
    }
}

// Value markers go on open sea, at least kMarkerClearance pixels from any
// land, clear of connectors and of each other, as near to their continent's
// coast as that allows and, among such places, near its middle.
bool placeContinentMarkers(const MapSource& source, const MapImage& image, Game& g,
                           std::vector<std::string>& notes, std::string& error)
{
    const int w = source.width, h = source.height;
    const size_t size = static_cast<size_t>(w) * h;
    // Land is taken from the source, but connectors exist only as colour in the image.
    std::vector<bool> land(size), connector(size);
    for (size_t i = 0; i < size; ++i) {
        land[i] = source.region[i] != kSea;
        connector[i] = image.pixels[i] == Connector;
    }
    const auto landField = squaredDistanceField(land, w, h);
    const auto connectorField = squaredDistanceField(connector, w, h);
    std::vector<MapPoint> placed;
    // Territories are numbered continent by continent, so the members are the range first..last -
    // 1: counts of 4 and 3 give 0..3 and 4..6. Every path that goes on to the next continent must
    // move first along, the early continue included.
    int first = 0;
    for (size_t c = 0; c < source.continents.size(); ++c) {
        const ContinentSource& continent = source.continents[c];
        const int last = first + continent.memberCount;
        auto& record = g.continents[c + 1];
        const std::string what = "Continent " + std::to_string(c + 1) +
                                 (continent.name.empty() ? "" : " (" + continent.name + ")");
        // A point given by the author only has to lie on an ocean pixel; clearance and spacing are
        // not applied to it. It still joins placed, so that continents handled later keep away
        // from it.
        if (continent.label) {
            const MapPoint p = *continent.label;
            if (!image.contains(p.x, p.y) || image.pixel(p.x, p.y) != Ocean) {
                error = what + ": its label point (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                        ") is not on open sea.";
                return false;
            }
            record.labelX = p.x;
            record.labelY = p.y;
            placed.push_back(p);
            first = last;
            continue;
        }
        std::vector<bool> own(size);
        double cx = 0, cy = 0, n = 0;
        for (size_t i = 0; i < size; ++i) {
            own[i] = source.region[i] >= first && source.region[i] < last;
            if (own[i]) {
                cx += static_cast<double>(i % w);
                cy += static_cast<double>(i / w);
                n += 1;
            }
        }
        cx /= n;
        cy /= n;
        const auto ownField = squaredDistanceField(own, w, h);
        // The larger radius for bonuses above 9 also widens the margin at the edge, the gap to
        // connectors and the spacing between markers.
        const int radius = continent.bonus > 9 ? 12 : 9;
        const int64_t clearance = int64_t{kMarkerClearance} * kMarkerClearance;
        // Entry 0 is for places that count as this continent's own waters, entry 1 for the rest.
        // They compete separately, so a place of kind 0 wins even when one of kind 1 scores
        // better.
        double bestScore[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        MapPoint best[2];
        // A circle of this radius stays inside the picture with a pixel to spare: for radius 9, x
        // runs from 10 to w - 11.
        for (int y = radius + 1; y < h - radius - 1; ++y) {
            for (int x = radius + 1; x < w - radius - 1; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (image.pixels[i] != Ocean || landField[i] < clearance) continue;
                // The field holds squared distances, so radius 9 needs more than 121, that is over
                // 11 pixels to the nearest connector.
                if (connectorField[i] <= int64_t{radius + 2} * (radius + 2)) continue;
                bool crowded = false;
                // Centres must be at least 24 pixels apart for radius 9 and 30 for radius 12.
                for (const MapPoint p : placed)
                    crowded = crowded || std::hypot(p.x - x, p.y - y) < 2.0 * radius + 6;
                if (crowded) continue;
                const double ownDistance = std::sqrt(static_cast<double>(ownField[i]));
                // Lower is better, and the coast weighs five times as much as the middle. A place
                // 10 pixels from the coast and 50 from the middle scores 20 and beats one at 15
                // and 30, which scores 21.
                const double score = ownDistance + 0.2 * std::hypot(cx - x, cy - y);
                // Prefer places whose nearest land is this continent's own.
                const int kind = ownDistance <= std::sqrt(static_cast<double>(landField[i])) + 2 ? 0 : 1;
                if (score < bestScore[kind]) {
                    bestScore[kind] = score;
                    best[kind] = {x, y};
                }
            }
        }
        const int kind = bestScore[0] < std::numeric_limits<double>::max() ? 0 : 1;
        if (bestScore[kind] == std::numeric_limits<double>::max()) {
            notes.push_back(what + " has no open sea nearby; it shows no value marker.");
            // The search starts at radius + 1 on both axes, so 0, 0 cannot be confused with a
            // place it found.
            record.labelX = record.labelY = 0;
        } else {
            record.labelX = best[kind].x;
            record.labelY = best[kind].y;
            placed.push_back(best[kind]);
        }
        first = last;
    }
    return true;
}

}  // namespace orv::mapmaker
