#pragma once

#include <cstdint>
#include <vector>

namespace orv {

// What the battle log shows: one entry for each attack and for each event
// that changes the board outside a battle. Plain numbers: players and
// territories by their numbers, the drawn values as drawn.
enum class LogKind : uint8_t {
    Battle,
    Bonus,
    BlockadeBegins,
    BlockadeGoesOn,
    BlockadeLifted,
    Rebellion,
    Plague
};

// How a logged battle ended.
enum class LogResult : uint8_t { Fought, Captured, Eliminated, Won };

// One draw rand() % sides and the value it gave; what it decided is `use`.
struct LoggedDraw {
    enum class Use : uint8_t { Roll, RollCount, Die, Penalty, CheatCoin, Cheat, WeakComputer };
    Use use = Use::Roll;
    int32_t sides = 0;
    int32_t value = 0;
};

struct GameLogEntry {
    LogKind kind = LogKind::Battle;
    int32_t round = 0;
    int32_t player = 0;     // the attacker, the rebellion's gainer, the plague's victim, who gets the bonus
    int32_t opponent = 0;   // the defender, the rebellion's loser
    int32_t territory = 0;  // the attacking, rebelling or struck territory
    int32_t target = 0;     // the attacked territory
    int32_t attackerBefore = 0, defenderBefore = 0, attackerAfter = 0, defenderAfter = 0;
    int32_t amount = 0;  // the bonus armies; the armies a plague struck
    int32_t attackScoring = 0;
    std::vector<LoggedDraw> draws;
    std::vector<bool> exchanges;  // the attacker won each exchange fought, in order
    LogResult result = LogResult::Fought;
};

}  // namespace orv
