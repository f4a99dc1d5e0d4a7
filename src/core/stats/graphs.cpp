/*
 * Turns the recorded history into what a line graph needs: axis tops, a scrollable window of six
 * rounds, label numbers and pixel points. The first round of the window and the scale for the
 * chosen mode are passed into graphLine, which reads its figures through graphValue. Nothing here
 * changes the game.
 */
#include "stats/graphs.h"

#include <algorithm>

#include "model/model_ops.h"
#include "stats/statistics.h"

namespace orv {
namespace {

// The step up comes first, so a multiple of three is raised as well: 0 gives 3, 5 gives 6 and 6
// gives 9.
int32_t raisedToMultipleOfThree(int32_t v)
{
    ++v;
    while (v % 3 != 0) ++v;
    return v;
}

// The cap keeps loops over rounds inside the history arrays when the game outlasts them.
int lastShownRound(const Game& g)
{
    return std::min(g.state.roundNumber, kLastRecordedRound);
}

bool inRecordedRounds(int r)
{
    return r >= 1 && r <= kLastRecordedRound;
}

}  // namespace

int32_t GraphScales::of(GraphMode mode) const
{
    switch (mode) {
        case GraphMode::Armies:
            return armies;
        case GraphMode::Territories:
            return territories;
        case GraphMode::Captures:
            return captures;
    }
    return captures;
}

GraphScales graphScales(const Game& g)
{
    int32_t armies = 0;
    int32_t territories = 0;
    int32_t captures = 0;
    for (int r = 1; r <= lastShownRound(g); ++r) {
        for (int p = 1; p <= kPlayerSlots; ++p) {
            armies = std::max(armies, g.playerHistory[p].armiesByRound[r]);
            territories = std::max(territories, g.playerHistory[p].territoriesByRound[r]);
        }
        captures = std::max(captures, g.capturesByRound[r]);
    }
    GraphScales s;
    s.armies = raisedToMultipleOfThree(armies);
    s.territories = raisedToMultipleOfThree(territories);
    // Without captures the raised value is 3, and the floor makes it 6.
    s.captures = std::max(6, raisedToMultipleOfThree(captures));
    return s;
}

GraphWindow openGraphWindow(const Game& g)
{
    GraphWindow w;
    w.lastRound = std::max(1, lastShownRound(g));
    // At round 14 the window is 9..14 and the bar runs 1..9. At round 4 the difference is -1, so
    // the window starts at 1 and the bar is disabled.
    w.firstRound = std::max(1, w.lastRound - 5);
    w.scrollMaximum = w.firstRound;
    w.scrollEnabled = w.firstRound != 1;
    return w;
}

int clampFirstRound(const GraphWindow& w, int wanted)
{
    // With lastRound 14, a wish for 12 gives 9. The outer max comes last, so a short game gives 1.
    return std::max(1, std::min(wanted, w.lastRound - 5));
}

int horizontalLabelRound(const Game& g, int firstRound, int i)
{
    const int r = firstRound + i;
    return r <= g.state.roundNumber ? r : 0;
}

int32_t graphValue(const Game& g, GraphMode mode, int p, int r)
{
    if (!inRecordedRounds(r)) return 0;
    switch (mode) {
        case GraphMode::Armies:
            return isPlayerSlot(p) ? g.playerHistory[p].armiesByRound[r] : 0;
        case GraphMode::Territories:
            return isPlayerSlot(p) ? g.playerHistory[p].territoriesByRound[r] : 0;
        case GraphMode::Captures:
            return g.capturesByRound[r];
    }
    return 0;
}

std::vector<GraphPoint> graphLine(const Game& g, GraphMode mode, int p, int firstRound, int32_t scale,
                                  const GraphRect& area)
{
    std::vector<GraphPoint> points;
    const bool captures = mode == GraphMode::Captures;
    // Captures are counted for the whole game, not per player, so a single line stands for them.
    if (captures ? p != 1 : !hasStatisticsRow(g, p)) return points;
    // The scale is the divisor below.
    if (scale < 1) return points;
    const int64_t width = area.right - area.left;
    const int64_t height = area.bottom - area.top;
    for (int i = 0; i <= 5; ++i) {
        const int r = firstRound + i;
        if (r < 1 || r > lastShownRound(g)) break;
        const int64_t v = graphValue(g, mode, p, r);
        // In an area 100 wide and 90 high, i = 2 lies 40 from the left, and a value of 3 on a
        // scale of 9 lies 60 from the top. The products are taken in 64 bits before the division.
        points.push_back({area.left + static_cast<int>(width * i / 5),
                          area.top + static_cast<int>(height * (scale - v) / scale)});
        // Tested after the point is added, so the round in which the player has no territory still
        // gets its point.
        if (!captures && g.playerHistory[p].territoriesByRound[r] < 1) break;
    }
    return points;
}

}  // namespace orv
