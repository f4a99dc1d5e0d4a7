/*
 * Finds squared distances in two one-dimensional passes, first down the columns and then along the
 * rows of that result, which works because the squares of dx and dy simply add up. Each line goes
 * through envelope, which keeps the parabolas that are lowest somewhere and then reads the minimum
 * off them.
 */
#include "distance_field.h"

#include <algorithm>

namespace orv::mapmaker {
namespace {

// One-dimensional lower envelope of parabolas (Felzenszwalb and
// Huttenlocher): out[q] = min over p of in[p] + (q - p)^2.
void envelope(const std::vector<int64_t>& in, std::vector<int64_t>& out, std::vector<int>& v,
              std::vector<double>& z)
{
    const int n = static_cast<int>(in.size());
    int k = -1;
    for (int q = 0; q < n; ++q) {
        if (in[q] >= kFarAway) continue;
        double s = 0;
        while (k >= 0) {
            const int p = v[k];
            // s is where the parabolas of p and q cross: for zeros at 0 and 4 it is 16 / 8 = 2. If
            // that is not beyond the start of p's stretch, p is lowest nowhere and is dropped.
            s = (static_cast<double>(in[q] + int64_t{q} * q) - static_cast<double>(in[p] + int64_t{p} * p)) /
                (2.0 * (q - p));
            if (s > z[k]) break;
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = k == 0 ? -1e300 : s;
        z[k + 1] = 1e300;
    }
    if (k < 0) {
        std::fill(out.begin(), out.end(), kFarAway);
        return;
    }
    int j = 0;
    for (int q = 0; q < n; ++q) {
        while (z[j + 1] < q) ++j;
        const int64_t d = q - v[j];
        out[q] = std::min(kFarAway, in[v[j]] + d * d);
    }
}

}  // namespace

std::vector<int64_t> squaredDistanceField(const std::vector<bool>& source, int width, int height)
{
    std::vector<int64_t> field(source.size());
    const int longest = std::max(width, height);
    std::vector<int64_t> in(longest), out(longest);
    std::vector<int> v(longest);
    // One longer than v, because envelope writes an end mark at z[k + 1].
    std::vector<double> z(longest + 1);
    in.resize(height);
    out.resize(height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) in[y] = source[static_cast<size_t>(y) * width + x] ? 0 : kFarAway;
        envelope(in, out, v, z);
        for (int y = 0; y < height; ++y) field[static_cast<size_t>(y) * width + x] = out[y];
    }
    in.resize(width);
    out.resize(width);
    for (int y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        std::copy(field.begin() + row, field.begin() + row + width, in.begin());
        envelope(in, out, v, z);
        std::copy(out.begin(), out.end(), field.begin() + row);
    }
    return field;
}

}  // namespace orv::mapmaker
