#pragma once

#include <cstdint>
#include <vector>

#include "model/game.h"
#include "rules/battle_outcomes.h"

namespace orv {

// The rules one attack is fought by: the scoring mode and the adjustments
// that act on this pair of territories.
struct OddsRules {
    int32_t attackScoring = ScoringEvenChances;
    BattleAdjustments adjust;
};

// The rules for currentPlayer's attack of fromTerritory on toTerritory.
OddsRules oddsRulesFor(const Game& g);

// One way an attack can end: the armies each side lost, and its chance.
struct AttackOutcome {
    int attackerLoss = 0;
    int defenderLoss = 0;
    double chance = 0;
};

// Every way one attack of a armies on d can end (a >= 2, d >= 1), worked out
// exactly from the scoring and adjustment rules, each rand() % n taken as a
// fair draw.
std::vector<AttackOutcome> attackOutcomes(const OddsRules& rules, int a, int d);

struct BattleOdds {
    double captureNext = 0;       // the next attack takes the territory
    double attackerLossNext = 0;  // expected armies each side loses in it
    double defenderLossNext = 0;
    double captureByPressing = 0;  // attacking again until it falls or one army is left
    bool certain = false;          // no draw decides anything ("Pure Logic")
};

// How the chance of pressing on is found: the closed form for exchanges that
// are all alike and independent where it applies, else the table (for
// "Wildly Random" with the cheat, without the states that move the answer
// by no more than 1e-16 in all, less than its own rounding); `Table` works
// out every state.
enum class OddsMethod { Fastest, Table };

// The odds of a armies attacking d armies; a below 2 or d below 1 give no chance.
BattleOdds battleOdds(const OddsRules& rules, int a, int d, OddsMethod method = OddsMethod::Fastest);

// The largest amount by which one value of a draw rand() % n of this attack
// is more likely than another, as a fraction (the generator gives 32768
// values, which few n divide evenly): the odds treat every draw as fair.
double moduloBias(const OddsRules& rules, int a);

}  // namespace orv
