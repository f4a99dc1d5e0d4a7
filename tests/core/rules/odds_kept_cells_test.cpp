#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "rules/battle_odds.h"
#include "rules/odds_kept_cells.h"
#include "rules/odds_stray_bounds.h"

namespace orv::odds {
namespace {

// "Wildly Random" with the cheat's coin, worked out plainly: battles of
// rand() % a + 1 exchanges (at most nine), a coin per battle, then exchanges
// won with the chance of the coin's side, stopping when the territory falls
// or the attacker is down to one army.
struct CoinBattles {
    std::array<double, 2> side;
    std::array<double, 2> win;
};

struct End {
    int a;
    int d;
    double chance;
};

// Every way one battle from (a, d) ends (a <= 1: beaten, d <= 0: fallen).
std::vector<End> battleEnds(const CoinBattles& rules, int a, int d)
{
    std::vector<End> ends;
    for (int k = 1; k <= std::min(a, 9); ++k) {
        const double length = (k < 9 ? 1.0 : a - 8.0) / a;  // of the a draws, those giving k exchanges
        for (size_t c = 0; c < 2; ++c) {
            // chance[l]: l exchanges lost so far, the battle still on
            std::vector<double> chance(10, 0.0);
            chance[0] = rules.side[c] * length;
            for (int j = 0; j < k; ++j) {
                std::vector<double> next(10, 0.0);
                for (int l = 0; l <= j; ++l) {
                    if (chance[static_cast<size_t>(l)] == 0) continue;
                    const int aa = a - l, dd = d - (j - l);
                    const double won = chance[static_cast<size_t>(l)] * rules.win[c];
                    const double lost = chance[static_cast<size_t>(l)] - won;
                    if (dd - 1 < 1)
                        ends.push_back({aa, dd - 1, won});
                    else
                        next[static_cast<size_t>(l)] += won;
                    if (aa - 1 < 2)
                        ends.push_back({aa - 1, dd, lost});
                    else
                        next[static_cast<size_t>(l + 1)] += lost;
                }
                chance = next;
            }
            for (int l = 0; l <= k; ++l)
                if (chance[static_cast<size_t>(l)] > 0)
                    ends.push_back({a - l, d - (k - l), chance[static_cast<size_t>(l)]});
        }
    }
    return ends;
}

struct Table {
    int maxA, maxD;
    std::vector<double> cells;
    double& at(int a, int d) { return cells[static_cast<size_t>(a * (maxD + 1) + d)]; }
};

// The chance of taking the territory by pressing on from every state, or
// with `lose` of being beaten (each summed on its own, so that a chance near
// certainty is still known to the last digits of what it lacks).
Table pressingOn(const CoinBattles& rules, int maxA, int maxD, bool lose)
{
    Table p{maxA, maxD, std::vector<double>(static_cast<size_t>((maxA + 1) * (maxD + 1)), 0.0)};
    for (int t = 3; t <= maxA + maxD; ++t)
        for (int a = std::max(2, t - maxD); a <= std::min(maxA, t - 1); ++a) {
            double sum = 0;
            for (const End& e : battleEnds(rules, a, t - a))
                sum += e.chance * (e.d < 1   ? (lose ? 0.0 : 1.0)
                                   : e.a < 2 ? (lose ? 1.0 : 0.0)
                                             : p.at(e.a, e.d));
            p.at(a, t - a) = sum;
        }
    return p;
}

// The chance that the battles from the start ever begin one at each state.
Table reached(const CoinBattles& rules, int maxA, int maxD)
{
    Table v{maxA, maxD, std::vector<double>(static_cast<size_t>((maxA + 1) * (maxD + 1)), 0.0)};
    v.at(maxA, maxD) = 1;
    for (int t = maxA + maxD; t >= 3; --t)
        for (int a = std::max(2, t - maxD); a <= std::min(maxA, t - 1); ++a) {
            const double here = v.at(a, t - a);
            if (here == 0) continue;
            for (const End& e : battleEnds(rules, a, t - a))
                if (e.a >= 2 && e.d >= 1) v.at(e.a, e.d) += here * e.chance;
        }
    return v;
}

// Each state left out, reached as often as the battles really reach it and
// counted as never or surely taken, moves the answer by that chance times
// its error; all together they stay within 1e-16, and for the method to be
// worth it most states are left out. Tried on the cheat alone and with the
// penalty (the attacker then mostly loses), from even and uneven starts.
TEST(OddsKeptCells, StatesLeftOutMoveTheAnswerByNoMoreThanTheirBound)
{
    const CoinBattles cheat{{0.5, 0.5}, {0.5, 2.0 / 3}};
    const CoinBattles penaltyAndCheat{{0.5, 0.5}, {1.0 / 3, 5.0 / 9}};
    struct Case {
        CoinBattles rules;
        int maxA, maxD;
    };
    for (const Case& c : {Case{cheat, 250, 250}, Case{cheat, 170, 250}, Case{penaltyAndCheat, 250, 150},
                          Case{penaltyAndCheat, 60, 40}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.rules.win[0] << "/" << c.rules.win[1] << ", " << c.maxA << " against " << c.maxD);
        Table taken = pressingOn(c.rules, c.maxA, c.maxD, false);
        Table beaten = pressingOn(c.rules, c.maxA, c.maxD, true);
        Table v = reached(c.rules, c.maxA, c.maxD);
        const StrayBounds bounds(c.rules.side, c.rules.win);
        KeptCells kept(bounds, c.maxA, c.maxD);
        const double perState = 1e-16 / (c.maxA * c.maxD);
        double moved = 0;
        int states = 0, leftOut = 0;
        for (int t = 1; t <= c.maxA + c.maxD; ++t) {
            kept.decide(t, false);
            const CellRange cells = kept.table(t), keep = kept.kept(t);
            for (int a = cells.first; a <= cells.last; ++a) {
                ++states;
                if (a >= keep.first && a <= keep.last) continue;
                ++leftOut;
                // Counted as never taken below, surely taken above.
                const double error = v.at(a, t - a) * (a < keep.first ? taken : beaten).at(a, t - a);
                EXPECT_LE(error, perState) << a << " against " << t - a;
                moved += error;
            }
        }
        EXPECT_LE(moved, 1e-16);
        if (c.maxA > 100) {
            EXPECT_GT(leftOut, states / 6);
        }
    }
}

// The answer with states left out, from 300 armies against 300 and uneven
// starts, for every mix of adjustments with the cheat, against the whole
// table; and a start whose outcome is settled by the bounds alone.
TEST(OddsKeptCells, WildWithTheCoinAgreesWithTheWholeTable)
{
    for (const BattleAdjustments& adjust :
         {BattleAdjustments{false, true, false}, BattleAdjustments{true, true, false},
          BattleAdjustments{false, true, true}, BattleAdjustments{true, true, true}})
        for (auto [a, d] :
             {std::pair{300, 300}, std::pair{230, 300}, std::pair{300, 180}, std::pair{400, 120}}) {
            SCOPED_TRACE(::testing::Message() << adjust.newContinentPenalty << adjust.weakComputer << ", "
                                              << a << " against " << d);
            OddsRules rules;
            rules.attackScoring = ScoringWildlyRandom;
            rules.adjust = adjust;
            const double table = battleOdds(rules, a, d, OddsMethod::Table).captureByPressing;
            EXPECT_NEAR(battleOdds(rules, a, d).captureByPressing, table, 1e-13);
        }
}

}  // namespace
}  // namespace orv::odds
