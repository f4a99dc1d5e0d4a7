/*
 * Finds the territory under a window click from the colour of the map pixel there, chooses the
 * feedback, and computes the points of the rings around a click. hitTestTerritory fills its result
 * in stages, so an early return keeps what is known by then: a click beside every territory still
 * carries its map point. selectionRing needs no earlier hit test and keeps nothing between calls.
 */
#include "map/hit_test.h"

#include <algorithm>
#include <cstdlib>

#include "map/palette.h"
#include "model/model_ops.h"

namespace orv {
namespace {

bool currentPlayerIsHuman(const Game& g)
{
    const int p = g.state.currentPlayer;
    return isPlayerSlot(p) && isHuman(g.playerRecords[p]);
}

// Rounds down by counting up, which takes at most 45 steps for the largest ring radius.
int integerSqrt(int v)
{
    int r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

}  // namespace

HitResult hitTestTerritory(const Game& g, const MapImage& image, const MapView& view, int windowX,
                           int windowY)
{
    HitResult result;
    const bool human = currentPlayerIsHuman(g);
    if (!human && !isSetUpPhase(g.state.gamePhase)) return result;
    if (view.zoomPercent <= 0) return result;

    const int x = view.toMapX(windowX);
    const int y = view.toMapY(windowY);
    result.mapX = x;
    result.mapY = y;
    if (!image.contains(x, y)) return result;

    // Territory 1 has pixel value 20, so 24 means territory 5; values up to 19 hit nothing.
    const int t = image.pixel(x, y) - 19;
    if (t < 1 || t > g.territoryCount) return result;
    result.territory = t;

    if (g.display.stepIntervalMs <= 100 && !human) {
        result.feedback = HitFeedback::Flash;
        return result;
    }
    if (g.display.selectionCirclesOff == 1 || t == g.state.fromTerritory || t == g.state.toTerritory) {
        result.feedback = HitFeedback::Flash;
        return result;
    }
    const Territory& terr = g.territories[t];
    // Outside the box, or on its edge, the territory is still reported but without feedback.
    if (!(terr.boxLeft < x && x < terr.boxRight && terr.boxTop < y && y < terr.boxBottom)) return result;

    // Distance to the farthest box side: the middle of a box 20 wide and 20 high gives 10, which
    // is a flash.
    const int reach = std::min(300, std::max({std::abs(terr.boxLeft - x), std::abs(terr.boxRight - x),
                                              std::abs(terr.boxTop - y), std::abs(terr.boxBottom - y)}));
    result.feedback = reach < 20 ? HitFeedback::Flash : HitFeedback::Circles;
    return result;
}

std::vector<MapPoint> selectionRing(const Game& g, const MapImage& image, int t, int x, int y, int k)
{
    std::vector<MapPoint> points;
    if (!isTerritory(g, t)) return points;
    if (k == 0) {
        points.push_back({x, y});
        return points;
    }
    const Territory& box = g.territories[t];
    const int own = territorySlot(t);
    auto plot = [&](int px, int py) {
        if (image.contains(px, py) && image.pixel(px, py) == own) points.push_back({px, py});
    };
    const int r = 5 * k;
    // Starting at r makes the first column plot only its own height. On ring 1 the last column has
    // d = 0 after a height of 3, so heights 0, 1 and 2 are filled.
    int prev = r;
    for (int dx = 0; dx <= r; ++dx) {
        const int d = integerSqrt(r * r - dx * dx);
        // Filling down to the previous column's height closes the gaps where the ring is steep.
        for (int yy = d; yy == d || yy < prev; ++yy) {
            const bool right = x + dx < box.boxRight;
            const bool left = x - dx > box.boxLeft;
            if (y + yy < box.boxBottom) {
                // At dx = 0 both sides are the same point, so the list can hold duplicates.
                if (right) plot(x + dx, y + yy);
                if (left) plot(x - dx, y + yy);
            }
            if (y - yy > box.boxTop) {
                if (right) plot(x + dx, y - yy);
                if (left) plot(x - dx, y - yy);
            }
        }
        prev = d;
    }
    return points;
}

}  // namespace orv
