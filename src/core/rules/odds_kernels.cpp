/*
 * Works out weighted sums along the diagonals of a battle odds table, where a state's value
 * combines values from earlier diagonals at nearby attacker counts. kernelOf groups a list of
 * outcomes by total armies lost into rows of coefficients, and sumKernel applies those rows
 * through sumOfTaps to the diagonals held in the ring. The wildCoin functions serve the coin
 * variant: they carry one running sum per coin side from diagonal to diagonal, so a diagonal can
 * be worked out only after those it reads.
 */
#include "rules/odds_kernels.h"

#include <algorithm>

namespace orv::odds {

// The build targets the x86-64 baseline; the sums are also built for the
// vector units of newer processors and the loader picks the best that runs.
// They are vectorised in every build type, -O2 included.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ORV_VECTOR_CLONES                                                        \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), \
                   optimize("tree-vectorize", "vect-cost-model=dynamic")))
#elif defined(__GNUC__) && !defined(__clang__)
#define ORV_VECTOR_CLONES __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define ORV_VECTOR_CLONES
#endif

namespace {

// Forced inline so the loop is compiled inside each clone of its caller and uses that clone's
// vector unit. out must not overlap src or coef, and src must be readable from begin - (Taps - 1).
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

// Turns the run-time count into a template argument, so the inner loop has a fixed length and can
// be unrolled.
ORV_VECTOR_CLONES
void sumOfTaps(double* out, const double* src, const double* coef, int taps, int begin, int end,
               bool accumulate)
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
        // Any other count runs all kMaxTaps, so coef must hold that many entries, with zeros where
        // unused.
        default:
            return sumOf<kMaxTaps>(out, src, coef, begin, end, accumulate);
    }
}

namespace {

// The sums from the diagonal before cover zero to eight exchanges. One more exchange makes that
// one to nine, and subtracting the nine-exchange term leaves one to eight, without adding up eight
// diagonals. With p0 = 0.5 and neighbours 0.2 and 0.6, the step gives 0.4 before the subtraction.
template <bool WorkOutChance>
[[gnu::always_inline]] inline void wildCoinSums(
    double* __restrict chance, double* __restrict sums0, double* __restrict sums1,
    const double* __restrict back, const double* __restrict back0, const double* __restrict back1,
    const double* __restrict shortWeight, const double* __restrict longWeight, const double* __restrict taps0,
    const double* __restrict taps1, const WildCoinDiagonal& w, int begin, int end)
{
    double c0[kMaxTaps], c1[kMaxTaps];
    for (int j = 0; j < kMaxTaps; ++j) {
        c0[j] = taps0[j];
        c1[j] = taps1[j];
    }
    const double p0 = w.win[0], p1 = w.win[1];
    const double s0 = w.side[0], s1 = w.side[1];
    for (int i = begin; i < end; ++i) {
        // Nine exchanges on either side of the coin.
        // In two halves, so that the sums do not wait on each other.
        double long0 = c0[0] * back[i], long1 = c1[0] * back[i];
        double half0 = c0[1] * back[i - 1], half1 = c1[1] * back[i - 1];
#pragma GCC unroll 5
        // Each pass takes taps j and j + 1, so kMaxTaps must be even.
        for (int j = 2; j < kMaxTaps; j += 2) {
            long0 += c0[j] * back[i - j];
            long1 += c1[j] * back[i - j];
            half0 += c0[j + 1] * back[i - j - 1];
            half1 += c1[j + 1] * back[i - j - 1];
        }
        long0 += half0;
        long1 += half1;
        // One to eight exchanges: one exchange, then none to seven more.
        const double short0 = back0[i - 1] + p0 * (back0[i] - back0[i - 1]) - long0;
        const double short1 = back1[i - 1] + p1 * (back1[i] - back1[i - 1]) - long1;
        double here;
        if constexpr (WorkOutChance) {
            here = shortWeight[i] * (short0 + short1) + longWeight[i] * (long0 + long1);
            chance[i] = here;
        } else {
            here = chance[i];
        }
        // The state's own chance enters as the zero-exchange term, weighted by its coin side, so
        // it must be known first. The nine-exchange taps have to carry the same weight for the
        // later subtraction to cancel it.
        sums0[i] = short0 + s0 * here;
        sums1[i] = short1 + s1 * here;
    }
}

}  // namespace

ORV_VECTOR_CLONES
void wildCoinCells(const WildCoinDiagonal& w, int begin, int end)
{
    wildCoinSums<true>(w.chance, w.sums[0], w.sums[1], w.nineBack, w.sumsBack[0], w.sumsBack[1],
                       w.shortWeight, w.longWeight, w.longTaps[0], w.longTaps[1], w, begin, end);
}

// For states whose chance is already set: it is read, not changed, and only the sums are written,
// which the next diagonal needs.
ORV_VECTOR_CLONES
void wildCoinSumsOf(const WildCoinDiagonal& w, int begin, int end)
{
    wildCoinSums<false>(w.chance, w.sums[0], w.sums[1], w.nineBack, w.sumsBack[0], w.sumsBack[1],
                        w.shortWeight, w.longWeight, w.longTaps[0], w.longTaps[1], w, begin, end);
}

Kernel kernelOf(const std::vector<AttackOutcome>& outcomes)
{
    Kernel kernel;
    for (const AttackOutcome& o : outcomes) {
        const int lost = o.attackerLoss + o.defenderLoss;
        auto taps = std::find_if(kernel.begin(), kernel.end(), [&](const Taps& t) { return t.lost == lost; });
        if (taps == kernel.end()) {
            kernel.push_back({lost, o.attackerLoss, 0, {}});
            taps = kernel.end() - 1;
        }
        taps->firstLoss = std::min(taps->firstLoss, o.attackerLoss);
    }
    // A second pass, because an index counts from firstLoss, which is final only after all
    // outcomes are seen. Attacker losses 1 and 2 out of two armies lost give firstLoss 1 and
    // indices 0 and 1; repeated outcomes add up.
    for (const AttackOutcome& o : outcomes) {
        const int lost = o.attackerLoss + o.defenderLoss;
        Taps& taps =
            *std::find_if(kernel.begin(), kernel.end(), [&](const Taps& t) { return t.lost == lost; });
        const int j = o.attackerLoss - taps.firstLoss;
        taps.coef[static_cast<size_t>(j)] += o.chance;
        taps.count = std::max(taps.count, j + 1);
    }
    return kernel;
}

void sumKernel(double* out, DiagonalRing& ring, int t, const Kernel& kernel, int first, int last)
{
    bool accumulate = false;
    for (const Taps& taps : kernel) {
        // Moving the source back by firstLoss makes tap j read the state with firstLoss + j fewer
        // attackers. The first row overwrites out and later ones add to it; an empty kernel leaves
        // out untouched.
        sumOfTaps(out, ring.at(t - taps.lost) - taps.firstLoss, taps.coef.data(), taps.count, first, last + 1,
                  accumulate);
        accumulate = true;
    }
}

}  // namespace orv::odds
