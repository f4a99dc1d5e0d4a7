#include "shell/status_texts.h"

#include <cstdio>
#include <cstring>

#include "model/model_ops.h"

namespace orv {
namespace {

std::string format(const char* pattern, long long value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

const Player& current(const Game& g)
{
    const int p = g.state.currentPlayer;
    return g.playerRecords[isPlayerSlot(p) ? p : 0];
}

std::string nameOf(const Player& p)
{
    return std::string(p.name.data(), strnlen(p.name.data(), p.name.size()));
}

}  // namespace

std::optional<StatusLines> promptFor(const Game& g)
{
    const int round = g.state.roundNumber;
    switch (g.state.gamePhase) {
        case -20:
        case -15:
            if (isHuman(current(g)) || g.settings.start.territorySelection == SelectionManual)
                return StatusLines{
                    "Select a territory",
                    g.settings.start.territorySelection == SelectionManual ? "Exit for next player" : "  "};
            return StatusLines{"Territory selection", "in progress..."};
        case 0:
            return StatusLines{format("Round: %lld", static_cast<unsigned>(round)), " "};
        case 1:
            return StatusLines{"Continent blockade", format("for round: %lld", static_cast<unsigned>(round))};
        case 10:
            return StatusLines{"Calculating new", "armies..."};
        case 11:
            return StatusLines{"Rebellions...", " "};
        case 12:
            return StatusLines{"Plague...", " "};
        case 15:
            return StatusLines{"New armies to place:", format("  %lld", g.state.armiesToPlace)};
        case 20:
            return StatusLines{"Select territory for", "placing new armies"};
        case 25:
            return StatusLines{"Select amount of new", "armies to place"};
        case 30:
            return StatusLines{"Select your attacking", "territory"};
        case 35:
            return StatusLines{"Select the defending", "territory"};
        case 40:
            return StatusLines{"Attacking...", " "};
        case 42:
            return StatusLines{"Click on defender to", "continue attack"};
        case 45:
            return StatusLines{"Select territory for", "free move (Donor)"};
        case 50:
            return StatusLines{"Select territory to", "receive (Receiver)"};
        case 55:
            return StatusLines{"Free move in progress", " "};
        case 100:
            return StatusLines{"Congratulations", g.settings.rules.teamPlay == 1
                                                      ? format("Team %lld", current(g).team)
                                                      : nameOf(current(g))};
        case 200:
            return StatusLines{"Game is paused", "Press 'Exit' to continue"};
        case 300: {
            const int d = g.state.lastDefender;
            return StatusLines{nameOf(g.playerRecords[isPlayerSlot(d) ? d : 0]) + " is Dead", " "};
        }
        default:
            return std::nullopt;
    }
}

StatusLines warningFor(int code)
{
    switch (code) {
        case 1:
            return {"This territory does", "not belong to you"};
        case 2:
            return {"Attacker must have", "at least 2 armies"};
        case 3:
            return {"Attacker has no one", "to attack"};
        case 4:
            return {"The selected Defender", "belongs to you"};
        case 5:
            return {"Selected territories", "not in same continent"};
        case 6:
            return {"Selected territories", "are not adjacent"};
        case 8:
            return {"Donor territory needs", "at least 2 armies"};
        case 9:
            return {"Error selecting first", "player--please exit"};
        default:
            return {"Press Exit to", "continue"};
    }
}

}  // namespace orv
