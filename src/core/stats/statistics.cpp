/*
 * Turns the game's counters into figures and texts for the statistics views, using integer
 * arithmetic that truncates. Owned armies and territories are read from totals stored in the
 * player records, while whole continents are worked out from the territories' current owners, so
 * the two agree only if the records are up to date. Functions taking a player number check it
 * before indexing, and an invalid one yields default figures, false or an empty optional.
 */
#include "stats/statistics.h"

#include <cstdio>

#include "model/model_ops.h"
#include "model/text_field.h"
#include "rules/new_armies.h"

namespace orv {

std::optional<StatisticsRefusal> statisticsRefusal(const Game& g, bool needsFinishedRound)
{
    // Tested first, so without a game this message is given whatever the round number says.
    if (g.flags.noGame == 1) return StatisticsRefusal{"Please start a game first", "No Statistics Available"};
    if (needsFinishedRound && g.state.roundNumber < 2)
        return StatisticsRefusal{"These statistics are not available\n until after round one is complete",
                                 "No Statistics Available"};
    return std::nullopt;
}

std::string oneDecimal(int32_t x, int32_t y)
{
    if (y == 0) return "0.0";
    // Wider than the figures need, so no count can overflow the tenths.
    const int64_t whole = int64_t{x} / y;
    // For x = 7 and y = 4, whole is 1 and 70 / 4 = 17, less 10 leaves 7: "1.7".
    const int64_t tenths = int64_t{x} * 10 / y - whole * 10;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld", static_cast<long long>(whole),
                  static_cast<long long>(tenths));
    return text;
}

int32_t successRate(const Player& p)
{
    // Leaving here also avoids dividing by zero before any exchange was fought. Two won and one
    // lost give 200 / 3 = 66.
    if (p.exchangesWon < 1) return 0;
    return p.exchangesWon * 100 / (p.exchangesWon + p.exchangesLost);
}

std::string mapInformationText(const Game& g, int mapWidth, int mapHeight)
{
    const std::string title = textOf(g.map.mapTitle);
    // The title holds at most 126 bytes; the numbers fit in the rest.
    char text[400];
    std::snprintf(text, sizeof text,
                  "Name: %s\nTerritories: %i\nContinents: %i\nWidth: %i\nHeight: %i\nZoom: %i percent\n"
                  "Current Round: %i",
                  title.c_str(), g.territoryCount, g.continentCount, mapWidth, mapHeight,
                  g.display.zoomPercent, g.state.roundNumber);
    return text;
}

bool hasStatisticsRow(const Game& g, int p)
{
    return isPlayerSlot(p) && g.playerRecords[p].status != StatusInactive;
}

namespace {

// Whether p holds every territory of continent c. The stored soleOwner is
// only brought up to date by battles, so it is worked out afresh here.
bool holdsWhole(const Game& g, int c, int p)
{
    const Continent& cont = g.continents[c];
    // Without this an empty continent would pass the loop untested and its bonus would go to every
    // player.
    if (cont.memberCount < 1) return false;
    for (int t = cont.firstTerritory; t < cont.firstTerritory + cont.memberCount; ++t)
        if (!isTerritory(g, t) || g.territories[t].owner != p) return false;
    return true;
}

}  // namespace

EstimatedNewArmies estimatedNewArmies(const Game& g, int p)
{
    EstimatedNewArmies e;
    if (!isPlayerSlot(p)) return e;
    // A setting below 1 counts as 1, which keeps the division below valid.
    const int32_t perArmy =
        g.settings.rules.territoriesPerArmy >= 1 ? g.settings.rules.territoriesPerArmy : 1;
    e.fromTerritories = g.playerRecords[p].ownedTerritories / perArmy;
    for (int c = 1; c <= g.continentCount; ++c)
        if (holdsWhole(g, c, p)) e.fromContinents += g.continents[c].bonus;
    // Asked of the rule itself and not added up from the two parts, so it may differ from their
    // sum.
    e.total = computeNewArmies(g, p);
    return e;
}

PlayerStanding playerStanding(const Game& g, int p)
{
    PlayerStanding s;
    if (!isPlayerSlot(p)) return s;
    const Player& player = g.playerRecords[p];
    s.armies = player.ownedArmies;
    s.territories = player.ownedTerritories;
    if (s.territories > 0) s.density = oneDecimal(s.armies, s.territories);
    return s;
}

std::optional<int32_t> attackMatrixCell(const Game& g, int attacker, int defender)
{
    if (attacker == defender || !hasStatisticsRow(g, attacker) || !hasStatisticsRow(g, defender))
        return std::nullopt;
    return g.playerRecords[defender].attacksReceived[attacker];
}

}  // namespace orv
