#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/game.h"

namespace orv {

// The figures of the Statistics menu, read from the game as it stands. The
// views that show owned armies and territories expect recountPlayers to have
// run first; nothing here changes the game.

// Why a statistics view cannot be shown, with the box that says so.
struct StatisticsRefusal {
    const char* text;
    const char* caption;
};

// Empty when the view may open: a game is loaded and, for the views that need
// a finished round, the second round has begun.
std::optional<StatisticsRefusal> statisticsRefusal(const Game& g, bool needsFinishedRound);

// x / y with one decimal, both parts truncated: "%d.%d". "0.0" when y is 0.
std::string oneDecimal(int32_t x, int32_t y);

// The share of exchanges won, in whole percent: 0 before the first win.
int32_t successRate(const Player& p);

// "Name: ...\nTerritories: ...": the text of the Map Information box.
std::string mapInformationText(const Game& g, int mapWidth, int mapHeight);

// True when player slot p has a row in the player tables (active or dead).
bool hasStatisticsRow(const Game& g, int p);

struct EstimatedNewArmies {
    int32_t fromTerritories = 0;
    int32_t fromContinents = 0;
    int32_t total = 0;  // the rule's own figure: minimum, maximum and teams applied
};
// p in 1..8. The continents counted are those p holds whole now.
EstimatedNewArmies estimatedNewArmies(const Game& g, int p);

struct PlayerStanding {
    int32_t armies = 0;
    int32_t territories = 0;
    std::string density;  // armies per territory, one decimal; empty without territory
};
PlayerStanding playerStanding(const Game& g, int p);

// Entry r of defender c's attacksReceived: the exchanges attacker r fought
// against c. Empty when the matrix leaves that cell blank (either player has
// no row, or r is c).
std::optional<int32_t> attackMatrixCell(const Game& g, int attacker, int defender);

}  // namespace orv
