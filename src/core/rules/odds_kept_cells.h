#pragma once

// Which states of a "Wildly Random" odds table with the cheat's coin are
// worked out, diagonal by diagonal (a + d = t), and which are left out
// because they cannot move the answer.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "rules/odds_stray_bounds.h"

namespace orv::odds {

// Attacker armies first..last (none when first > last).
struct CellRange {
    int first = 0;
    int last = -1;
};

// A state is left out when the chance that the battles from the start ever
// reach it, times how far its chance of being taken can be from none (or
// from certainty), is below a bound small enough that all of them together
// move the answer by at most 1e-16. Left out below the kept range, a state
// counts as never taken; above it, as surely taken. The table's other
// states then hold their exact chances for that choice, so the answer is
// off by no more than the bound (the first state left out that the
// battles reach decides the error, and each is reached at most as often as
// its bound says).
//
// The sums the table keeps of each state's next eight diagonals are known
// without working them out where all of those states are left out on the
// same side (none taken below, all nine above); `summed` is the range where
// they are not and the sums are worked out, a little wider than `kept`.
class KeptCells {
public:
    // For the table from maxA armies against maxD down.
    KeptCells(const StrayBounds& bounds, int maxA, int maxD);

    // The chance the start counts as when it is itself left out: 0 or 1.
    std::optional<double> settledStart() const;

    // Decides diagonal t; call for t = 1, 2, ... in turn. With `all` every state is kept.
    void decide(int t, bool all);

    CellRange kept(int t) const { return kept_[static_cast<size_t>(t)]; }
    CellRange summed(int t) const { return summed_[static_cast<size_t>(t)]; }
    // The states of the table on diagonal t.
    CellRange table(int t) const { return {std::max(2, t - maxD_), std::min(maxA_, t - 1)}; }

private:
    // Where the states left out below (or above) end, along the diagonals:
    // the sum of the bounds' logarithms is base(t) + slope a, base(t) =
    // baseAt0 + basePerT t; the edge, where it meets the limit, is edgeAt0 +
    // edgePerT t (unless slope is 0).
    struct EdgeLine {
        double baseAt0 = 0;
        double basePerT = 0;
        double slope = 0;
        double edgeAt0 = 0;
        double edgePerT = 0;
    };
    // The theta bounding best the chance that state (t, d) is taken (below) or lost.
    StrayBounds::Tilt settledTilt(int t, int d, bool below) const;
    // With the bounds best for the state `near` of diagonal t.
    EdgeLine edgeLine(int t, int near, bool below) const;
    // On diagonal t, the last state left out below and the first above;
    // cells.first - 1 or cells.last + 1 for none.
    int lastLeftOutBelow(int t, const EdgeLine& line) const;
    int firstLeftOutAbove(int t, const EdgeLine& line) const;

    const StrayBounds& bounds_;
    int maxA_;
    int maxD_;
    double logLimit_;
    EdgeLine below_;
    EdgeLine above_;
    int sinceTilts_ = 0;
    std::vector<CellRange> kept_;
    std::vector<CellRange> summed_;
};

}  // namespace orv::odds
