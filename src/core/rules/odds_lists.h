#pragma once

// The outcome lists of one attack, worked out from the scoring and adjustment
// rules, and the outcomes they give: what every way of finding the odds reads.

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "rules/battle_odds.h"
#include "rules/battle_outcomes.h"

namespace orv::odds {

// The chance that a fair draw rand() % sides makes the predicate true.
template <class Predicate>
double fairShare(int sides, Predicate predicate)
{
    int hits = 0;
    for (int r = 0; r < sides; ++r)
        if (predicate(r)) ++hits;
    return static_cast<double>(hits) / sides;
}

// A chance for every exchange list: entry count * kMasks + mask, where bit i
// of mask says exchange i is an attacker win.
inline constexpr int kMasks = 1 << kMaxExchanges;
using ListChances = std::vector<double>;

inline double& listChance(ListChances& lists, int count, int mask)
{
    return lists[static_cast<size_t>(count * kMasks + mask)];
}
inline double listChance(const ListChances& lists, int count, int mask)
{
    return lists[static_cast<size_t>(count * kMasks + mask)];
}

// Every list of an attack of a armies on d, adjusted.
ListChances adjustedLists(const OddsRules& rules, int a, int d);

// The lists of `rolls` rolls of the even-chance modes, adjusted as they are
// when the cheat's coin acts (coinActs) or not.
ListChances evenRollListsGivenCoin(const OddsRules& rules, int rolls, bool coinActs);

// The chance that the cheat's coin acts in a battle.
double coinActsChance();

// The outcomes of the lists fought by a armies against d.
std::vector<AttackOutcome> foughtOutcomes(const ListChances& lists, int a, int d);

// What the scoring of an attack depends on besides the armies that can stop it early.
std::pair<int, int> scoringClass(int32_t scoring, int a, int d);

// The class follows from attackerKey(a), defenderKey(d) and, where
// sideMatters, whether a > d: what cuts a diagonal of the table into
// stretches whose attacks end alike.
int attackerKey(int32_t scoring, int a);
int defenderKey(int32_t scoring, int d);
bool sideMatters(int32_t scoring);

// Nine exchanges at most: more armies than these never stop an attack early.
inline int cappedAttacker(int a)
{
    return a < kMaxExchanges + 1 ? a : kMaxExchanges + 1;
}
inline int cappedDefender(int d)
{
    return d < kMaxExchanges ? d : kMaxExchanges;
}

// The outcomes of every attack met while pressing on, worked out once per
// scoring class and early-stop armies.
class OutcomeTables {
public:
    explicit OutcomeTables(const OddsRules& rules) : rules_(rules) {}

    using Key = std::tuple<int, int, int, int>;

    // Attacks with the same key end alike.
    Key keyOf(int a, int d) const
    {
        const auto cls = scoringClass(rules_.attackScoring, a, d);
        return {cls.first, cls.second, cappedAttacker(a), cappedDefender(d)};
    }

    const std::vector<AttackOutcome>& at(int a, int d);

    // Every list of the class of (a, d), before any early stop.
    const ListChances& listsAt(int a, int d);

private:
    OddsRules rules_;
    std::map<std::pair<int, int>, ListChances> lists_;
    std::map<Key, std::vector<AttackOutcome>> outcomes_;
    static constexpr int kSmallClass = 10;
    std::vector<const std::vector<AttackOutcome>*> known_ = std::vector<const std::vector<AttackOutcome>*>(
        static_cast<size_t>((kSmallClass + 1) * 3 * (kMaxExchanges + 2) * (kMaxExchanges + 1)), nullptr);
};

}  // namespace orv::odds
