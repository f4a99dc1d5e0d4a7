#pragma once

// The last few diagonals (a + d fixed) of an odds table, each indexed by the
// attacker's armies, with the states just beyond the table's edges.

#include <algorithm>
#include <bit>
#include <vector>

#include "rules/battle_outcomes.h"

namespace orv::odds {

// The diagonals of the table from 1 up; kept are the last `kept`. Every
// diagonal that becomes current holds, besides its cells, the value of the
// states beyond the edges a battle may read: `captured` where the defender
// has no army left (d <= 0, a up to nine exchanges past it) and `beaten` where
// the attacker is down to one army or less (a <= 1, as far back). A battle
// that may reach only one of the edges reads them as if it fought all its
// exchanges: past a fallen territory every state is still taken, past a
// beaten attacker none is.
class DiagonalRing {
public:
    static constexpr int kBeyond = kMaxExchanges;

    DiagonalRing(int kept, int maxA, double captured, double beaten)
        : rowMask_(std::bit_ceil(static_cast<unsigned>(kept)) - 1),
          width_(width(maxA)),
          maxA_(maxA),
          captured_(captured),
          beaten_(beaten),
          cells_(static_cast<size_t>(rowMask_ + 1) * width_, 0.0)
    {
    }

    // Diagonal t, indexed by a in [1 - kBeyond, maxA + kBeyond]. (The rows
    // are a power of two, so that finding one takes no division.)
    double* at(int t) { return cells_.data() + (static_cast<unsigned>(t) & rowMask_) * width_ + kBeyond; }

    // The values of the states beyond the edges of the diagonals made current from now on.
    void setEdges(double captured, double beaten)
    {
        captured_ = captured;
        beaten_ = beaten;
    }

    // Makes t current (it replaces t - kept): its edge states are set.
    void begin(int t)
    {
        double* row = at(t);
        std::fill(row + 1 - kBeyond, row + 2, beaten_);
        if (t <= maxA_) std::fill(row + t, row + std::min(t + kBeyond, maxA_ + 1), captured_);
    }

private:
    // Rows a whole number of 4 KiB apart would let the processor take a
    // store to one diagonal for a load of another: each is set off by 1 KiB.
    static size_t width(int maxA)
    {
        const size_t cells = static_cast<size_t>(maxA + 1 + 2 * kBeyond);
        return (cells + 511) / 512 * 512 + 128;
    }

    unsigned rowMask_;
    size_t width_;
    int maxA_;
    double captured_;
    double beaten_;
    std::vector<double> cells_;
};

}  // namespace orv::odds
