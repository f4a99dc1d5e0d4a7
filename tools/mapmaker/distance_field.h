#pragma once

#include <cstdint>
#include <vector>

namespace orv::mapmaker {

// Squared Euclidean distance from every pixel to the nearest pixel for which
// source is true (top-down rows of width pixels). Pixels with no source
// anywhere get a value larger than any real distance.
std::vector<int64_t> squaredDistanceField(const std::vector<bool>& source, int width, int height);

inline constexpr int64_t kFarAway = int64_t{1} << 40;

}  // namespace orv::mapmaker
