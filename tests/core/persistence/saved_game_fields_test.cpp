// Every stored field of a saved game at its offset, in both directions: a
// game with a distinct value in each field is written, and a file with a
// distinct value at each offset is read.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::int32At;
using testing::putInt32At;

// The offsets below hold for three territories only. A territory takes 8 bytes from 65040 on, so
// the blocks behind them move by 8 * kT: here the flags stand at 65064 and the state at 65104.
// plainGame must have the same count.
constexpr int kT = 3;
constexpr size_t kFlags = 65040 + 8 * kT;
constexpr size_t kState = 65080 + 8 * kT;
constexpr size_t kRules = 65672 + 8 * kT;
constexpr size_t kStart = 65752 + 8 * kT;
// Player records of 8128 bytes follow the 12-byte mark that opens the file, so player 3 begins at
// 12 + 2 * 8128 = 16268. Eight of them end at 65036, where the territory count stands.
constexpr size_t kPlayer3 = 12 + 2 * 8128;

// The function gives a reference into whichever game it is handed, so one row can set the field
// before encoding and also read it after decoding.
struct Field {
    const char* name;
    size_t offset;
    std::function<int32_t&(Game&)> in;
};

// A named state as the int32_t it is stored as (its underlying type).
template <class E>
int32_t& asStored(E& v)
{
    // The cast reaches the enum's own storage, so a row can assign to it. That fits only while the
    // enum is stored as an int32_t; another underlying type stops the build here.
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
    return reinterpret_cast<int32_t&>(v);
}

// The expression is written in terms of g, the parameter of the lambda made here, so a row has to
// call its game g.
#define FIELD(name, offset, expr)                              \
    Field                                                      \
    {                                                          \
        name, offset, [](Game& g) -> int32_t& { return expr; } \
    }

