/*
 * Writes a game position as one line of text, which the replay code compares as a whole string to
 * tell whether two positions are equal.
 */
#include "position_line.h"

namespace orv {

std::string positionLine(const Game& g, int64_t step)
{
    std::string line = std::to_string(step) + ' ' + std::to_string(g.state.roundNumber) + ' ' +
                       std::to_string(g.state.currentPlayer) + ' ' +
                       std::to_string(static_cast<int32_t>(g.state.gamePhase)) + ' ' +
                       std::to_string(g.state.armiesToPlace);
    // Territories are numbered from 1, and their place in the line is their number.
    for (int t = 1; t <= g.territoryCount; ++t) {
        line += ' ';
        line += std::to_string(g.territories[t].owner);
        line += ':';
        line += std::to_string(g.territories[t].armies);
    }
    return line;
}

}  // namespace orv
