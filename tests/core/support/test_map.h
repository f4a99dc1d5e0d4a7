#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "model/defaults.h"
#include "model/game.h"

namespace orv::testing {

// A game on a small made-up map: continents of the given sizes (consecutive
// territories, bonus = size unless set later), no neighbours until linked.
// Default players and settings, a game in progress, a fixed seed.
inline std::unique_ptr<Game> makeGame(std::initializer_list<int> continentSizes, uint32_t seed = 1)
{
    auto g = std::make_unique<Game>();
    applyDefaultPlayersAndSettings(*g);
    int t = 0;
    int c = 0;
    for (int size : continentSizes) {
        ++c;
        g->continents[c].firstTerritory = t + 1;
        g->continents[c].memberCount = size;
        g->continents[c].bonus = size;
        for (int i = 0; i < size; ++i) g->territories[++t].continent = c;
    }
    g->territoryCount = t;
    g->continentCount = c;
    g->flags.noGame = 0;
    g->state.roundNumber = 1;
    g->state.currentPlayer = 1;
    g->state.gamePhase = GamePhase::SelectAttacker;
    g->rng.seed(seed);
    return g;
}

// Makes a and b neighbours of each other.
inline void link(Game& g, int a, int b)
{
    auto add = [&](int from, int to) {
        for (auto& n : g.territories[from].neighbours)
            if (n == 0) {
                n = to;
                return;
            }
    };
    add(a, b);
    add(b, a);
}

// Territories 1..n in a line: 1-2, 2-3, ...
inline void linkChain(Game& g)
{
    for (int t = 1; t < g.territoryCount; ++t) link(g, t, t + 1);
}

// Owner and armies of territories 1, 2, ... in order.
inline void setBoard(Game& g, std::initializer_list<std::pair<int, int>> ownerArmies)
{
    int t = 0;
    for (auto [owner, armies] : ownerArmies) {
        ++t;
        g.territories[t].owner = owner;
        g.territories[t].armies = armies;
    }
}

// Players 1..n active (kind as given), the rest inactive.
inline void setPlayers(Game& g, std::initializer_list<int> kinds)
{
    int p = 0;
    for (int kind : kinds) {
        ++p;
        g.playerRecords[p].status = StatusActive;
        g.playerRecords[p].kind = kind;
    }
    for (int q = p + 1; q <= kPlayerSlots; ++q) g.playerRecords[q].status = StatusInactive;
}

}  // namespace orv::testing
