/*
 * Answers which part of the window a territory's repaint covers, from a short list of earlier
 * answers where it can. A call builds a key from its inputs, searches the list by key and font,
 * and otherwise has FrameCache work the region out and appends it.
 */
#include "map/territory_regions.h"

#include <algorithm>

#include "map/frame_cache.h"

namespace orv {

QRegion TerritoryRegions::of(const MapFrame& frame, int r, const Game& g, const MapImage& image, int t,
                             const QFont& font)
{
    lastKept_ = false;
    if (t < 1 || t > g.territoryCount) return {};
    const Territory& terr = g.territories[t];
    // The number's reach is laid out for eight digits, or for all of a longer number.
    const int digits = numberCharacters(terr.armies);
    // Armies of 5 and of 12345 give the same key, as both count as eight characters; a
    // nine-character number needs a new region.
    const Key key{t,
                  g.territoryCount,
                  r,
                  frame.view.zoomPercent,
                  frame.view.scrollX,
                  frame.view.scrollY,
                  frame.client,
                  frame.mapWidth,
                  frame.mapHeight,
                  terr.boxLeft,
                  terr.boxTop,
                  terr.boxRight,
                  terr.boxBottom,
                  terr.labelX,
                  terr.labelY,
                  std::max(8, digits),
                  image.pixels.data(),
                  image.pixels.size()};
    const auto kept = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.key == key && e.font == font; });
    if (kept != entries_.end()) {
        lastKept_ = true;
        return kept->region;
    }
    // The oldest entry goes first; being found again does not move an entry back.
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    entries_.push_back({key, font, FrameCache::territoryRegion(frame, r, g, image, t, font)});
    return entries_.back().region;
}

}  // namespace orv
