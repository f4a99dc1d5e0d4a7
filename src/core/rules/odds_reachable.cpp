#include "rules/odds_reachable.h"

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "rules/odds_kernels.h"
#include "rules/odds_lists.h"
#include "rules/odds_ring.h"

namespace orv::odds {

namespace {

// Diagonals up to this one hold states where a battle may stop on either
// side (a <= 10 and d <= 9): their cells are worked out from the outcomes with
// the early stops. On every later diagonal a battle can reach at most one
// edge of the table and is summed as if it fought all its exchanges.
inline constexpr int kLastCornerDiagonal = (kMaxExchanges + 1) + kMaxExchanges;

// What one set of rules needs, kept for the thread's later calls: the
// kernels of the classes met, and the outcomes with early stops.
class Book {
public:
    explicit Book(const OddsRules& rules) : withStops_(rules) {}

    const Kernel& kernel(int keyA, int keyD, bool side, int a, int d)
    {
        const bool small = keyA >= 0 && keyA < kKeys && keyD >= 0 && keyD < kKeys;
        const size_t slot = small ? static_cast<size_t>((keyA * kKeys + keyD) * 2 + (side ? 1 : 0)) : 0;
        if (small && bySlot_[slot]) return *bySlot_[slot];
        const auto key = std::make_tuple(keyA, keyD, side);
        auto found = others_.find(key);
        if (found == others_.end()) {
            auto made = std::make_unique<Kernel>(
                kernelOf(foughtOutcomes(withStops_.listsAt(a, d), kMaxExchanges + 1, kMaxExchanges)));
            found = others_.emplace(key, std::move(made)).first;
        }
        if (small) bySlot_[slot] = found->second.get();
        return *found->second;
    }

    OutcomeTables& withStops() { return withStops_; }

private:
    static constexpr int kKeys = 16;
    OutcomeTables withStops_;
    std::vector<const Kernel*> bySlot_ = std::vector<const Kernel*>(kKeys * kKeys * 2, nullptr);
    std::map<std::tuple<int, int, bool>, std::unique_ptr<Kernel>> others_;
};

Book& bookFor(const OddsRules& rules)
{
    thread_local std::map<std::tuple<int32_t, bool, bool, bool>, std::unique_ptr<Book>> books;
    const auto key = std::make_tuple(rules.attackScoring, rules.adjust.newContinentPenalty,
                                     rules.adjust.cheat, rules.adjust.weakComputer);
    auto found = books.find(key);
    if (found == books.end()) {
        if (books.size() >= 64) books.clear();  // scoring values out of range, each its own book
        found = books.emplace(key, std::make_unique<Book>(rules)).first;
    }
    return *found->second;
}

// Which cells of a diagonal are needed: a few stretches of attacker armies,
// more than enough rather than too few (close ones are joined).
class Needed {
public:
    struct Span {
        int first, last;
    };

    void add(int first, int last)
    {
        std::array<Span, kMost + 1> merged{};
        int n = 0;
        Span added{first, last};
        bool placed = false;
        for (int i = 0; i < count_; ++i) {
            const Span s = spans_[static_cast<size_t>(i)];
            if (s.last + kJoin < added.first) {
                merged[static_cast<size_t>(n++)] = s;
            } else if (added.last + kJoin < s.first) {
                if (!placed) merged[static_cast<size_t>(n++)] = added;
                placed = true;
                merged[static_cast<size_t>(n++)] = s;
            } else {
                added = {std::min(added.first, s.first), std::max(added.last, s.last)};
            }
        }
        if (!placed) merged[static_cast<size_t>(n++)] = added;
        if (n > kMost) {
            int closest = 0;
            for (int i = 1; i + 1 < n; ++i)
                if (merged[static_cast<size_t>(i + 1)].first - merged[static_cast<size_t>(i)].last <
                    merged[static_cast<size_t>(closest + 1)].first -
                        merged[static_cast<size_t>(closest)].last)
                    closest = i;
            merged[static_cast<size_t>(closest)].last = merged[static_cast<size_t>(closest + 1)].last;
            for (int i = closest + 1; i + 1 < n; ++i)
                merged[static_cast<size_t>(i)] = merged[static_cast<size_t>(i + 1)];
            --n;
        }
        std::copy(merged.begin(), merged.begin() + n, spans_.begin());
        count_ = n;
    }

