#include "rules/battle_outcomes.h"

#include <algorithm>
#include <functional>

#include "model/player.h"

namespace orv {

int baseRolls(int a)
{
    if (a > 50) return 10;
    if (a > 30) return 7;
    if (a > 15) return 4;
    if (a > 7) return 2;
    return 1;
}

int attackerDiceCount(int a)
{
    return a == 2 ? 1 : a == 3 ? 2 : 3;
}

int defenderDiceCount(int d)
{
    return (d == 1 || d == 2) ? 1 : 2;
}

void sortAttackerDice(std::array<int, 3>& dice)
{
    std::sort(dice.begin(), dice.end(), std::greater<>());
}

// Only the defender's first two dice count.
void sortDefenderDice(std::array<int, 3>& dice)
{
    std::sort(dice.begin(), dice.begin() + 2, std::greater<>());
}

// Ties go to the defender.
void compareDice(ExchangeList& list, const std::array<int, 3>& attacker, const std::array<int, 3>& defender,
                 int a, int d)
{
    const int comparisons = std::min(attackerDiceCount(a), defenderDiceCount(d));
    for (int i = 0; i < comparisons; ++i)
        addExchange(list, attacker[i] > defender[i] ? Exchange::AttackerWins : Exchange::DefenderWins);
}

int pureLogicPairs(int m)
{
    return m < 5 ? 1 : m < 10 ? 2 : m < 20 ? 4 : 5;
}

// Losses in pairs, no chance involved: the stronger side loses first in each
// pair, so with nine exchanges it loses one army fewer than the other side.
void pureLogic(ExchangeList& list, int a, int d)
{
    const int k = pureLogicPairs(std::min(a, d));
    const Exchange first = a > d ? Exchange::DefenderWins : Exchange::AttackerWins;
    const Exchange second = a > d ? Exchange::AttackerWins : Exchange::DefenderWins;
    for (int i = 0; i < k; ++i) {
        addExchange(list, first);
        addExchange(list, second);
    }
}

namespace {

using Use = LoggedDraw::Use;

int draw(Game& g, int sides, Use use, std::vector<LoggedDraw>* drawn)
{
    const int value = g.rng.rand() % sides;
    if (drawn) drawn->push_back({use, sides, value});
    return value;
}

// Every roll is drawn, also one beyond the ninth, so the draws stay in step.
void evenRolls(Game& g, ExchangeList& list, int rolls, std::vector<LoggedDraw>* drawn)
{
    for (int i = 0; i < rolls; ++i)
        addExchange(list, rollIsAttackerWin(draw(g, kRollSides, Use::Roll, drawn)) ? Exchange::AttackerWins
                                                                                   : Exchange::DefenderWins);
}

// The attacker always throws three dice and keeps the highest ones, whatever
// its dice count says.
void diceToss(Game& g, ExchangeList& list, int a, int d, std::vector<LoggedDraw>* drawn)
{
    std::array<int, 3> att{};
    std::array<int, 3> def{};
    for (int i = 0; i < 3; ++i) {
        att[i] = dieFace(draw(g, kDieSides, Use::Die, drawn));
        def[i] = dieFace(draw(g, kDieSides, Use::Die, drawn));
    }
    sortAttackerDice(att);
    sortDefenderDice(def);
    compareDice(list, att, def, a, d);
}

void turnSome(Game& g, ExchangeList& list, Exchange from, Exchange to, Use use,
              std::vector<LoggedDraw>* drawn)
{
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] == from && adjustmentTurns(draw(g, kTurnSides, use, drawn))) list.items[i] = to;
}

}  // namespace

ExchangeList scoreBattle(Game& g, int32_t attackScoring, int a, int d, std::vector<LoggedDraw>* drawn)
{
    ExchangeList list;
    switch (attackScoring) {
        case ScoringDice:
            diceToss(g, list, a, d, drawn);
            break;
        case ScoringWildlyRandom: {
            // An attacker without armies (only a damaged file gives one) rolls once.
            int rolls = a >= 1 ? wildRolls(draw(g, a, Use::RollCount, drawn)) : 1;
            evenRolls(g, list, std::min(rolls, kMaxExchanges), drawn);
            break;
        }
        case ScoringPureLogic:
            pureLogic(list, a, d);
            break;
        default:  // "Weighted by # of armies", "Even Chances", and any unknown value
            evenRolls(g, list, baseRolls(a), drawn);
            break;
    }
    return list;
}

BattleAdjustments battleAdjustments(const Game& g, int from, int to, int defender)
{
    const Player& attacker = g.playerRecords[g.state.currentPlayer];
    BattleAdjustments adjust;
    adjust.newContinentPenalty = g.settings.rules.newContinentPenalty == 1 &&
                                 g.territories[from].continent != g.territories[to].continent;
    adjust.cheat = isHuman(g.playerRecords[defender]) && attacker.cheats == 1;
    adjust.weakComputer = !isHuman(attacker) && attacker.intelligence < 4;
    return adjust;
}

void adjustExchanges(Game& g, ExchangeList& list, const BattleAdjustments& adjust,
                     std::vector<LoggedDraw>* drawn)
{
    if (adjust.newContinentPenalty)
        turnSome(g, list, Exchange::AttackerWins, Exchange::DefenderWins, Use::Penalty, drawn);
    // The coin is tossed in every battle, whoever fights.
    const bool coinActs = cheatCoinActs(draw(g, kCoinSides, Use::CheatCoin, drawn));
    if (adjust.cheat && coinActs)
        turnSome(g, list, Exchange::DefenderWins, Exchange::AttackerWins, Use::Cheat, drawn);
    if (adjust.weakComputer)
        turnSome(g, list, Exchange::AttackerWins, Exchange::DefenderWins, Use::WeakComputer, drawn);
}

int exchangesFought(const ExchangeList& list, int a, int d)
{
    int fought = 0;
    for (; fought < list.count; ++fought) {
        if (d < 1 || a < 2) break;
        if (list.items[fought] == Exchange::AttackerWins)
            --d;
        else
            --a;
    }
    return fought;
}

}  // namespace orv
