#pragma once

#include <cstdint>
#include <vector>

#include "model/game.h"

namespace orv {

// The two line graphs of the Graphs menu: six consecutive rounds of the
// players' armies or territories, or of the captures, scrolled over the game.

enum class GraphMode { Armies = 0, Territories = 1, Captures = 2 };

// The last round whose history is recorded.
inline constexpr int kLastRecordedRound = kHistoryRounds - 1;

// Top values of the vertical axis: the largest figure of rounds
// 1..min(roundNumber, 999) raised by at least 1 to a multiple of 3; the
// captures axis reads at least 6. Armies and territories are read from the
// history of all eight slots.
struct GraphScales {
    int32_t armies = 3;
    int32_t territories = 3;
    int32_t captures = 6;

    int32_t of(GraphMode mode) const;
};
GraphScales graphScales(const Game& g);

// The window of six rounds first .. first + 5 and the scroll bar over it.
// Up to round 998 the window ends at the current round; later it shows the
// last six recorded rounds, 994..999, and the bar reaches them.
struct GraphWindow {
    int firstRound = 1;
    int lastRound = 0;      // the last round the window may end at
    int scrollMaximum = 1;  // the bar runs 1 .. scrollMaximum
    bool scrollEnabled = false;
};
GraphWindow openGraphWindow(const Game& g);

// The first round after a scroll to `wanted`, clamped to 1 .. lastRound - 5.
int clampFirstRound(const GraphWindow& w, int wanted);

// The round that horizontal label i (0..5) shows; 0 leaves the label empty
// (a round beyond the current one).
int horizontalLabelRound(const Game& g, int firstRound, int i);

struct GraphRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct GraphPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

// The figure a line shows in round r (1..999); in the captures mode the
// player is ignored.
int32_t graphValue(const Game& g, GraphMode mode, int p, int r);

// The points of one line inside `area` (the frame already shrunk by its
// border), rounds first .. first + 5 up to the current round. A player's line
// ends at its first round without territory, that point included. The lines
// of players without a statistics row are empty; in the captures mode only
// p = 1 has a line. A line of fewer than two points is not drawn.
std::vector<GraphPoint> graphLine(const Game& g, GraphMode mode, int p, int firstRound, int32_t scale,
                                  const GraphRect& area);

}  // namespace orv
