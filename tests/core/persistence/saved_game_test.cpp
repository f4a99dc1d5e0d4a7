/*
 * Checks saved games from the single byte up to the dialogs. The layout tests encode a game in
 * memory and look at fixed offsets; the file tests write it to a folder of their own, read it back
 * into a second game and compare the two. Bad files are made by patching or cutting encoded bytes,
 * or by encoding a game that cannot be played, and must leave the game in memory as it was. The
 * last tests go through the file dialogs, with answers queued in the recording ports, and check
 * what the player is told.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/text_field.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "recording_ports.h"
#include "support/named_states_io.h"

namespace orv {
namespace {

using testing::fileBytes;
using testing::int32At;
using testing::putInt32At;
using testing::RecordingPorts;

// A game in its attack phase with a value in every stored block that a
// shifted field would disturb.
std::unique_ptr<Game> gameInPlay(int territories)
{
    auto g = std::make_unique<Game>();
    // The defaults have to come first, or they could overwrite the values set below.
    applyDefaults(*g);
    applyDefaultPalette(*g);
    g->flags.noGame = 0;
    g->flags.busy = 1;
    g->flags.startingPlayer = 2;
    g->territoryCount = territories;
    for (int t = 1; t <= territories; ++t) {
        // Owners go round players 1 to 4, so from four territories on each of them holds land, as
        // a game in play requires. With three, player 1 holds none, which does for a game that is
        // only encoded.
        g->territories[t].owner = 1 + t % 4;
        g->territories[t].armies = 100 + t;
    }
    // The values differ from player to player, so a record read at the wrong place shows: for
    // player 2 they are 20, 2, 502 and 192. Index 999 is the last round of a 4000-byte history.
    for (int p = 1; p <= kPlayerSlots; ++p) {
        g->playerRecords[p].exchangesWon = 10 * p;
        g->playerRecords[p].attacksReceived[3] = p;
        g->playerHistory[p].armiesByRound[5] = 500 + p;
        g->playerHistory[p].territoriesByRound[999] = 190 + p;
    }
    g->state.currentPlayer = 3;
    g->state.gamePhase = GamePhase::SelectDefender;
    // The last territory is the highest number a file may hold here; one more is refused, as the
    // damaged files below show.
    g->state.fromTerritory = territories;
    g->state.roundNumber = 7;
    g->state.mapSource = MapSource::MapFile;
    setText(g->state.mapPath, "/maps/island.map");
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->settings.start.maxStartingArmies = 6;
    g->capturesByRound[7] = 12;
    return g;
}

// Entry i holds i, i + 1 and i + 2 as red, green and blue, so a stored byte shows both its entry
// and its channel. The casts wrap at the top: entry 255 is 255, 0, 1.
Palette colourTable()
{
    Palette table{};
    for (int i = 0; i < 256; ++i) table[i] = Rgb{uint8_t(i), uint8_t(i + 1), uint8_t(i + 2)};
    return table;
}

TEST(SavedGameLayout, FieldsStandAtTheirOffsets)
{
    const int T = 5;
    auto g = gameInPlay(T);
    const auto bytes = encodeSavedGame(*g, colourTable());
    // The size has to be right before anything is indexed, so a mismatch ends the test here.
    ASSERT_EQ(bytes.size(), savedGameSize(T));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "WinOrvaV01.3");
    EXPECT_EQ(std::string(bytes.end() - 12, bytes.end()), "WinOrvaV01.3");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[12])), "Player 1");
    // Player 2 follows the 12-byte mark and one whole record, at 8140. Within a record the 128
    // bytes of fields come first, then 1000 rounds of armies, then 1000 rounds of territories.
    const size_t player2 = 12 + 8128;
    EXPECT_EQ(int32At(bytes, player2 + 72), 20);                     // exchangesWon
    EXPECT_EQ(int32At(bytes, player2 + 128 + 5 * 4), 502);           // armiesByRound[5]
    EXPECT_EQ(int32At(bytes, player2 + 128 + 4000 + 999 * 4), 192);  // territoriesByRound[999]
    EXPECT_EQ(int32At(bytes, 65036), T);
    // Territory 1 belongs to player 1 + 1 % 4 = 2 and has 100 + 1 armies.
    EXPECT_EQ(int32At(bytes, 65040), 2);               // owner of 1
    EXPECT_EQ(int32At(bytes, 65044), 101);             // armies of 1
    EXPECT_EQ(int32At(bytes, 65040 + 8 * T + 4), 1);   // busy
    EXPECT_EQ(int32At(bytes, 65040 + 8 * T + 16), 2);  // startingPlayer
    // The flags take 40 bytes after the territories, so with five of them the state begins at
    // 65040 + 40 + 40 = 65120.
    const size_t state = 65080 + 8 * T;
    EXPECT_EQ(int32At(bytes, state), 3);
    EXPECT_EQ(int32At(bytes, state + 4), static_cast<int32_t>(GamePhase::SelectDefender));
    EXPECT_EQ(int32At(bytes, state + 24), T);
    // MapSource::MapFile is stored as -1, so this word has to be read as signed.
    EXPECT_EQ(int32At(bytes, state + 68), -1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[state + 336])), "/maps/island.map");
    EXPECT_EQ(int32At(bytes, 65672 + 8 * T + 28), ScoringPureLogic);
    EXPECT_EQ(int32At(bytes, 65752 + 8 * T + 4), 6);
    EXPECT_EQ(int32At(bytes, 65792 + 8 * T + 7 * 4), 12);
    // Colour entries 10..26 as blue, green, red, 0.
    const size_t colours = 73792 + 8 * T;
    // Entry 10 of colourTable is red 10, green 11, blue 12, so the blue 12 comes first.
    EXPECT_EQ(bytes[colours], 12);
    EXPECT_EQ(bytes[colours + 1], 11);
    EXPECT_EQ(bytes[colours + 2], 10);
    EXPECT_EQ(bytes[colours + 3], 0);
    // Entry 26 is the seventeenth and last one stored, and its third byte is red. The 17 * 4 = 68
    // bytes are followed directly by the closing mark.
    EXPECT_EQ(bytes[colours + 16 * 4 + 2], 26);
}

TEST(SavedGameLayout, TwoHundredTerritoriesMake75472Bytes)
{
    // The parts that do not depend on the map add up to 73872 bytes, and 200 territories add 200 *
    // 8 = 1600.
    EXPECT_EQ(encodeSavedGame(*gameInPlay(200), colourTable()).size(), 75472u);
}

TEST(SavedGameLayout, ReservedWordsAreWrittenAsZero)
{
    const int T = 3;
    auto g = gameInPlay(T);
    g->state.gameEndedMark = -1;                    // a finished game's mark is kept
    g->settings.start.campaignScenarioStarted = 1;  // but this one is never stored
    const auto bytes = encodeSavedGame(*g, colourTable());
    // This word lies between strategy at 44 and team at 52 in the player record.
    EXPECT_EQ(int32At(bytes, 12 + 48), 0);
    EXPECT_EQ(int32At(bytes, 65040 + 8 * T + 32), 0);
    EXPECT_EQ(int32At(bytes, 65080 + 8 * T + 8), -1);
    EXPECT_EQ(int32At(bytes, 65080 + 8 * T + 76), 0);
    EXPECT_EQ(int32At(bytes, 65672 + 8 * T + 44), 0);
    // The word stays 0 although campaignScenarioStarted was set to 1 above.
    EXPECT_EQ(int32At(bytes, 65752 + 8 * T + 12), 0);
}

// Compares the stored records of two games. The palette and the start snapshot are left out, so a
// test that cares about them must check them itself. The paths are part of the state and have to
// match as well.
void expectSameStoredState(const Game& a, const Game& b)
{
    for (int p = 1; p <= kPlayerSlots; ++p) {
        EXPECT_TRUE(a.playerRecords[p] == b.playerRecords[p]) << "player " << p;
        EXPECT_TRUE(a.playerHistory[p] == b.playerHistory[p]) << "history " << p;
    }
    EXPECT_EQ(a.territoryCount, b.territoryCount);
    for (int t = 1; t <= a.territoryCount; ++t) {
        EXPECT_EQ(a.territories[t].owner, b.territories[t].owner) << t;
        EXPECT_EQ(a.territories[t].armies, b.territories[t].armies) << t;
    }
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_TRUE(a.capturesByRound == b.capturesByRound);
}

class SavedGameFile : public ::testing::Test {
protected:
    // Must stand before path, which is built from it: members are initialised in the order they
    // are declared. Each test gets an empty folder and ports with nothing recorded.
    std::filesystem::path folder = testing::freshFolder("saves");
    std::string path = (folder / "game.sav").string();
    RecordingPorts ports;
};

TEST_F(SavedGameFile, RoundTripRestoresTheGameAndTakesItsStartSnapshot)
{
    // The phases run from before the deal to after the win, with a held game among them; each must
    // come back as it was stored.
    for (GamePhase phase :
         {GamePhase::SetUp, GamePhase::Claiming, GamePhase::PlaceSelect, GamePhase::SelectDefender,
          GamePhase::SelectDonor, GamePhase::Held, GamePhase::GameWon}) {
        auto g = gameInPlay(42);
        g->state.gamePhase = phase;
        g->state.campaignActive = 1;
        ASSERT_EQ(writeSavedGame(*g, colourTable(), path, ports), 1);
        EXPECT_EQ(ports.lastText(), "Game has been saved");
        EXPECT_EQ(ports.lastCaption(), path);

        auto loaded = std::make_unique<Game>();
        // The target starts from the defaults, so the values of gameInPlay can only have come from
        // the file.
        applyDefaults(*loaded);
        ASSERT_EQ(readSavedGameFile(*loaded, path, ports), LoadOutcome::Loaded) << phase;
        expectSameStoredState(*g, *loaded);
        EXPECT_EQ(loaded->state.campaignActive, 1);
        // The last territory is checked because a copy that stops one short would miss it: owner 1
        // + 42 % 4 = 3, armies 142.
        EXPECT_EQ(loaded->startSnapshot[42].owner, g->territories[42].owner);
        EXPECT_EQ(loaded->startSnapshot[42].armies, g->territories[42].armies);
    }
}

TEST_F(SavedGameFile, TheStoredPathWinsOverThePathOpened)
{
    auto g = gameInPlay(4);
    ASSERT_EQ(writeSavedGame(*g, colourTable(), path, ports), 1);
    const auto moved = folder / "moved.sav";
    // Renaming leaves the contents alone, so the file still carries the path it was saved under
    // and the two paths now differ.
    std::filesystem::rename(path, moved);
    auto loaded = std::make_unique<Game>();
    ASSERT_EQ(readSavedGameFile(*loaded, moved.string(), ports), LoadOutcome::Loaded);
    EXPECT_EQ(textOf(loaded->state.savedGamePath), path);
}

struct Damage {
    const char* what;
    size_t offset;  // from the start, or from the end when fromEnd
    bool fromEnd;
    int32_t value;
    bool cut;  // cut the file at offset instead of writing value
};

// Adds the parameter to the fixture above, so a damaged file gets the same folder, path and ports
// as the plain tests.
class DamagedSavedGame : public SavedGameFile, public ::testing::WithParamInterface<Damage> {};

// With six territories the state begins at 65080 + 48 = 65128, and 7 is the first territory number
// past the map.
constexpr int kT = 6;
constexpr size_t kState = 65080 + 8 * kT;

TEST_P(DamagedSavedGame, IsRefusedAndLeavesTheGameUntouched)
{
    auto g = gameInPlay(kT);
    auto bytes = encodeSavedGame(*g, colourTable());
    const Damage& d = GetParam();
    // An offset from the end is turned into one from the start: 4 reaches the last four bytes of
    // the closing mark, and a cut at 1 drops just the final byte.
    const size_t at = d.fromEnd ? bytes.size() - d.offset : d.offset;
    if (d.cut)
        bytes.resize(at);
    else
        putInt32At(bytes, at, d.value);
    testing::writeBytes(path, bytes);

    auto target = std::make_unique<Game>();
    applyDefaults(*target);
    // A copy taken before the load is the measure for an untouched game. A reader that filled the
    // target while still checking the file would fail the comparison below.
    const auto before = std::make_unique<Game>(*target);
    EXPECT_EQ(readSavedGameFile(*target, path, ports), LoadOutcome::Failed);
    EXPECT_TRUE(ports.messages.empty()) << "a bad file has no message of its own";
    expectSameStoredState(*before, *target);
}

// Cuts fall in different blocks: 65041 leaves one byte of the first owner, and 42 from the end
// leaves the closing mark and 30 bytes of colours missing. Values lie just outside their range,
// such as player 9 of eight or territory 7 of six.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSavedGame,
                         ::testing::Values(Damage{"first_magic", 0, false, 0x21212121, false},
                                           Damage{"last_magic", 4, true, 0x21212121, false},
                                           Damage{"count_0", 65036, false, 0, false},
                                           Damage{"count_201", 65036, false, 201, false},
                                           Damage{"owner_9", 65040, false, 9, false},
                                           Damage{"status_3", 12 + 28, false, 3, false},
                                           Damage{"current_player_0", kState, false, 0, false},
                                           Damage{"current_player_9", kState, false, 9, false},
                                           Damage{"from_past_the_map", kState + 24, false, kT + 1, false},
                                           Damage{"to_negative", kState + 28, false, -1, false},
                                           Damage{"marked_past_the_map", kState + 32, false, kT + 1, false},
                                           Damage{"unknown_map_source", kState + 68, false, 2, false},
                                           Damage{"cut_in_history", 5000, false, 0, true},
                                           Damage{"cut_in_territories", 65041, false, 0, true},
                                           Damage{"cut_in_colours", 12 + 30, true, 0, true},
                                           Damage{"cut_in_trailing_magic", 1, true, 0, true},
                                           Damage{"empty", 0, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Every value in its range, and still no game: refused with the reason, the
// game in memory untouched. Territories 1..4 belong to players 2, 3, 4, 1.
TEST_F(SavedGameFile, APositionThatCannotBePlayedIsRefusedWithItsReason)
{
    // The change is a plain function pointer, so the lambdas below cannot capture anything and
    // work only on the game they are given.
    struct Case {
        const char* name;
        void (*change)(Game&);
        const char* reason;  // empty: the position can be played
    };
    // Only one reason is reported, so the order of the checks matters. With territory 4 unowned,
    // player 1 also takes part without land, yet the message names the territory.
    const Case cases[] = {
        {"owner sits out", [](Game& g) { g.playerRecords[3].status = StatusInactive; },
         "territory 2 belongs to player 3, who does not take part."},
        {"owner is out of the game", [](Game& g) { g.playerRecords[4].status = StatusDead; },
         "territory 3 belongs to player 4, who is out of the game."},
        {"unowned in play", [](Game& g) { g.territories[4].owner = 0; }, "territory 4 belongs to no player."},
        {"unowned after a restart",
         [](Game& g) {
             // Territory 1 was the only land of player 2, and again the territory is named first.
             // A restart is held to the same rule as a game in play.
             g.territories[1].owner = 0;
             g.state.gamePhase = GamePhase::Restart;
         },
         "territory 1 belongs to no player."},
        {"no armies", [](Game& g) { g.territories[2].armies = 0; }, "territory 2 has no armies."},
        {"active without land", [](Game& g) { g.playerRecords[5].status = StatusActive; },
         "player 5 takes part but holds no territory."},
        {"no player takes part",
         [](Game& g) {
             // The land is cleared and the phase set to Claiming, where unowned land is allowed,
             // so that no reason about a territory can come before the one wanted.
             for (int t = 1; t <= 4; ++t) g.territories[t].owner = 0;
             for (int p = 1; p <= kPlayerSlots; ++p) g.playerRecords[p].status = StatusDead;
             g.state.gamePhase = GamePhase::Claiming;
         },
         "no player takes part in the game."},
        {"phase without a row", [](Game& g) { g.state.gamePhase = static_cast<GamePhase>(7); },
         "the game is in phase 7, which no step of the game continues."},
        {"phase inside a step", [](Game& g) { g.state.gamePhase = GamePhase::Eliminating; },
         "the game is in phase 300, which no step of the game continues."},
        // What the claiming and the deal allow.
        {"unowned while claiming",
         [](Game& g) {
             // This leaves two players without land, player 1, who held only territory 4, and
             // player 5. Both are accepted while territories are still being claimed.
             g.territories[4].owner = 0;
             g.playerRecords[5].status = StatusActive;
             g.state.gamePhase = GamePhase::Claiming;
         },
         ""},
        {"anything before the deal",
         [](Game& g) {
             // Before the deal a territory may have neither an owner nor armies; in play either of
             // these is refused.
             g.territories[4] = {0, 0};
             g.state.gamePhase = GamePhase::SetUp;
         },
         ""},
        {"the winner alone after the win",
         [](Game& g) {
             // The same player without land is refused during the attack phase above, but accepted
             // once the game is won.
             g.playerRecords[5].status = StatusActive;
             g.state.gamePhase = GamePhase::GameWon;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = gameInPlay(4);
        c.change(*g);
        // The encoder writes an unplayable position without complaint; the refusal comes from
        // reading it.
        testing::writeBytes(path, encodeSavedGame(*g, colourTable()));
        auto loaded = std::make_unique<Game>();
        applyDefaults(*loaded);
        // The file holds round 7, so 55 is still there afterwards only if the refused load did not
        // replace the state.
        loaded->state.roundNumber = 55;
        // The ports are shared by all cases, and the count below is meant for this one alone.
        ports.messages.clear();
        if (*c.reason == 0) {
            EXPECT_EQ(readSavedGameFile(*loaded, path, ports), LoadOutcome::Loaded);
            EXPECT_TRUE(ports.messages.empty());
            continue;
        }
        EXPECT_EQ(readSavedGameFile(*loaded, path, ports), LoadOutcome::Failed);
        ASSERT_EQ(ports.messages.size(), 1u);
        EXPECT_EQ(ports.lastText(), "The saved game '" + path + "' cannot be played: " + c.reason);
        EXPECT_EQ(ports.lastCaption(), "Unable to Load Game");
        EXPECT_EQ(loaded->state.roundNumber, 55);
    }
}

TEST_F(SavedGameFile, AnUnknownPlayerKindIsReadAsBalanced)
{
    auto g = gameInPlay(4);
    auto bytes = encodeSavedGame(*g, colourTable());
    // Four records of 8128 bytes come before player 5, and the kind stands at 32 in the record. An
    // unknown kind is replaced, whereas an unknown status makes the whole file fail.
    putInt32At(bytes, 12 + 8128 * 4 + 32, 0);  // player 5
    testing::writeBytes(path, bytes);
    ASSERT_EQ(readSavedGameFile(*g, path, ports), LoadOutcome::Loaded);
    EXPECT_EQ(g->playerRecords[5].kind, Balanced);
}

TEST_F(SavedGameFile, SaveGameAsksForAFileAndReportsEachOutcome)
{
    auto g = gameInPlay(4);
    // The ports serve as both the dialog and the message port. No answer is queued yet, so the
    // dialog counts as cancelled.
    EXPECT_EQ(saveGame(*g, colourTable(), ports, ports), 0);
    ASSERT_EQ(ports.dialogs.size(), 1u);
    EXPECT_EQ(ports.dialogs[0].title, "Save Game as");
    EXPECT_EQ(ports.dialogs[0].defaultExtension, "sav");
    ASSERT_EQ(ports.dialogs[0].filters.size(), 2u);
    EXPECT_EQ(ports.dialogs[0].filters[0].label, "Saved Games (*.SAV)");
    EXPECT_EQ(ports.dialogs[0].filters[1].pattern, "*.*");
    EXPECT_TRUE(ports.messages.empty()) << "cancel is silent";

    ports.fileAnswers.push_back({FileDialogOutcome::Failed, "bad name"});
    EXPECT_EQ(saveGame(*g, colourTable(), ports, ports), 0);
    EXPECT_EQ(ports.lastText(), "Unable to open file 'bad name'");
    EXPECT_EQ(ports.lastCaption(), "File Open error");

    // The state block has 256 bytes for this path, so 300 characters are turned down with the
    // caption of a failed dialog.
    ports.choose(std::string(300, 'x'));
    EXPECT_EQ(saveGame(*g, colourTable(), ports, ports), 0);
    EXPECT_EQ(ports.lastCaption(), "File Open error") << "too long for savedGamePath";

    // The folder in between is never created, so opening fails. The caption differs from the one
    // for a failed dialog, which tells the two errors apart.
    const std::string unwritable = (folder / "missing" / "g.sav").string();
    ports.choose(unwritable);
    EXPECT_EQ(saveGame(*g, colourTable(), ports, ports), 0);
    EXPECT_EQ(ports.lastText(), "Unable to open file '" + unwritable + "'");
    EXPECT_EQ(ports.lastCaption(), "Game Save Error");
    EXPECT_EQ(ports.messages.back().icon, MessageIcon::Stop);

    ports.choose(path);
    EXPECT_EQ(saveGame(*g, colourTable(), ports, ports), 1);
    // A save that succeeds also leaves the chosen path in the game in memory.
    EXPECT_EQ(textOf(g->state.savedGamePath), path);
    EXPECT_EQ(fileBytes(path).size(), savedGameSize(4));
}

TEST_F(SavedGameFile, ASaveThatFailsHalfwayLeavesTheEarlierSaveIntact)
{
    auto g = gameInPlay(4);
    ASSERT_EQ(writeSavedGame(*g, colourTable(), path, ports), 1);
    const auto before = fileBytes(path);
    // Without this change the new save could match the old one, and the comparison of the bytes
    // would prove nothing.
    g->state.roundNumber = 8;
    ports.choose(path);
    // The whole file is 73904 bytes, so the disk fills up inside the record of player 5, with part
    // of the new save already written.
    EXPECT_EQ(saveGame(*g, colourTable(), ports, ports, testing::DiskFullAfter{40000}), 0);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(ports.lastText(), shortWriteText(path, true));
    EXPECT_EQ(ports.lastCaption(), "Game Save Error");
}

TEST_F(SavedGameFile, LoadGameCancelledOrUnopenable)
{
    auto g = gameInPlay(4);
    // Starts from the map so that the change to the title screen on cancelling can be seen.
    g->display.screenMode = ScreenMode::Map;
    EXPECT_EQ(readSavedGame(*g, ports, ports), LoadOutcome::Cancelled);
    EXPECT_EQ(g->display.screenMode, ScreenMode::Title);
    EXPECT_EQ(ports.dialogs.back().title, "Load a Saved Game");
    EXPECT_TRUE(ports.messages.empty());

    // The path is valid but nothing was ever written there. The message is then the bare path,
    // with the error in the caption.
    const std::string missing = (folder / "none.sav").string();
    ports.choose(missing);
    EXPECT_EQ(readSavedGame(*g, ports, ports), LoadOutcome::Failed);
    EXPECT_EQ(ports.lastText(), missing);
    EXPECT_EQ(ports.lastCaption(), "Unable to Load Game");
}

}  // namespace
}  // namespace orv
