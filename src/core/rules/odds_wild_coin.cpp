#include "rules/odds_wild_coin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "rules/odds_kept_cells.h"
#include "rules/odds_kernels.h"
#include "rules/odds_lists.h"
#include "rules/odds_ring.h"
#include "rules/odds_stray_bounds.h"

namespace orv::odds {

// "Wildly Random" fights a battle of k exchanges, k drawn from the attacker's
// armies: for a >= 9 each k below nine has the chance 1 / a, nine the rest.
// The cheat's coin, tossed once a battle, decides how the exchanges are
// adjusted; given the coin the exchanges are alike and independent, each won
// by the attacker with the chance win[c]. With E the one-exchange step on
// that side of the coin,
//
//   P = sum over c of side[c] * (shortWeight(a) * Q[c] + longWeight(a) * E^9 P),
//   Q[c] = (E + E^2 + ... + E^8) P,
//
// and Q needs no sum of eight: with R[c] = P + Q[c], E R[c] = Q[c] + E^9 P, so
// Q[c] = E R[c] - E^9 P reads R[c] one diagonal back. A state then costs the
// two battles of nine exchanges and the two steps, not a battle of every
// length. The table keeps side[c] R[c], so that the sides need no weighing
// when they are added up. Below nine attacker armies the lengths are not spread alike and the
// outcomes are summed as they are; on the first diagonals, where a battle may
// stop on either side, every E^k is taken step by step.
//
// Only the states that can move the answer are worked out (see
// odds_kept_cells.h): the others count as never or surely taken, and the
// answer stays within 1e-16 of the whole table's.

namespace {

inline constexpr int kLong = kMaxExchanges;
inline constexpr int kLastCornerDiagonal = (kMaxExchanges + 1) + kMaxExchanges;

// What the rules give, kept for the thread's later calls.
struct WildCoinRules {
    bool fits = false;
    std::array<double, 2> side{};
    std::array<double, 2> win{};
    std::array<std::array<double, kMaxTaps>, 2> longTaps{};  // by the attacker's losses, times side[c]
    std::array<Kernel, kLong> fewArmies;                     // by attacker armies below nine
    std::optional<StrayBounds> stray;
};

WildCoinRules wildCoinRules(const OddsRules& rules)
{
    WildCoinRules w;
    w.side = {1 - coinActsChance(), coinActsChance()};
    for (int c = 0; c < 2; ++c) {
        const bool acts = c == 1 && rules.adjust.cheat;
        const ListChances one = evenRollListsGivenCoin(rules, 1, acts);
        const ListChances nine = evenRollListsGivenCoin(rules, kLong, acts);
        const double win = listChance(one, 1, 1);
        w.win[static_cast<size_t>(c)] = win;
        // Alike and independent: every list of nine is the product of its exchanges.
        for (int mask = 0; mask < (1 << kLong); ++mask) {
            const int wins = __builtin_popcount(static_cast<unsigned>(mask));
            const double product = std::pow(win, wins) * std::pow(1 - win, kLong - wins);
            if (std::abs(listChance(nine, kLong, mask) - product) > 1e-15) return w;
        }
        for (const AttackOutcome& o : foughtOutcomes(nine, kMaxExchanges + 1, kMaxExchanges))
            w.longTaps[static_cast<size_t>(c)][static_cast<size_t>(o.attackerLoss)] +=
                w.side[static_cast<size_t>(c)] * o.chance;
    }
    w.stray.emplace(w.side, w.win);
    for (int a = 2; a < kLong; ++a)
        w.fewArmies[static_cast<size_t>(a)] = kernelOf(
            foughtOutcomes(adjustedLists(rules, a, kMaxExchanges + 1), kMaxExchanges + 1, kMaxExchanges));
    w.fits = true;
    return w;
}

const WildCoinRules& wildCoinRulesFor(const OddsRules& rules)
{
    thread_local std::map<std::tuple<bool, bool, bool>, std::unique_ptr<WildCoinRules>> known;
    const auto key =
        std::make_tuple(rules.adjust.newContinentPenalty, rules.adjust.cheat, rules.adjust.weakComputer);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, std::make_unique<WildCoinRules>(wildCoinRules(rules))).first;
    return *found->second;
}

// What a thread keeps between calls, for the largest table so far: the
// chance of each battle length by attacker armies, and the diagonals' rows
// (every state a table reads is set before it is read, so they need no
// clearing).
struct WildCoinScratch {
    int maxA = 0;
    int lengthsAlikeUpTo = 0;         // the lengths below nine are alike from nine armies up to here
    std::vector<double> shortWeight;  // by attacker armies from nine: each length below nine
    std::vector<double> longWeight;   // nine exchanges
    std::vector<std::array<double, kLong + 1>> lengths;
    std::optional<DiagonalRing> chance;
    std::array<std::optional<DiagonalRing>, 2> sums;
};

WildCoinScratch& scratchFor(int maxA)
{
    thread_local WildCoinScratch scratch;
    WildCoinScratch& s = scratch;
    if (s.maxA >= maxA) return s;
    s.maxA = maxA;
    s.lengths.assign(static_cast<size_t>(maxA + 1), {});
    s.lengthsAlikeUpTo = maxA;
    std::array<int, kLong + 1> counts{};
    for (int a = 1; a <= maxA; ++a) {
        ++counts[static_cast<size_t>(std::min(wildRolls(a - 1), kLong))];
        for (int k = 1; k <= kLong; ++k)
            s.lengths[static_cast<size_t>(a)][static_cast<size_t>(k)] =
                static_cast<double>(counts[static_cast<size_t>(k)]) / a;
        if (a >= kLong && s.lengthsAlikeUpTo == maxA)
            for (int k = 2; k < kLong; ++k)
                if (counts[static_cast<size_t>(k)] != counts[1]) s.lengthsAlikeUpTo = a - 1;
    }
    s.shortWeight.assign(static_cast<size_t>(maxA + 1), 0.0);
    s.longWeight.assign(static_cast<size_t>(maxA + 1), 0.0);
    for (int a = kLong; a <= maxA; ++a) {
        s.shortWeight[static_cast<size_t>(a)] = s.lengths[static_cast<size_t>(a)][1];
        s.longWeight[static_cast<size_t>(a)] = s.lengths[static_cast<size_t>(a)][kLong];
    }
    s.chance.emplace(kMaxExchanges + 1, maxA, 1.0, 0.0);
    for (auto& sums : s.sums) sums.emplace(2, maxA, 0.0, 0.0);  // their edges are set for each table
    return s;
}

// Sets the states of `row` in [from, to] that lie on the table but outside
// `kept` to the value they count as: `below` under it, `above` over it.
void fillLeftOut(double* row, int from, int to, CellRange kept, CellRange table, double below, double above)
{
    from = std::max(from, table.first);
    to = std::min(to, table.last);
    if (from > to) return;
    const int under = std::min(to, kept.first - 1);
    if (from <= under) std::fill(row + from, row + under + 1, below);
    const int over = std::max(from, kept.last + 1);
    if (over <= to) std::fill(row + over, row + to + 1, above);
}

// The table from maxA armies against maxD down, worked out diagonal by diagonal.
class WildCoinTable {
public:
    WildCoinTable(const WildCoinRules& rules, WildCoinScratch& scratch, const KeptCells& kept, int maxA)
        : w_(rules),
          scratch_(scratch),
          kept_(kept),
          chance_(*scratch.chance),
          sums_{&*scratch.sums[0], &*scratch.sums[1]},
          cornerWidth_(std::min(maxA, kLastCornerDiagonal) + 1),
          steps_(static_cast<size_t>(2 * (kLong + 1) * 2 * cornerWidth_), 0.0)
    {
        for (size_t c = 0; c < 2; ++c) sums_[c]->setEdges(kLong * w_.side[c], 0.0);
    }

