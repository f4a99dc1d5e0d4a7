#pragma once

#include <array>
#include <cstdint>

#include "model/game.h"

namespace orv {

// One exchange of a battle: the winner destroys one army of the other side.
enum class Exchange : uint8_t { AttackerWins, DefenderWins };

inline constexpr int kMaxExchanges = 9;

struct ExchangeList {
    std::array<Exchange, kMaxExchanges> items{};
    int count = 0;
};

// The exchanges an attack of a armies against d armies would fight under the
// "Attack Scoring" setting, before any adjustment; draws from g.rng in the
// order the scoring mode prescribes. At most nine exchanges are kept.
ExchangeList scoreBattle(Game& g, int32_t attackScoring, int a, int d);

}  // namespace orv
