#pragma once

#include <array>
#include <cstdint>

#include "model/game.h"
#include "port/game_log.h"

namespace orv {

// One exchange of a battle: the winner destroys one army of the other side.
enum class Exchange : uint8_t { AttackerWins, DefenderWins };

inline constexpr int kMaxExchanges = 9;

struct ExchangeList {
    std::array<Exchange, kMaxExchanges> items{};
    int count = 0;
};

// Every chance in a battle is a draw rand() % sides; the battle rules and the
// odds both read a drawn value through the functions below, so the odds are
// worked out from the very rules the battles are fought by.
inline constexpr int kRollSides = 100;  // one roll of the even-chance modes
inline constexpr int kDieSides = 6;     // one die
inline constexpr int kTurnSides = 3;    // may an adjustment turn this exchange?
inline constexpr int kCoinSides = 2;    // does the cheat act in this battle?

inline void addExchange(ExchangeList& list, Exchange e)
{
    if (list.count < kMaxExchanges) list.items[list.count++] = e;
}

// The rolls of the even-chance modes by the attacker's armies (the list keeps nine).
int baseRolls(int a);
inline bool rollIsAttackerWin(int roll)
{
    return roll >= 50;
}
// "Wildly Random": the rolls for a draw rand() % a, before the list keeps nine.
inline int wildRolls(int draw)
{
    return draw + 1;
}
inline int dieFace(int draw)
{
    return draw + 1;
}
inline bool adjustmentTurns(int draw)
{
    return draw == 0;
}
inline bool cheatCoinActs(int draw)
{
    return draw == 0;
}

int attackerDiceCount(int a);
int defenderDiceCount(int d);
// The attacker's three dice (sorted highest first here) against the
// defender's first two, compared as far as the dice counts allow.
void sortAttackerDice(std::array<int, 3>& dice);
void sortDefenderDice(std::array<int, 3>& dice);
void compareDice(ExchangeList& list, const std::array<int, 3>& attacker, const std::array<int, 3>& defender,
                 int a, int d);

// "Pure Logic": the number of loss pairs for the smaller side m, and the list.
int pureLogicPairs(int m);
void pureLogic(ExchangeList& list, int a, int d);

// The exchanges an attack of a armies against d armies would fight under the
// "Attack Scoring" setting, before any adjustment; draws from g.rng in the
// order the scoring mode prescribes. At most nine exchanges are kept.
// Each value drawn is added to drawn, when given, for the battle log.
ExchangeList scoreBattle(Game& g, int32_t attackScoring, int a, int d,
                         std::vector<LoggedDraw>* drawn = nullptr);

// Which adjustments may act on the exchanges of currentPlayer's attack from
// one territory on another owned by defender; none of this draws.
struct BattleAdjustments {
    bool newContinentPenalty = false;  // attacker wins may become defender wins
    bool cheat = false;                // defender wins may become attacker wins, on the coin
    bool weakComputer = false;         // attacker wins may become defender wins
};
BattleAdjustments battleAdjustments(const Game& g, int from, int to, int defender);

// The penalty, the cheat and the handicap in this order; each draws once per
// exchange it may turn, and the cheat's coin is tossed in every battle.
void adjustExchanges(Game& g, ExchangeList& list, const BattleAdjustments& adjust,
                     std::vector<LoggedDraw>* drawn = nullptr);

// How many exchanges of the list are fought by a armies against d: the
// battle stops when the defender has no army left or the attacker one.
int exchangesFought(const ExchangeList& list, int a, int d);

}  // namespace orv
