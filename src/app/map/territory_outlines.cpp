/*
 * Draws outlines just inside the borders of the selected territories and of the one with the
 * keyboard focus. Each outline is worked out once from the map's pixels, as a transparent image at
 * map scale, and kept by territory and style; painting stretches it to the current zoom. The kept
 * images do not notice a change of the map, so they must be cleared when it is replaced.
 */
#include "map/territory_outlines.h"

#include <algorithm>

#include "map/palette.h"
#include "model/model_ops.h"

namespace orv {
namespace {

// How far (1 or 2 map pixels, 0 when further) the pixel lies from the edge of territory slot.
int edgeDistance(const MapImage& image, int x, int y, int slot)
{
    // Positions outside the picture count as foreign, so a territory at the map's edge is outlined
    // there too.
    auto other = [&](int px, int py) {
        return px < 0 || py < 0 || px >= image.mapWidth || py >= image.mapHeight ||
               image.pixel(px, py) != slot;
    };
    // Only the cells of the square ring at distance r are tested, the nearer ring first, so a
    // pixel that touches foreign ground even diagonally gives 1.
    for (int r = 1; r <= 2; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && other(x + dx, y + dy)) return r;
    return 0;
}

QRect mapBox(const MapImage& image, const Territory& terr)
{
    const QRect box(QPoint(terr.boxLeft - 1, terr.boxTop - 1), QPoint(terr.boxRight + 1, terr.boxBottom + 1));
    // Cutting the widened box to the picture keeps the pixel reads in band within range.
    return box & QRect(0, 0, image.mapWidth, image.mapHeight);
}

}  // namespace

const QImage& TerritoryOutlines::band(const MapImage& image, const Territory& terr, int t, Style style)
{
    // Each territory has two keys: 7 gives 14 for Selected and 15 for Focus.
    const int key = t * 2 + (style == Style::Focus ? 1 : 0);
    auto found = bands_.constFind(key);
    if (found != bands_.constEnd()) return *found;
    const QRect box = mapBox(image, terr);
    QImage out(box.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const int slot = territorySlot(t);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixel(x, y) != slot) continue;
            const int d = edgeDistance(image, x, y, slot);
            if (d == 0) continue;
            QRgb c;
            // A selection is white at the edge with black inside it. The focus ring has diagonal
            // stripes by x + y: sums 0 to 3 are black, 4 to 7 yellow, and so on.
            if (style == Style::Selected)
                c = d == 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            else
                c = ((x + y) / 4) % 2 ? qRgb(255, 214, 0) : qRgb(0, 0, 0);
            out.setPixel(x - box.left(), y - box.top(), c);
        }
    return *bands_.insert(key, out);
}

QRect TerritoryOutlines::windowRect(const Game& g, const MapView& view, int t)
{
    if (!isTerritory(g, t)) return {};
    const Territory& terr = g.territories[t];
    const QPoint topLeft(view.toWindowX(terr.boxLeft - 1), view.toWindowY(terr.boxTop - 1));
    // The far corner is taken one pixel past the widened box, and a further pixel is added all
    // round, so that a repaint of this rectangle covers the whole outline.
    const QPoint bottomRight(view.toWindowX(terr.boxRight + 2), view.toWindowY(terr.boxBottom + 2));
    return QRect(topLeft, bottomRight).adjusted(-1, -1, 1, 1);
}

void TerritoryOutlines::paint(QPainter& p, const Game& g, const MapImage& image, const MapView& view,
                              int focus)
{
    if (image.empty()) return;
    const GameStateBlock& s = g.state;
    auto draw = [&](int t, Style style) {
        if (!isTerritory(g, t)) return;
        const Territory& terr = g.territories[t];
        const QRect box = mapBox(image, terr);
        if (box.isEmpty()) return;
        // The far corner is the start of the next map pixel less one, so the last map pixel is
        // covered in full when it spans several window pixels.
        const QRect target(QPoint(view.toWindowX(box.left()), view.toWindowY(box.top())),
                           QPoint(view.toWindowX(box.right() + 1) - 1, view.toWindowY(box.bottom() + 1) - 1));
        p.drawImage(target, band(image, terr, t, style));
    };
    // While the game is won the selections carry the marquee's lights.
    if (s.gamePhase != GamePhase::GameWon)
        for (const int t : {s.fromTerritory, s.toTerritory, s.markedTerritory}) draw(t, Style::Selected);
    // The focus ring comes last, so it lies over a selection of the same territory, and it is
    // drawn after the game is won as well.
    draw(focus, Style::Focus);
}

}  // namespace orv
