#include "rules/odds_kept_cells.h"

#include <algorithm>
#include <cmath>

#include "rules/battle_outcomes.h"

namespace orv::odds {

namespace {

// The whole answer may move by this much at most.
inline constexpr double kAnswerError = 1e-16;
// Diagonals the thetas of the bounds serve before they are looked up again.
inline constexpr int kTiltsKept = 4;
// The exchanges a battle may still fight after a given one.
inline constexpr int kLastOfBattle = kMaxExchanges - 1;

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
// state is left out. The thetas are taken best for a state near the edge
// (any theta gives a bound; the best ones change slowly from diagonal to
// diagonal and are looked up again every few), and the line falls going
// outwards only if they are in order (else the bound of the one is used for
// the other too, which is still a bound).
KeptCells::EdgeTilts KeptCells::tiltsBelow(int t, int near) const
{
    const int d = t - near;
    EdgeTilts tilts{bounds_.exactly(maxA_ + maxD_ - t, maxD_ - d), bounds_.atLeast(t - 2 + kLastOfBattle, d)};
    if (tilts.reached.theta > tilts.settled.theta) tilts.reached = tilts.settled;
    return tilts;
}

KeptCells::EdgeTilts KeptCells::tiltsAbove(int t, int near) const
{
    const int d = t - near;
    EdgeTilts tilts{bounds_.exactly(maxA_ + maxD_ - t, maxD_ - d), bounds_.atMost(t - 2, d - 1 + kLastOfBattle)};
    if (tilts.reached.theta < tilts.settled.theta) tilts.reached = tilts.settled;
    return tilts;
}

int KeptCells::lastLeftOutBelow(int t, const EdgeTilts& tilts) const
{
    const CellRange cells = table(t);
    const int n = maxA_ + maxD_ - t;
    // reached.logBound(n, maxD - t + a) + taken.logBound(t + 6, t - a) = base + rise a
    const double base =
        tilts.reached.logBound(n, maxD_ - t) + tilts.settled.logBound(t - 2 + kLastOfBattle, t);
    const double rise = tilts.settled.theta - tilts.reached.theta;
    const double room = logLimit_ - base;
    if (rise <= 0) return room > 0 ? cells.last : cells.first - 1;
    const double edge = std::clamp(room / rise, cells.first - 1.0, cells.last + 1.0);  // left out below it
    return static_cast<int>(std::ceil(edge)) - 1;
}

int KeptCells::firstLeftOutAbove(int t, const EdgeTilts& tilts) const
{
    const CellRange cells = table(t);
    const int n = maxA_ + maxD_ - t;
    // reached.logBound(n, maxD - t + a) + lost.logBound(t - 2, t - a + 7) = base - fall a
    const double base = tilts.reached.logBound(n, maxD_ - t) + tilts.settled.logBound(t - 2, t - 1 + kLastOfBattle);
    const double fall = tilts.reached.theta - tilts.settled.theta;
    const double room = base - logLimit_;
    if (fall <= 0) return room < 0 ? cells.first : cells.last + 1;
    const double edge = std::clamp(room / fall, cells.first - 1.0, cells.last + 1.0);  // left out above it
    return static_cast<int>(std::floor(edge)) + 1;
}

std::optional<double> KeptCells::settledStart() const
{
    const int top = maxA_ + maxD_;
    if (bounds_.atLeast(top - 2 + kLastOfBattle, maxD_).logBound(top - 2 + kLastOfBattle, maxD_) < logLimit_)
        return 0.0;
    if (bounds_.atMost(top - 2, maxD_ - 1 + kLastOfBattle).logBound(top - 2, maxD_ - 1 + kLastOfBattle) <
        logLimit_)
        return 1.0;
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
            below_ = tiltsBelow(t, inside(before.first - 1));
            above_ = tiltsAbove(t, inside(before.last + 1));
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