    int count() const { return count_; }
    Span operator[](int i) const { return spans_[static_cast<size_t>(i)]; }

private:
    static constexpr int kMost = 4;
    static constexpr int kJoin = 8;
    std::array<Span, kMost> spans_{};
    int count_ = 0;
};

// The table of one call. The chance at (a, d) reads only the states its
// attacks lead to, and every attack lowers a + d by the exchanges it fights:
// in the middle of the table a fixed number of them for a class (two with
// dice, nine for most others), so from the start only every second or ninth
// diagonal is met there. A first pass from the start down marks the
// stretches of each diagonal that attacks lead to; the second works out only
// those, diagonal by diagonal upwards. Every state a needed one reads is
// worked out (or lies beyond an edge, see DiagonalRing); a cell the marks
// take in to spare may read stale values, but nothing needed reads it.
class ReachableTable {
public:
    ReachableTable(const OddsRules& rules, int maxA, int maxD)
        : rules_(rules), book_(bookFor(rules)), maxA_(maxA), maxD_(maxD)
    {
        keysA_.resize(static_cast<size_t>(maxA + 1));
        keysD_.resize(static_cast<size_t>(maxD + 1));
        for (int a = 1; a <= maxA; ++a) {
            keysA_[static_cast<size_t>(a)] = attackerKey(rules.attackScoring, a);
            if (a >= 3 && keysA_[static_cast<size_t>(a)] != keysA_[static_cast<size_t>(a - 1)])
                changesA_.push_back(a);
        }
        for (int d = 1; d <= maxD; ++d) {
            keysD_[static_cast<size_t>(d)] = defenderKey(rules.attackScoring, d);
            if (d >= 2 && keysD_[static_cast<size_t>(d)] != keysD_[static_cast<size_t>(d - 1)])
                changesD_.push_back(d);
        }
    }

    double pressingOn()
    {
        const int top = maxA_ + maxD_;
        std::vector<Needed> needed(static_cast<size_t>(top + 1));
        needed[static_cast<size_t>(top)].add(maxA_, maxA_);
        for (int t = top; t > kLastCornerDiagonal; --t) {
            const Needed& here = needed[static_cast<size_t>(t)];
            for (int s = 0; s < here.count(); ++s)
                forEachStretch(
                    t, here[s].first, here[s].last, [&](int first, int last, const Kernel& kernel) {
                        for (const Taps& taps : kernel) {
                            const int below = t - taps.lost;
                            if (below <= kLastCornerDiagonal) continue;  // worked out whole
                            const int from =
                                std::max({first - taps.firstLoss - taps.count + 1, 2, below - maxD_});
                            const int to = std::min({last - taps.firstLoss, maxA_, below - 1});
                            if (from <= to) needed[static_cast<size_t>(below)].add(from, to);
                        }
                    });
        }

        DiagonalRing ring(kMaxExchanges + 1, maxA_, 1.0, 0.0);
        for (int t = 1; t <= top; ++t) {
            ring.begin(t);
            double* out = ring.at(t);
            const int low = std::max(2, t - maxD_);
            const int high = std::min(maxA_, t - 1);
            if (t <= kLastCornerDiagonal) {
                for (int a = low; a <= high; ++a) {
                    double sum = 0;
                    for (const AttackOutcome& o : book_.withStops().at(a, t - a))
                        sum += o.chance * ring.at(t - o.attackerLoss - o.defenderLoss)[a - o.attackerLoss];
                    out[a] = sum;
                }
                continue;
            }
            const Needed& here = needed[static_cast<size_t>(t)];
            for (int s = 0; s < here.count(); ++s)
                forEachStretch(t, std::max(low, here[s].first), std::min(high, here[s].last),
                               [&](int first, int last, const Kernel& kernel) {
                                   sumKernel(out, ring, t, kernel, first, last);
                               });
        }
        return ring.at(top)[maxA_];
    }

private:
    // Calls visit(first, last, kernel) for the stretches of [first, last] on
    // diagonal t whose attacks end alike.
    template <class Visit>
    void forEachStretch(int t, int first, int last, Visit visit)
    {
        if (first > last) return;
        // Where a stretch begins: the attacker's key changes, the defender's
        // key changes (d falls as a rises), the attacker comes to outnumber.
        auto ia = std::upper_bound(changesA_.begin(), changesA_.end(), first);
        // The defender's changes d in (t - last, t - first], met in falling order.
        const auto id = std::lower_bound(changesD_.begin(), changesD_.end(), t - last + 1);
        auto jd = std::upper_bound(changesD_.begin(), changesD_.end(), t - first);
        const int even = t / 2 + 1;
        bool evenPassed = !sideMatters(rules_.attackScoring) || even <= first;
        int begin = first;
        while (begin <= last) {
            int next = last + 1;
            if (ia != changesA_.end()) next = std::min(next, *ia);
            if (jd != id) next = std::min(next, t - *(jd - 1) + 1);
            if (!evenPassed) next = std::min(next, even);
            const int d = t - begin;
            visit(begin, next - 1,
                  book_.kernel(keysA_[static_cast<size_t>(begin)], keysD_[static_cast<size_t>(d)],
                               sideMatters(rules_.attackScoring) && begin > d, begin, d));
            begin = next;
            while (ia != changesA_.end() && *ia <= begin) ++ia;
            while (jd != id && t - *(jd - 1) + 1 <= begin) --jd;
            if (even <= begin) evenPassed = true;
        }
    }

    OddsRules rules_;
    Book& book_;
    int maxA_, maxD_;
    std::vector<int> keysA_, keysD_;
    std::vector<int> changesA_, changesD_;
};

}  // namespace

double pressingOnByReachableDiagonals(const OddsRules& rules, int a, int d)
{
    ReachableTable table(rules, a, d);
    return table.pressingOn();
}

}  // namespace orv::odds