    // Makes diagonal t current, its cells still to be worked out.
    void begin(int t)
    {
        chance_.begin(t);
        sums_[0]->begin(t);
        sums_[1]->begin(t);
    }

    // The first diagonals, where a battle may stop on either side, step by
    // step: E^k P for k = 0..9 on either side of the coin, for this diagonal
    // and the one before.
    void firstDiagonal(int t);
    // The states kept, and the sums of those beside them.
    void keptDiagonal(int t);

    double chanceAt(int t, int a) { return chance_.at(t)[a]; }

private:
    double* stepAt(int c, int k, int t)
    {
        return steps_.data() + static_cast<size_t>(((c * (kLong + 1) + k) * 2 + t % 2) * cornerWidth_);
    }

    const WildCoinRules& w_;
    WildCoinScratch& scratch_;
    const KeptCells& kept_;
    DiagonalRing& chance_;
    std::array<DiagonalRing*, 2> sums_;
    int cornerWidth_;
    std::vector<double> steps_;
};

void WildCoinTable::firstDiagonal(int t)
{
    const CellRange cells = kept_.table(t);
    double* p = chance_.at(t);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k <= kLong; ++k) {
            double* step = stepAt(c, k, t);
            for (int a = 1; a <= std::min(t, cornerWidth_ - 1); ++a) {
                const int d = t - a;
                if (d < 1)
                    step[a] = 1;  // fallen
                else if (a < 2)
                    step[a] = 0;  // beaten
                else if (k > 0) {
                    const double* before = stepAt(c, k - 1, t - 1);
                    const double win = w_.win[static_cast<size_t>(c)];
                    step[a] = win * before[a] + (1 - win) * before[a - 1];
                }
            }
        }
    for (int a = cells.first; a <= cells.last; ++a) {
        double here = 0;
        for (int c = 0; c < 2; ++c)
            for (int k = 1; k <= kLong; ++k)
                here += w_.side[static_cast<size_t>(c)] *
                        scratch_.lengths[static_cast<size_t>(a)][static_cast<size_t>(k)] * stepAt(c, k, t)[a];
        p[a] = here;
        for (int c = 0; c < 2; ++c) {
            stepAt(c, 0, t)[a] = here;
            double sum = 0;
            for (int k = 0; k < kLong; ++k) sum += stepAt(c, k, t)[a];
            sums_[static_cast<size_t>(c)]->at(t)[a] = w_.side[static_cast<size_t>(c)] * sum;
        }
    }
}

