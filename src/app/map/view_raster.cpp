/*
 * Keeps a true-colour copy of the map by comparing the image's colour table with the one last
 * applied. Differences confined to territory entries are converted box by box and logged under
 * rising serials; anything else converts the whole picture and empties the log. Pixel changes are
 * not noticed here, so they need invalidate() before the next sync.
 */
#include "map/view_raster.h"

#include <algorithm>
#include <vector>

#include "map/palette.h"

namespace orv {

const QImage& ViewRaster::sync(const Game& g, const MapImage& image)
{
    lastScope_ = 0;
    if (image.empty()) {
        // Dropping a picture counts as a whole change, so changedSince returns false for older
        // serials; syncing an empty map again adds nothing.
        if (!rgb_.isNull()) wholeSerial_ = ++serial_;
        rgb_ = QImage();
        valid_ = false;
        log_.clear();
        return rgb_;
    }
    if (!valid_ || rgb_.width() != image.mapWidth || rgb_.height() != image.mapHeight) {
        convertAll(image);
        return rgb_;
    }
    std::vector<int> changedTerritories;
    for (int i = 0; i < 256; ++i) {
        if (image.colourTable[i] == applied_[i]) continue;
        // Entry 20 belongs to territory 1. An entry outside the game's territories may colour
        // pixels anywhere, so no box limits it.
        const int t = i - 19;
        if (t < 1 || t > g.territoryCount) {
            convertAll(image);
            return rgb_;
        }
        changedTerritories.push_back(t);
    }
    for (int t : changedTerritories) {
        // Boxes already done in this loop do no harm: convertAll rewrites every pixel and clears
        // their log entries.
        if (!convertTerritory(g, image, t)) {
            convertAll(image);
            return rgb_;
        }
    }
    if (!changedTerritories.empty()) lastScope_ = 1;
    return rgb_;
}

void ViewRaster::convertAll(const MapImage& image)
{
    if (rgb_.width() != image.mapWidth || rgb_.height() != image.mapHeight)
        rgb_ = QImage(image.mapWidth, image.mapHeight, QImage::Format_RGB32);
    QRgb table[256];
    for (int i = 0; i < 256; ++i) table[i] = toQRgb(image.colourTable[i]);
    for (int y = 0; y < image.mapHeight; ++y) {
        const uint8_t* src = image.pixels.data() + static_cast<size_t>(y) * image.mapWidth;
        auto* dst = reinterpret_cast<QRgb*>(rgb_.scanLine(y));
        for (int x = 0; x < image.mapWidth; ++x) dst[x] = table[src[x]];
    }
    applied_ = image.colourTable;
    valid_ = true;
    lastScope_ = 2;
    wholeSerial_ = ++serial_;
    log_.clear();
}

bool ViewRaster::changedSince(uint64_t serial, std::vector<int>& territories) const
{
    territories.clear();
    if (wholeSerial_ > serial || forgotten_ > serial) return false;
    // Serials rise along the log, so the walk from the newest can stop at the first one already
    // seen. A territory converted twice is listed twice.
    for (auto it = log_.rbegin(); it != log_.rend() && it->first > serial; ++it)
        territories.push_back(it->second);
    return true;
}

bool ViewRaster::convertTerritory(const Game& g, const MapImage& image, int t)
{
    const Territory& terr = g.territories[t];
    // The box edges are inclusive and are clipped to the picture, which keeps the row pointers and
    // columns in range.
    const int left = std::max(0, terr.boxLeft);
    const int top = std::max(0, terr.boxTop);
    const int right = std::min(image.mapWidth - 1, terr.boxRight);
    const int bottom = std::min(image.mapHeight - 1, terr.boxBottom);
    if (left > right || top > bottom) return false;
    const int index = territorySlot(t);
    const QRgb colour = toQRgb(image.colourTable[index]);
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* src = image.pixels.data() + static_cast<size_t>(y) * image.mapWidth;
        auto* dst = reinterpret_cast<QRgb*>(rgb_.scanLine(y));
        // A select rather than a branch: the compiler writes it with vector instructions.
        for (int x = left; x <= right; ++x) dst[x] = src[x] == index ? colour : dst[x];
    }
    applied_[index] = image.colourTable[index];
    // Whoever has seen less than the older half of a long log must start afresh.
    constexpr size_t kLogLength = 256;
    if (log_.size() >= kLogLength) {
        // Of 256 entries the older 128 go. A caller exactly at forgotten_ is still served, since
        // every later change remains in the log.
        forgotten_ = log_[kLogLength / 2 - 1].first;
        log_.erase(log_.begin(), log_.begin() + kLogLength / 2);
    }
    log_.emplace_back(++serial_, t);
    return true;
}

}  // namespace orv
