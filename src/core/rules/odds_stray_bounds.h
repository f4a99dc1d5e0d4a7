#pragma once

// How far a run of battles can stray from its expected course: bounds that
// let the odds table leave out the states too rarely reached, or too surely
// won or lost, to move the answer.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace orv::odds {

// Battles of one to nine exchanges; a coin tossed once a battle picks side c
// (with the chance side[c]), and given the coin every exchange is won by the
// attacker with the chance win[c], one independent of another. With
//
//   phi(theta) = log(sum over c of side[c] (1 - win[c] + win[c] e^theta)^9) / 9,
//
// exp(theta W - phi(theta) N), W the exchanges won of the N fought so far,
// taken at the end of each battle, cannot rise on average whatever the
// battles' lengths (a battle of k exchanges multiplies it on average by
// M_k e^(-k phi), M_k the k-exchange mean, and M_k^(1/k) grows with k). So
// for every theta the chance that some battle ends after exactly n exchanges
// with w won is at most exp(phi(theta) n - theta w) (Chernoff's bound); for
// theta >= 0 it also bounds the chance of w or more won at a battle's end,
// for theta <= 0 of w or fewer.
class StrayBounds {
public:
    StrayBounds(const std::array<double, 2>& side, const std::array<double, 2>& win);

    // One theta and phi(theta): the bound's logarithm is phi n - theta w.
    struct Tilt {
        double theta = 0;
        double phi = 0;
        double logBound(double n, double wins) const { return phi * n - theta * wins; }
    };

    // Near the theta that bounds best `wins` won of n exchanges (n > 0).
    Tilt exactly(int n, int wins) const { return tilts_[nearestFor(n, wins)]; }
    // The same among theta >= 0, for at least `wins` won, and theta <= 0, for at most.
    Tilt atLeast(int n, int wins) const { return tilts_[std::max(nearestFor(n, wins), zero_)]; }
    Tilt atMost(int n, int wins) const { return tilts_[std::min(nearestFor(n, wins), zero_)]; }

private:
    static constexpr int kRatioSteps = 4096;

    size_t nearestFor(int n, int wins) const
    {
        const double ratio = std::clamp(static_cast<double>(wins) / n, 0.0, 1.0);
        return byRatio_[static_cast<size_t>(ratio * kRatioSteps + 0.5)];
    }

    std::vector<Tilt> tilts_;      // on an even grid of theta
    std::vector<size_t> byRatio_;  // for a ratio wins / n, the grid point nearest its best theta
    size_t zero_ = 0;              // the grid point at theta = 0
};

}  // namespace orv::odds