// Long arrays are sampled, not listed in full. attacksReceived is taken at 0 and 8, which stand at
// 88 and 88 + 8 * 4 = 120, so a wrong start or a wrong element size shows. Owner and armies of
// territory 3 stand at 65040 + 2 * 8 and four bytes further.
const std::vector<Field>& fields()
{
    static const std::vector<Field> all = {
        FIELD("status", kPlayer3 + 28, g.playerRecords[3].status),
        FIELD("kind", kPlayer3 + 32, g.playerRecords[3].kind),
        FIELD("intelligence", kPlayer3 + 36, g.playerRecords[3].intelligence),
        FIELD("favorsAttacking", kPlayer3 + 40, g.playerRecords[3].favorsAttacking),
        FIELD("strategy", kPlayer3 + 44, g.playerRecords[3].strategy),
        FIELD("team", kPlayer3 + 52, g.playerRecords[3].team),
        FIELD("dislikesHumans", kPlayer3 + 56, g.playerRecords[3].dislikesHumans),
        FIELD("cheats", kPlayer3 + 60, g.playerRecords[3].cheats),
        FIELD("ownedTerritories", kPlayer3 + 64, g.playerRecords[3].ownedTerritories),
        FIELD("ownedArmies", kPlayer3 + 68, g.playerRecords[3].ownedArmies),
        FIELD("exchangesWon", kPlayer3 + 72, g.playerRecords[3].exchangesWon),
        FIELD("exchangesLost", kPlayer3 + 76, g.playerRecords[3].exchangesLost),
        FIELD("hadTurnThisRound", kPlayer3 + 84, g.playerRecords[3].hadTurnThisRound),
        FIELD("attacksReceived0", kPlayer3 + 88, g.playerRecords[3].attacksReceived[0]),
        FIELD("attacksReceived8", kPlayer3 + 120, g.playerRecords[3].attacksReceived[8]),
        FIELD("armiesByRound1", kPlayer3 + 128 + 4, g.playerHistory[3].armiesByRound[1]),
        FIELD("territoriesByRound0", kPlayer3 + 4128, g.playerHistory[3].territoriesByRound[0]),
        FIELD("owner3", 65040 + 16, g.territories[3].owner),
        FIELD("armies3", 65040 + 20, g.territories[3].armies),
        FIELD("noGame", kFlags + 0, g.flags.noGame),
        FIELD("busy", kFlags + 4, g.flags.busy),
        FIELD("allHumansDead", kFlags + 8, g.flags.allHumansDead),
        FIELD("eliminationBonusPending", kFlags + 12, g.flags.eliminationBonusPending),
        FIELD("startingPlayer", kFlags + 16, g.flags.startingPlayer),
        FIELD("capturedThisTurn", kFlags + 20, g.flags.capturedThisTurn),
        FIELD("currentPlayer", kState + 0, g.state.currentPlayer),
        FIELD("gamePhase", kState + 4, asStored(g.state.gamePhase)),
        FIELD("finishedMark", kState + 8, g.state.gameEndedMark),
        FIELD("armiesToPlace", kState + 12, g.state.armiesToPlace),
        FIELD("candidatePairCount", kState + 16, g.state.candidatePairCount),
        FIELD("armyBoxMinimum", kState + 20, g.state.armyBoxMinimum),
        FIELD("fromTerritory", kState + 24, g.state.fromTerritory),
        FIELD("toTerritory", kState + 28, g.state.toTerritory),
        FIELD("markedTerritory", kState + 32, g.state.markedTerritory),
        FIELD("roundNumber", kState + 36, g.state.roundNumber),
        FIELD("bonusMultiplier", kState + 40, g.state.bonusMultiplier),
        FIELD("freeMovesLeft", kState + 44, g.state.freeMovesLeft),
        FIELD("blockadeActive", kState + 48, g.state.blockadeActive),
        FIELD("lastDefender", kState + 52, g.state.lastDefender),
        FIELD("weakestPlayer", kState + 56, g.state.weakestPlayer),
        FIELD("mapType", kState + 60, g.state.mapType),
        FIELD("mapSource", kState + 68, asStored(g.state.mapSource)),
        FIELD("campaignActive", kState + 72, g.state.campaignActive),
        FIELD("randomPlagues", kRules + 4, g.settings.rules.randomPlagues),
        FIELD("minNewArmies", kRules + 8, g.settings.rules.minNewArmies),
        FIELD("maxNewArmies", kRules + 12, g.settings.rules.maxNewArmies),
        FIELD("maxArmiesPerTerritory", kRules + 16, g.settings.rules.maxArmiesPerTerritory),
        FIELD("territoriesPerArmy", kRules + 20, g.settings.rules.territoriesPerArmy),
        FIELD("bonusArmiesMode", kRules + 24, g.settings.rules.bonusArmiesMode),
        FIELD("attackScoring", kRules + 28, g.settings.rules.attackScoring),
        FIELD("randomRebellions", kRules + 36, g.settings.rules.randomRebellions),
        FIELD("freeMoveMode", kRules + 40, g.settings.rules.freeMoveMode),
        FIELD("hideNonAdjacent", kRules + 48, g.settings.rules.hideNonAdjacent),
        FIELD("blockadeMode", kRules + 52, g.settings.rules.blockadeMode),
        FIELD("teamPlay", kRules + 56, g.settings.rules.teamPlay),
        FIELD("randomPlayerOrder", kRules + 60, g.settings.rules.randomPlayerOrder),
        FIELD("newContinentPenalty", kRules + 64, g.settings.rules.newContinentPenalty),
        FIELD("minStartingArmies", kStart + 0, g.settings.start.minStartingArmies),
        FIELD("maxStartingArmies", kStart + 4, g.settings.start.maxStartingArmies),
        FIELD("settingsLocked", kStart + 8, g.settings.start.settingsLocked),
        FIELD("territorySelection", kStart + 16, g.settings.start.territorySelection),
        FIELD("selectStartingPlayer", kStart + 28, g.settings.start.selectStartingPlayer),
        FIELD("capturesByRound999", 65792 + 8 * kT + 999 * 4, g.capturesByRound[999]),
        FIELD("capturesByRound1999", 65792 + 8 * kT + 1999 * 4, g.capturesByRound[1999]),
    };
    return all;
}

