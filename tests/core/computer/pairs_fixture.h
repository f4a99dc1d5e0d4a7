#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "model/game.h"
#include "support/test_map.h"

namespace orv::testing {

// The ranked list as (from, to) pairs, for comparing with an expected order.
inline std::vector<std::pair<int, int>> pairsOf(const Game& g)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= g.state.candidatePairCount; ++i)
        out.emplace_back(g.computer.candidatePairs[i].from, g.computer.candidatePairs[i].to);
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

// Sets one player's computer settings.
inline void setComputer(Game& g, int player, int kind, int intelligence, int favors = NoPreference,
                        int strategy = StrategyStandard)
{
    Player& p = g.playerRecords[player];
    p.status = StatusActive;
    p.kind = kind;
    p.intelligence = intelligence;
    p.favorsAttacking = favors;
    p.strategy = strategy;
}

}  // namespace orv::testing
