#include "rules/odds_stray_bounds.h"

#include <cmath>

namespace orv::odds {

namespace {

// Any theta gives a true bound; the grid only has to come near the best one
// (the bound loses about n phi'' step^2 / 8 in its logarithm, a fraction of one).
inline constexpr double kThetaReach = 32;
inline constexpr int kThetaSteps = 2048;

}  // namespace

StrayBounds::StrayBounds(const std::array<double, 2>& side, const std::array<double, 2>& win)
{
    std::vector<double> slope;  // phi', the expected share of wins under theta; it rises with theta
    for (int i = 0; i <= kThetaSteps; ++i) {
        const double theta = kThetaReach * (2.0 * i / kThetaSteps - 1);
        const double tilt = std::exp(theta);
        double mean = 0, rise = 0;
        for (size_t c = 0; c < 2; ++c) {
            const double base = 1 - win[c] + win[c] * tilt;
            const double square = base * base, fourth = square * square, eighth = fourth * fourth;
            mean += side[c] * eighth * base;
            rise += side[c] * eighth * win[c] * tilt;
        }
        tilts_.push_back({theta, std::log(mean) / 9});
        slope.push_back(rise / mean);
    }
    zero_ = kThetaSteps / 2;
    tilts_[zero_] = {};
    // The best theta for a share r of wins is where phi' = r.
    size_t i = 0;
    for (int j = 0; j <= kRatioSteps; ++j) {
        const double ratio = static_cast<double>(j) / kRatioSteps;
        while (i + 1 < slope.size() && slope[i + 1] <= ratio) ++i;
        const bool nextNearer = i + 1 < slope.size() && slope[i + 1] - ratio < ratio - slope[i];
        byRatio_.push_back(nextNearer ? i + 1 : i);
    }
}

}  // namespace orv::odds