#undef FIELD

std::unique_ptr<Game> plainGame()
{
    auto g = std::make_unique<Game>();
    applyDefaults(*g);
    g->flags.noGame = 0;
    g->territoryCount = kT;
    // A position that can be played whichever of two values any one field
    // takes: player 3, whose fields are the ones changed, holds nothing and
    // sits out, and while territories are claimed a player may hold nothing.
    const int owners[kT] = {1, 2, 4};
    // Territories count from 1 and the array from 0: territory 1 goes to player 1, territory 2 to
    // player 2 and territory 3 to player 4, with five armies each.
    for (int t = 1; t <= kT; ++t) g->territories[t] = {owners[t - 1], 5};
    g->playerRecords[3].status = StatusInactive;
    g->state.gamePhase = GamePhase::Claiming;
    g->settings.rules.minNewArmies = 0;  // so that a maximum of 1 is within its range
    return g;
}

// Each row starts from a new game, so a 3 left by an earlier row cannot pass for this one. The
// position need not be playable: encodeSavedGame writes a status of 3 as it stands, although a
// file holding it is refused on reading.
TEST(SavedGameFields, EachFieldIsWrittenAtItsOffset)
{
    for (size_t i = 0; i < fields().size(); ++i) {
        const Field& f = fields()[i];
        auto g = plainGame();
        f.in(*g) = 3;
        const auto bytes = encodeSavedGame(*g, g->palette);
        EXPECT_EQ(int32At(bytes, f.offset), 3) << f.name;
    }
}

// The new value is put into the encoded bytes and does not pass through the writer, so an offset
// that is wrong in the same way in both directions cannot cancel itself out.
TEST(SavedGameFields, EachFieldIsReadFromItsOffset)
{
    for (size_t i = 0; i < fields().size(); ++i) {
        const Field& f = fields()[i];
        auto g = plainGame();
        auto bytes = encodeSavedGame(*g, g->palette);
        // 1 or 2, whichever the field does not hold already: every check lets both through.
        const int32_t v = f.in(*g) == 1 ? 2 : 1;
        // A field that holds 0, such as noGame here, gets 1, and one that holds 1 gets 2. The
        // value looked for below therefore differs from the one that was encoded.
        putInt32At(bytes, f.offset, v);
        auto loaded = std::make_unique<Game>();
        // A refused file ends the whole test at this row, because the field of a game that was not
        // decoded would say nothing about the offset.
        ASSERT_TRUE(decodeSavedGame(bytes, *loaded)) << f.name;
        EXPECT_EQ(f.in(*loaded), v) << f.name;
    }
}

TEST(SavedGameFields, ColourAndPathsStandAtTheirOffsets)
{
    auto g = plainGame();
    g->playerRecords[3].colour = Rgb{10, 20, 30};
    const auto bytes = encodeSavedGame(*g, g->palette);
    // A player's colour is stored red first, unlike the colour entries near the end of the file,
    // which begin with blue.
    EXPECT_EQ(bytes[kPlayer3 + 124], 10);  // red
    EXPECT_EQ(bytes[kPlayer3 + 125], 20);  // green
    EXPECT_EQ(bytes[kPlayer3 + 126], 30);  // blue
    EXPECT_EQ(bytes[kPlayer3 + 127], 0);

    // From here the other direction is checked: letters are put into a copy of the bytes and
    // looked for in the decoded game. The two paths begin 256 bytes apart, at 80 and 336 within
    // the state block.
    auto fixture = bytes;
    fixture[kState + 80] = 's';
    fixture[kState + 336] = 'm';
    fixture[kPlayer3] = 'P';
    auto loaded = std::make_unique<Game>();
    ASSERT_TRUE(decodeSavedGame(fixture, *loaded));
    EXPECT_EQ(loaded->state.savedGamePath[0], 's');
    EXPECT_EQ(loaded->state.mapPath[0], 'm');
    EXPECT_EQ(loaded->playerRecords[3].name[0], 'P');
}

}  // namespace
}  // namespace orv
