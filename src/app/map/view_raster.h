#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "map/map_image.h"
#include "model/game.h"

namespace orv {

// A true-colour copy of the map image kept in step with its colour table, so
// a paint is one plain blit instead of a colour-table look-up per visible
// pixel. A territory's changed entry is re-converted inside its box only; a
// change of any other entry re-converts the whole picture.
class ViewRaster {
public:
    // Forget everything: the next sync converts the whole picture.
    void invalidate() { valid_ = false; }

    // Brings the copy up to date with the image's colour table and returns it.
    const QImage& sync(const Game& g, const MapImage& image);

    // How much the last sync converted, for tests: 0 nothing, 1 some boxes, 2 all.
    int lastSyncScope() const { return lastScope_; }

    // A count of the changes made to the copy so far, for whoever keeps
    // pictures made from it (see FrameCache).
    uint64_t serial() const { return serial_; }
    // Which territories were re-converted after serial (into territories);
    // false when the whole picture was converted since, or the changes are
    // no longer known: then everything made from the copy is stale.
    bool changedSince(uint64_t serial, std::vector<int>& territories) const;

private:
    void convertAll(const MapImage& image);
    // Returns false when t's box is unusable; the caller then converts all.
    bool convertTerritory(const Game& g, const MapImage& image, int t);

    QImage rgb_;
    Palette applied_{};
    bool valid_ = false;
    int lastScope_ = 0;
    uint64_t serial_ = 0;
    uint64_t wholeSerial_ = 0;  // the serial of the last whole conversion
    // The territories converted since then, with the serial of each
    // conversion, oldest first. Kept short: the older half of a long log
    // is dropped, up to the serial forgotten_.
    std::vector<std::pair<uint64_t, int>> log_;
    uint64_t forgotten_ = 0;
};

inline QRgb toQRgb(Rgb c)
{
    return qRgb(c.red, c.green, c.blue);
}
inline QColor toQColor(Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

}  // namespace orv
