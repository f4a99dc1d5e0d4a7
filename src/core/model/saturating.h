#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv {

// Counters that grow with the length of a game stop at the end of the 32-bit
// range instead of wrapping: no game reaches it, a damaged file might.
inline int32_t saturatingSum(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t saturatingProduct(int32_t a, int32_t b)
{
    const int64_t product = int64_t{a} * b;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline void countUp(int32_t& counter, int32_t by = 1)
{
    counter = saturatingSum(counter, by);
}

}  // namespace orv
