#include "rules/odds_kernels.h"

namespace orv::odds {

// The build targets the x86-64 baseline; the sums are also built for the
// vector units of newer processors and the loader picks the best that runs.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ORV_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define ORV_VECTOR_CLONES
#endif

namespace {

template <int Taps>
[[gnu::always_inline]] inline void sumOf(double* __restrict out, const double* __restrict src,
                                         const double* __restrict coef, int begin, int end, bool accumulate)
{
    double c[Taps];
    for (int j = 0; j < Taps; ++j) c[j] = coef[j];
    if (accumulate) {
        for (int i = begin; i < end; ++i) {
            double sum = out[i];
#pragma GCC unroll 10
            for (int j = 0; j < Taps; ++j) sum += c[j] * src[i - j];
            out[i] = sum;
        }
    } else {
        for (int i = begin; i < end; ++i) {
            double sum = c[0] * src[i];
#pragma GCC unroll 10
            for (int j = 1; j < Taps; ++j) sum += c[j] * src[i - j];
            out[i] = sum;
        }
    }
}

}  // namespace

ORV_VECTOR_CLONES
void sumOfTaps(double* out, const double* src, const double* coef, int taps, int begin, int end, bool accumulate)
{
    switch (taps) {
        case 1:
            return sumOf<1>(out, src, coef, begin, end, accumulate);
        case 2:
            return sumOf<2>(out, src, coef, begin, end, accumulate);
        case 3:
            return sumOf<3>(out, src, coef, begin, end, accumulate);
        case 4:
            return sumOf<4>(out, src, coef, begin, end, accumulate);
        case 5:
            return sumOf<5>(out, src, coef, begin, end, accumulate);
        case 6:
            return sumOf<6>(out, src, coef, begin, end, accumulate);
        case 7:
            return sumOf<7>(out, src, coef, begin, end, accumulate);
        case 8:
            return sumOf<8>(out, src, coef, begin, end, accumulate);
        case 9:
            return sumOf<9>(out, src, coef, begin, end, accumulate);
        default:
            return sumOf<kMaxTaps>(out, src, coef, begin, end, accumulate);
    }
}

ORV_VECTOR_CLONES
void wildCoinCells(const WildCoinDiagonal& w, int begin, int end)
{
    double* __restrict chance = w.chance;
    double* __restrict sums0 = w.sums[0];
    double* __restrict sums1 = w.sums[1];
    const double* __restrict back = w.nineBack;
    const double* __restrict back0 = w.sumsBack[0];
    const double* __restrict back1 = w.sumsBack[1];
    const double* __restrict shortWeight = w.shortWeight;
    const double* __restrict longWeight = w.longWeight;
    double c0[kMaxTaps], c1[kMaxTaps];
    for (int j = 0; j < kMaxTaps; ++j) {
        c0[j] = w.longTaps[0][j];
        c1[j] = w.longTaps[1][j];
    }
    const double p0 = w.win[0], q0 = 1 - w.win[0], p1 = w.win[1], q1 = 1 - w.win[1];
    const double s0 = w.side[0], s1 = w.side[1];
    for (int i = begin; i < end; ++i) {
        // Nine exchanges on either side of the coin.
        double long0 = 0, long1 = 0;
#pragma GCC unroll 10
        for (int j = 0; j < kMaxTaps; ++j) {
            long0 += c0[j] * back[i - j];
            long1 += c1[j] * back[i - j];
        }
        // One to eight exchanges: one exchange, then none to seven more.
        const double short0 = p0 * back0[i] + q0 * back0[i - 1] - long0;
        const double short1 = p1 * back1[i] + q1 * back1[i - 1] - long1;
        const double here = shortWeight[i] * (s0 * short0 + s1 * short1) + longWeight[i] * (s0 * long0 + s1 * long1);
        chance[i] = here;
        sums0[i] = short0 + here;
        sums1[i] = short1 + here;
    }
}

}  // namespace orv::odds
