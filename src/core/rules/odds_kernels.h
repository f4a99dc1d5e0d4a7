#pragma once

// The inner sums of the odds tables, built for the processor at hand.

#include <array>
#include <vector>

#include "rules/battle_odds.h"
#include "rules/odds_ring.h"

namespace orv::odds {

// A battle of at most nine exchanges ends in one of ten ways that lose the same armies in all.
inline constexpr int kMaxTaps = kMaxExchanges + 1;

// out[i] = (accumulate ? out[i] : 0) + sum over j < taps of coef[j] * src[i - j],
// for i in [begin, end); 1 <= taps <= kMaxTaps.
void sumOfTaps(double* out, const double* src, const double* coef, int taps, int begin, int end,
               bool accumulate);

// The outcomes of one class, every exchange fought, gathered by the armies
// lost in all (the diagonal they lead to): coef[j] is the chance that the
// attacker loses firstLoss + j of them.
struct Taps {
    int lost = 0;
    int firstLoss = 0;
    int count = 0;
    std::array<double, kMaxTaps> coef{};
};
using Kernel = std::vector<Taps>;

Kernel kernelOf(const std::vector<AttackOutcome>& outcomes);

// The cells [first, last] of diagonal t of the ring from the kernel.
void sumKernel(double* out, DiagonalRing& ring, int t, const Kernel& kernel, int first, int last);

// One diagonal of the "Wildly Random" table with the cheat's coin; see odds_wild_coin.cpp.
struct WildCoinDiagonal {
    double* chance;             // the chance of pressing on, this diagonal
    double* sums[2];            // for each side of the coin, the sums of its first nine battle lengths,
                                // times the chance of the side
    const double* nineBack;     // the chance, nine diagonals back
    const double* sumsBack[2];  // the sums, one diagonal back
    const double* shortWeight;  // by attacker armies: the chance of each battle length below nine
    const double* longWeight;   // the chance of nine exchanges
    const double* longTaps[2];  // a battle of nine exchanges on either side of the coin, times its chance
    double win[2];              // one exchange won by the attacker, either side
    double side[2];             // the chance of either side of the coin
};
void wildCoinCells(const WildCoinDiagonal& diagonal, int begin, int end);
// The same diagonal's sums alone, for states whose chance is already set.
void wildCoinSumsOf(const WildCoinDiagonal& diagonal, int begin, int end);

}  // namespace orv::odds
