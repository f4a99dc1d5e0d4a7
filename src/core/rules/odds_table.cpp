#include "rules/odds_table.h"

#include <algorithm>
#include <array>

namespace orv::odds {

namespace {

// out[i] += chance * below[i] for i in [begin, end): the table's inner loop,
// vectorised with the cost model that allows a remainder loop.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void addScaled(double* __restrict out, const double* __restrict below, double chance, int begin, int end)
{
    for (int i = begin; i < end; ++i) out[i] += chance * below[i];
}

// Where along a row of the table the outcomes may change: below ten the
// early stop, then the scoring's own thresholds (the "Pure Logic" pairs at
// 10 and 20, and where the defender outnumbers the attacker).
std::vector<int> rowBreaks(int a, int maxD)
{
    std::vector<int> breaks;
    for (int d = 1; d <= kMaxExchanges + 1; ++d) breaks.push_back(d);
    for (int d : {20, a, a + 1}) breaks.push_back(d);
    breaks.push_back(maxD + 1);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(), [&](int d) { return d > maxD + 1; }),
                 breaks.end());
    return breaks;
}

}  // namespace

// The chance of taking d armies with a by attacking until the territory
// falls or one army is left: row by row of attacker armies, each row from
// the nine below it.
double pressingOnByTable(OutcomeTables& tables, int maxA, int maxD)
{
    constexpr int kRows = kMaxExchanges + 1;
    std::vector<std::vector<double>> rows(kRows, std::vector<double>(static_cast<size_t>(maxD + 1), 0.0));
    rows[1][0] = 1.0;  // one army left: only an already fallen territory counts
    std::vector<OutcomeTables::Key> keys, lastKeys;
    std::vector<int> starts, lastStarts;
    std::vector<const std::vector<AttackOutcome>*> found;
    for (int a = 2; a <= maxA; ++a) {
        std::vector<double>& row = rows[static_cast<size_t>(a % kRows)];
        std::fill(row.begin(), row.end(), 0.0);
        row[0] = 1.0;
        // The stretches of the row whose attacks end alike; most rows have
        // the stretches of the row below, and their outcomes.
        const std::vector<int> breaks = rowBreaks(a, maxD);
        keys.clear();
        starts.clear();
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const OutcomeTables::Key key = tables.keyOf(a, breaks[b]);
            if (!keys.empty() && keys.back() == key) continue;
            keys.push_back(key);
            starts.push_back(breaks[b]);
        }
        starts.push_back(maxD + 1);
        if (keys != lastKeys || starts != lastStarts) {
            found.clear();
            for (size_t k = 0; k < keys.size(); ++k) found.push_back(&tables.at(a, starts[k]));
            lastKeys = keys;
            lastStarts = starts;
        }
        for (size_t b = 0; b < keys.size(); ++b) {
            const int first = starts[b];
            const int end = starts[b + 1];
            const std::vector<AttackOutcome>& outcomes = *found[b];
            std::array<AttackOutcome, kMaxExchanges + 1> sameRow{};
            int sameRowCount = 0;
            double* __restrict out = row.data();
            for (const AttackOutcome& o : outcomes) {
                if (o.attackerLoss == 0) {
                    sameRow[static_cast<size_t>(sameRowCount++)] = o;
                    continue;
                }
                const double* __restrict below =
                    rows[static_cast<size_t>((a - o.attackerLoss) % kRows)].data() - o.defenderLoss;
                addScaled(out, below, o.chance, first, end);
            }
            // An attack the attacker loses nothing in leads along the same row.
            if (sameRowCount == 1) {
                const double chance = sameRow[0].chance;
                const int step = sameRow[0].defenderLoss;
                for (int d = first; d < end; ++d) out[d] += chance * out[d - step];
            } else if (sameRowCount > 1) {
                for (int d = first; d < end; ++d)
                    for (int k = 0; k < sameRowCount; ++k)
                        out[d] += sameRow[static_cast<size_t>(k)].chance *
                                  out[d - sameRow[static_cast<size_t>(k)].defenderLoss];
            }
        }
    }
    return rows[static_cast<size_t>(maxA % kRows)][static_cast<size_t>(maxD)];
}

namespace {

// Where along a diagonal of the table (a + d fixed) the outcomes may change:
// near either end the early stop and the small armies, then the scoring's
// thresholds in the attacker's armies (the roll counts, the dice counts, the
// "Pure Logic" pairs) and in the defender's, and where the two sides are even.
std::vector<int> diagonalBreaks(int t, int low, int high)
{
    std::vector<int> breaks{low, high + 1};
    for (int k = 0; k <= kMaxExchanges + 2; ++k) {
        breaks.push_back(low + k);
        breaks.push_back(high + 1 - k);
        breaks.push_back(k);
        breaks.push_back(t - k);
    }
    for (int threshold : {16, 20, 31, 51}) breaks.push_back(threshold);
    for (int threshold : {10, 20}) {
        breaks.push_back(t - threshold);
        breaks.push_back(t - threshold + 1);
    }
    for (int k = -1; k <= 2; ++k) breaks.push_back(t / 2 + k);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(), [&](int a) { return a < low || a > high + 1; }),
                 breaks.end());
    return breaks;
}

}  // namespace

// The same table by diagonals of equal a + d: every attack lowers a + d, so
// a diagonal depends only on the nine before it and each pass over it is a
// plain sum the compiler can vectorise. For scoring whose outcomes change
// with every attacker count ("Wildly Random") the rows serve better.
double pressingOnByDiagonals(OutcomeTables& tables, int maxA, int maxD)
{
    constexpr int kDiagonals = kMaxExchanges + 1;
    std::vector<std::vector<double>> diagonals(kDiagonals,
                                               std::vector<double>(static_cast<size_t>(maxA + 1), 0.0));
    for (int t = 1; t <= maxA + maxD; ++t) {
        double* __restrict out = diagonals[static_cast<size_t>(t % kDiagonals)].data();
        const int low = std::max(1, t - maxD);
        const int high = std::min(maxA, t);
        if (high == t) out[t] = 1.0;          // the defender has no army left
        if (low == 1 && t > 1) out[1] = 0.0;  // one army left
        const int first = std::max(2, low);
        const int last = std::min(high, t - 1);
        if (first > last) continue;
        std::fill(out + first, out + last + 1, 0.0);
        const std::vector<int> breaks = diagonalBreaks(t, first, last);
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const int begin = breaks[b];
            // Neighbouring stretches whose attacks end alike are summed as one.
            const OutcomeTables::Key key = tables.keyOf(begin, t - begin);
            while (b + 2 < breaks.size() && tables.keyOf(breaks[b + 1], t - breaks[b + 1]) == key) ++b;
            const int end = breaks[b + 1];
            for (const AttackOutcome& o : tables.at(begin, t - begin)) {
                const int lost = o.attackerLoss + o.defenderLoss;
                const double* __restrict below =
                    diagonals[static_cast<size_t>((t - lost) % kDiagonals)].data() - o.attackerLoss;
                addScaled(out, below, o.chance, begin, end);
            }
        }
    }
    return diagonals[static_cast<size_t>((maxA + maxD) % kDiagonals)][static_cast<size_t>(maxA)];
}

}  // namespace orv::odds
