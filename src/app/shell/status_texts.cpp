/*
 * Chooses the two lines of text for the status panel from the game's phase or from a warning code.
 * promptFor reads the game and changes nothing; it fills in round numbers, army counts and names
 * through the small helpers, which replace a player number outside the slots with record 0.
 * warningFor depends on its code alone.
 */
#include "shell/status_texts.h"

#include <cstdio>
#include <cstring>

#include "model/model_ops.h"

namespace orv {
namespace {

// The pattern must hold exactly one %lld, matching the long long argument. Text beyond 63
// characters is cut off.
std::string format(const char* pattern, long long value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Record 0 stands in when the current player is not a slot, so the index stays within the records.
const Player& current(const Game& g)
{
    const int p = g.state.currentPlayer;
    return g.playerRecords[isPlayerSlot(p) ? p : 0];
}

// The name sits in a fixed-size array that may be full to the last character; strnlen stops at the
// array's end when there is no terminating zero.
std::string nameOf(const Player& p)
{
    return std::string(p.name.data(), strnlen(p.name.data(), p.name.size()));
}

}  // namespace

std::optional<StatusLines> promptFor(const Game& g)
{
    const int round = g.state.roundNumber;
    switch (g.state.gamePhase) {
        case GamePhase::SetUp:
        case GamePhase::Claiming:
            // With manual selection the click prompt appears on a computer player's turn too,
            // together with the hint about Exit. A human without manual selection sees the first
            // line only, and a computer player then gets the progress text.
            if (isHuman(current(g)) || g.settings.start.territorySelection == SelectionManual)
                return StatusLines{
                    "Select a territory",
                    g.settings.start.territorySelection == SelectionManual ? "Exit for next player" : "  "};
            return StatusLines{"Territory selection", "in progress..."};
        case GamePhase::RoundStart:
            // In round 3 this reads "Round: 3".
            return StatusLines{format("Round: %lld", static_cast<unsigned>(round)), " "};
        case GamePhase::BlockadeRound:
            return StatusLines{"Continent blockade", format("for round: %lld", static_cast<unsigned>(round))};
        case GamePhase::TurnStart:
            return StatusLines{"Calculating new", "armies..."};
        case GamePhase::Rebellion:
            return StatusLines{"Rebellions...", " "};
        case GamePhase::Plague:
            return StatusLines{"Plague...", " "};
        case GamePhase::ArmiesComputed:
            // With 12 armies left the second line is the number after two spaces.
            return StatusLines{"New armies to place:", format("  %lld", g.state.armiesToPlace)};
        case GamePhase::PlaceSelect:
            return StatusLines{"Select territory for", "placing new armies"};
        case GamePhase::PlaceAmount:
            return StatusLines{"Select amount of new", "armies to place"};
        case GamePhase::SelectAttacker:
            return StatusLines{"Select your attacking", "territory"};
        case GamePhase::SelectDefender:
            return StatusLines{"Select the defending", "territory"};
        case GamePhase::Attack:
            return StatusLines{"Attacking...", " "};
        case GamePhase::ContinueAttack:
            return StatusLines{"Click on defender to", "continue attack"};
        case GamePhase::SelectDonor:
            return StatusLines{"Select territory for", "free move (Donor)"};
        case GamePhase::SelectReceiver:
            return StatusLines{"Select territory to", "receive (Receiver)"};
        case GamePhase::FreeMove:
            return StatusLines{"Free move in progress", " "};
        case GamePhase::GameWon:
            // Team play names the current player's team by number; otherwise the player's own name
            // is shown.
            return StatusLines{"Congratulations", g.settings.rules.teamPlay == 1
                                                      ? format("Team %lld", current(g).team)
                                                      : nameOf(current(g))};
        case GamePhase::Held:
            return StatusLines{"Game is paused", "Press 'Exit' to continue"};
        case GamePhase::Eliminating: {
            // The dead player is the last defender, not the current player, whose turn it still
            // is.
            const int d = g.state.lastDefender;
            return StatusLines{nameOf(g.playerRecords[isPlayerSlot(d) ? d : 0]) + " is Dead", " "};
        }
        default:
            // Tells the caller that the phase has no text of its own, which differs from a prompt
            // with blank lines.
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
        // Code 7 has no text of its own and ends up here as well.
        default:
            return {"Press Exit to", "continue"};
    }
}

}  // namespace orv
