#include "rules/battle_outcomes.h"

#include <algorithm>
#include <functional>

namespace orv {

namespace {

void add(ExchangeList& list, Exchange e)
{
    if (list.count < kMaxExchanges) list.items[list.count++] = e;
}

int baseRolls(int a)
{
    if (a > 50) return 10;
    if (a > 30) return 7;
    if (a > 15) return 4;
    if (a > 7) return 2;
    return 1;
}

// Every roll is drawn, also one beyond the ninth, so the draws stay in step.
void evenRolls(Game& g, ExchangeList& list, int rolls)
{
    for (int i = 0; i < rolls; ++i)
        add(list, g.rng.rand() % 100 >= 50 ? Exchange::AttackerWins : Exchange::DefenderWins);
}

// The attacker always throws three dice and keeps the highest ones, whatever
// its dice count says; the defender's first two dice count. Ties go to the
// defender.
void diceToss(Game& g, ExchangeList& list, int a, int d)
{
    const int attackerDice = a == 2 ? 1 : a == 3 ? 2 : 3;
    const int defenderDice = (d == 1 || d == 2) ? 1 : 2;
    std::array<int, 3> att{};
    std::array<int, 3> def{};
    for (int i = 0; i < 3; ++i) {
        att[i] = g.rng.rand() % 6 + 1;
        def[i] = g.rng.rand() % 6 + 1;
    }
    std::sort(att.begin(), att.end(), std::greater<>());
    std::sort(def.begin(), def.begin() + 2, std::greater<>());
    const int comparisons = std::min(attackerDice, defenderDice);
    for (int i = 0; i < comparisons; ++i)
        add(list, att[i] > def[i] ? Exchange::AttackerWins : Exchange::DefenderWins);
}

// Losses in pairs, no chance involved: the stronger side loses first in each
// pair, so with nine exchanges it loses one army fewer than the other side.
void pureLogic(ExchangeList& list, int a, int d)
{
    const int m = std::min(a, d);
    const int k = m < 5 ? 1 : m < 10 ? 2 : m < 20 ? 4 : 5;
    const Exchange first = a > d ? Exchange::DefenderWins : Exchange::AttackerWins;
    const Exchange second = a > d ? Exchange::AttackerWins : Exchange::DefenderWins;
    for (int i = 0; i < k; ++i) {
        add(list, first);
        add(list, second);
    }
}

}  // namespace

ExchangeList scoreBattle(Game& g, int32_t attackScoring, int a, int d)
{
    ExchangeList list;
    switch (attackScoring) {
        case ScoringDice:
            diceToss(g, list, a, d);
            break;
        case ScoringWildlyRandom: {
            // An attacker without armies (only a damaged file gives one) rolls once.
            int rolls = a >= 1 ? g.rng.rand() % a + 1 : 1;
            evenRolls(g, list, std::min(rolls, kMaxExchanges));
            break;
        }
        case ScoringPureLogic:
            pureLogic(list, a, d);
            break;
        default:  // "Weighted by # of armies", "Even Chances", and any unknown value
            evenRolls(g, list, baseRolls(a));
            break;
    }
    return list;
}

}  // namespace orv