void WildCoinTable::keptDiagonal(int t)
{
    const CellRange cells = kept_.table(t);
    const CellRange worked = kept_.kept(t);
    const CellRange summed = kept_.summed(t);
    double* p = chance_.at(t);
    // What this diagonal reads of the states left out: never taken below, surely above.
    fillLeftOut(chance_.at(t - kLong), summed.first - kLong, summed.last, kept_.kept(t - kLong),
                kept_.table(t - kLong), 0, 1);
    for (int c = 0; c < 2; ++c)
        fillLeftOut(sums_[static_cast<size_t>(c)]->at(t - 1), summed.first - 1, summed.last,
                    kept_.summed(t - 1), kept_.table(t - 1), 0, kLong * w_.side[static_cast<size_t>(c)]);

    WildCoinDiagonal diagonal{};
    diagonal.chance = p;
    diagonal.nineBack = chance_.at(t - kLong);
    diagonal.shortWeight = scratch_.shortWeight.data();
    diagonal.longWeight = scratch_.longWeight.data();
    for (int c = 0; c < 2; ++c) {
        diagonal.sums[c] = sums_[static_cast<size_t>(c)]->at(t);
        diagonal.sumsBack[c] = sums_[static_cast<size_t>(c)]->at(t - 1);
        diagonal.longTaps[c] = w_.longTaps[static_cast<size_t>(c)].data();
        diagonal.win[c] = w_.win[static_cast<size_t>(c)];
        diagonal.side[c] = w_.side[static_cast<size_t>(c)];
    }
    // Fewer than nine attacker armies: the outcomes as they are, then the sums.
    const int fewest = std::min(summed.last, kLong - 1);
    for (int a = summed.first; a <= fewest; ++a) {
        double here = a < worked.first ? 0.0 : 1.0;  // left out, but summed
        if (a >= worked.first && a <= worked.last) {
            here = 0;
            for (const Taps& taps : w_.fewArmies[static_cast<size_t>(a)]) {
                const double* below = chance_.at(t - taps.lost) + a - taps.firstLoss;
                for (int j = 0; j < taps.count; ++j) here += taps.coef[static_cast<size_t>(j)] * below[-j];
            }
        }
        p[a] = here;
    }
    if (summed.first <= fewest) wildCoinSumsOf(diagonal, summed.first, fewest + 1);
    const int first = std::max(summed.first, kLong);
    if (first <= summed.last) {
        wildCoinCells(diagonal, first, summed.last + 1);
        // The states left out but summed count as never or surely taken:
        // their sums take the chance they count as instead of the one worked out.
        double* __restrict sums0 = diagonal.sums[0];
        double* __restrict sums1 = diagonal.sums[1];
        const double side0 = diagonal.side[0], side1 = diagonal.side[1];
        auto countAs = [&](int from, int to, double value) {
            for (int a = from; a <= to; ++a) {
                const double change = value - p[a];
                sums0[a] += side0 * change;
                sums1[a] += side1 * change;
                p[a] = value;
            }
        };
        countAs(first, std::min(summed.last, worked.first - 1), 0.0);
        countAs(std::max(first, worked.last + 1), summed.last, 1.0);
    }
    // The states of few armies are read on the next diagonals too.
    fillLeftOut(p, cells.first, kLong - 1, worked, cells, 0, 1);
}

}  // namespace

std::optional<double> pressingOnWildWithCoin(const OddsRules& rules, int maxA, int maxD)
{
    const WildCoinRules& w = wildCoinRulesFor(rules);
    WildCoinScratch& scratch = scratchFor(maxA);
    if (!w.fits || maxA > scratch.lengthsAlikeUpTo) return std::nullopt;
    KeptCells kept(*w.stray, maxA, maxD);
    if (const std::optional<double> settled = kept.settledStart()) return settled;
    WildCoinTable table(w, scratch, kept, maxA);
    const int top = maxA + maxD;
    for (int t = 1; t <= top; ++t) {
        table.begin(t);
        const bool first = t <= kLastCornerDiagonal;
        kept.decide(t, first);
        if (first)
            table.firstDiagonal(t);
        else
            table.keptDiagonal(t);
    }
    const CellRange last = kept.kept(top);
    if (maxA < last.first) return 0.0;
    if (maxA > last.last) return 1.0;
    return table.chanceAt(top, maxA);
}

}  // namespace orv::odds
