#include "rules/odds_kept_cells.h"

#include <algorithm>
#include <cmath>

#include "rules/battle_outcomes.h"

namespace orv::odds {

namespace {

// The whole answer may move by this much at most.
inline constexpr double kAnswerError = 1e-16;
// Diagonals the thetas of the bounds serve before they are looked up again.
inline constexpr int kTiltsKept = 16;
// A margin for rounding in the edges' lines, in armies.
inline constexpr double kEdgeRounding = 1e-6;
// The exchanges a battle may still fight after a given one.
inline constexpr int kLastOfBattle = kMaxExchanges - 1;

// What settles state (t, d), as offsets to t and d: it is taken only if at
// least d are won by the end of exchange t + 6, lost only if at most d + 7
// are won by exchange t - 2 (see below).
struct Settling {
    int exchanges;
    int wins;
};
inline constexpr Settling kTaken{kLastOfBattle - 2, 0};
inline constexpr Settling kLost{-2, kLastOfBattle - 1};

}  // namespace

KeptCells::KeptCells(const StrayBounds& bounds, int maxA, int maxD)
    : bounds_(bounds),
      maxA_(maxA),
      maxD_(maxD),
      logLimit_(std::log(kAnswerError) - std::log(static_cast<double>(maxA) * maxD)),
      kept_(static_cast<size_t>(maxA + maxD + 1)),
      summed_(kept_.size())
{
}

// From state (a, d) the battles take the territory only if d of its first
// a + d - 2 exchanges are won, so at least d at the end of the battle that
// holds that exchange (at most eight exchanges later); they lose it only if
// at most d - 1 are won, so at most d + 7 at that battle's end. The start
// reaches (a, d) only at a battle's end after (maxA - a) + (maxD - d)
// exchanges with maxD - d won.
//
// Along a diagonal, with the two thetas fixed, the sum of the two bounds'
// logarithms is a straight line in a: where it lies under the limit, every
// state is left out; and from diagonal to diagonal the edge moves along a
// straight line in t. The thetas are taken best for a state near the edge
// (any theta gives a bound; the best ones change slowly) and looked up again
// every few diagonals. The line falls going outwards only if they are in
// order, else the bound of the one is used for the other too (still a bound).
//
// reached.logBound(n, maxD - t + a) + settled.logBound(t + settling.exchanges, t + settling.wins - a)
//   = base(t) + slope a, n = maxA + maxD - t, slope = settled.theta - reached.theta
KeptCells::EdgeLine KeptCells::edgeLine(int t, int near, bool below) const
{
    const int d = t - near;
    const int n = maxA_ + maxD_ - t;
    const Settling settling = below ? kTaken : kLost;
    const StrayBounds::Tilt reachedBest = bounds_.exactly(n, maxD_ - d);
    const StrayBounds::Tilt settled = settledTilt(t, d, below);
    const bool inOrder = below ? reachedBest.theta <= settled.theta : reachedBest.theta >= settled.theta;
    const StrayBounds::Tilt reached = inOrder ? reachedBest : settled;
    const int top = maxA_ + maxD_;
    EdgeLine line;
    line.baseAt0 = reached.phi * top - reached.theta * maxD_ + settled.phi * settling.exchanges -
                   settled.theta * settling.wins;
    line.basePerT = -reached.phi + reached.theta + settled.phi - settled.theta;
    line.slope = settled.theta - reached.theta;  // >= 0 below, <= 0 above
    if (line.slope != 0) {
        line.edgeAt0 = (logLimit_ - line.baseAt0) / line.slope;
        line.edgePerT = -line.basePerT / line.slope;
    }
    return line;
}

// Below: base + slope a < limit for every a < edge (slope >= 0). Above: for every a > edge (slope <= 0).
int KeptCells::lastLeftOutBelow(int t, const EdgeLine& line) const
{
    const CellRange cells = table(t);
    if (line.slope == 0) return line.baseAt0 + line.basePerT * t < logLimit_ ? cells.last : cells.first - 1;
    const double edge =
        std::clamp(line.edgeAt0 + line.edgePerT * t - kEdgeRounding, cells.first - 1.0, cells.last + 1.0);
    return static_cast<int>(std::ceil(edge)) - 1;
}

int KeptCells::firstLeftOutAbove(int t, const EdgeLine& line) const
{
    const CellRange cells = table(t);
    if (line.slope == 0) return line.baseAt0 + line.basePerT * t < logLimit_ ? cells.first : cells.last + 1;
    const double edge =
        std::clamp(line.edgeAt0 + line.edgePerT * t + kEdgeRounding, cells.first - 1.0, cells.last + 1.0);
    return static_cast<int>(std::floor(edge)) + 1;
}

StrayBounds::Tilt KeptCells::settledTilt(int t, int d, bool below) const
{
    const Settling s = below ? kTaken : kLost;
    return below ? bounds_.atLeast(t + s.exchanges, d + s.wins) : bounds_.atMost(t + s.exchanges, d + s.wins);
}

std::optional<double> KeptCells::settledStart() const
{
    // The start is reached for certain: only its outcome's bound counts.
    const int top = maxA_ + maxD_;
    for (const bool below : {true, false}) {
        const Settling s = below ? kTaken : kLost;
        if (settledTilt(top, maxD_, below).logBound(top + s.exchanges, maxD_ + s.wins) < logLimit_)
            return below ? 0.0 : 1.0;
    }
    return std::nullopt;
}

void KeptCells::decide(int t, bool all)
{
    const CellRange cells = table(t);
    CellRange keep = cells;
    if (!all && t < maxA_ + maxD_ && cells.first <= cells.last) {
        if (sinceTilts_ == 0) {
            // Near where the diagonal before had its edges.
            const CellRange before = kept_[static_cast<size_t>(t - 1)];
            auto inside = [&](int a) { return std::clamp(a, cells.first, cells.last); };
            below_ = edgeLine(t, inside(before.first - 1), true);
            above_ = edgeLine(t, inside(before.last + 1), false);
        }
        sinceTilts_ = (sinceTilts_ + 1) % kTiltsKept;
        const int below = lastLeftOutBelow(t, below_);
        const int above = firstLeftOutAbove(t, above_);
        keep = {below + 1, above - 1};
        // Where both hold, the state counts as taken.
        keep.first = std::min(keep.first, keep.last + 1);
    }
    kept_[static_cast<size_t>(t)] = keep;

    // A sum reads the state's own diagonal and the next eight back, going at
    // most one army of each side further per diagonal. Its states are all left
    // out below only clear of a fallen territory (d of at least nine), above
    // only clear of a beaten attacker (a of at least ten).
    const int kReach = kMaxExchanges - 1;
    int first = std::min(keep.first, t - kReach);
    int last = std::max(keep.last, kMaxExchanges);
    for (int k = 1; k <= kReach && t - k >= 1; ++k) {
        const CellRange back = kept_[static_cast<size_t>(t - k)];
        first = std::min(first, back.first);
        last = std::max(last, back.last + k);
    }
    summed_[static_cast<size_t>(t)] = {std::max(first, cells.first), std::min(last, cells.last)};
}

}  // namespace orv::odds
