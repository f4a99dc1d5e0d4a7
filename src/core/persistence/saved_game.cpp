/*
 * Turns a game into the bytes of a saved game and back, and wraps both in the messages and dialogs
 * of the save and load commands. Saving records the path in the game, encodes the game and writes
 * the file. Loading reads the file, decodes it into a separate copy of the game, repairs and
 * checks that copy, and only then replaces the live game. The encoder and decodeInto must keep the
 * same fields in the same order, since nothing in the layout names a field.
 */
#include "saved_game.h"

#include <algorithm>
#include <memory>

#include "file_checks.h"
#include "file_choice.h"
#include "model/model_ops.h"
#include "model/record_codec.h"
#include "model/text_field.h"
#include "rules/game_step.h"
#include "value_ranges.h"

namespace orv {
namespace {

// Each entry takes four bytes in the file, so the block is 17 x 4 = 68 bytes long.
constexpr int kFirstStoredColour = 10;
constexpr int kStoredColours = 17;

// Stops at the first value that is missing, with the earlier ones already overwritten.
bool readInts(ByteReader& in, std::span<int32_t> values)
{
    for (int32_t& v : values) {
        const auto r = in.int32();
        if (!r) return false;
        v = *r;
    }
    return true;
}

// Everything but the map and the snapshot. Fills staged, which may be left
// partly written on failure.
bool decodeInto(ByteReader& in, Game& staged)
{
    if (!in.magic(kSavedGameMagic)) return false;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = staged.playerRecords[p];
        if (!decodePlayer(in, player) || !makePlayerUsable(player, p)) return false;
        PlayerHistory& h = staged.playerHistory[p];
        if (!readInts(in, h.armiesByRound) || !readInts(in, h.territoriesByRound)) return false;
        clampHistory(h);
    }

    // The count bounds the loop and the territory index, so it is checked before use. Entry 0 has
    // no place in the file.
    const auto count = in.int32();
    if (!count || *count < 1 || *count > kMaxTerritories) return false;
    staged.territoryCount = *count;
    for (int t = 1; t <= staged.territoryCount; ++t) {
        const auto owner = in.int32();
        const auto armies = in.int32();
        if (!owner || !armies || !isOwnerValue(*owner) || !isArmyCount(*armies)) return false;
        staged.territories[t].owner = *owner;
        staged.territories[t].armies = *armies;
    }

    if (!decodeGameFlags(in, staged.flags) || !flagsUsable(staged.flags)) return false;
    // The state is judged against the territory count read above. A state that fails refuses the
    // file, while the counters clamped next are only moved into range.
    if (!decodeGameState(in, staged.state) || !stateUsable(staged.state, staged.territoryCount)) return false;
    clampGameState(staged.state);
    if (!decodeRuleSettings(in, staged.settings.rules) || !decodeStartSettings(in, staged.settings.start))
        return false;
    makeSettingsUsable(staged.settings);

    if (!readInts(in, staged.capturesByRound)) return false;
    for (int32_t& c : staged.capturesByRound) c = std::clamp(c, 0, kMaxFileCount);
    // The next map load builds its colour table afresh, so these are only checked for length.
    if (!in.skip(4 * kStoredColours)) return false;
    // If an earlier section had a different length, the reader would stand at the wrong place and
    // the closing magic would not match.
    return in.magic(kSavedGameMagic);
}

// A paused game is stored in the phase it was paused in: the file has no room
// for that phase besides, and a game loaded in GamePhase::Held could not tell where
// to resume.
GameStateBlock storedState(const Game& g)
{
    GameStateBlock b = g.state;
    // If the remembered phase is Held as well, there is nothing better to store and the block goes
    // out as it is. Only the copy changes, so the live game stays paused.
    if (b.gamePhase == GamePhase::Held && g.flags.noGame == 0 && g.step.phaseBeforePause != GamePhase::Held)
        b.gamePhase = g.step.phaseBeforePause;
    return b;
}

}  // namespace

FileDialogRequest loadSavedGameRequest()
{
    return {"Load a Saved Game", {{"Saved Games (*.SAV)", "*.SAV"}, {"All Files (*.*)", "*.*"}}, ""};
}

std::vector<uint8_t> encodeSavedGame(const Game& g, const Palette& colourTable)
{
    // Clamped so that the loop stays inside the array and the stored count matches the records
    // that follow: a count of 250 is written as 200, with 200 records.
    const int count = std::clamp(g.territoryCount, 0, kMaxTerritories);
    ByteWriter out;
    out.bytes().reserve(savedGameSize(count));
    out.magic(kSavedGameMagic);
    for (int p = 1; p <= kPlayerSlots; ++p) {
        encodePlayer(out, g.playerRecords[p]);
        for (int32_t v : g.playerHistory[p].armiesByRound) out.int32(v);
        for (int32_t v : g.playerHistory[p].territoriesByRound) out.int32(v);
    }
    out.int32(count);
    for (int t = 1; t <= count; ++t) {
        out.int32(g.territories[t].owner);
        out.int32(g.territories[t].armies);
    }
    encodeGameFlags(out, g.flags);
    encodeGameState(out, storedState(g));
    encodeRuleSettings(out, g.settings.rules);
    encodeStartSettings(out, g.settings.start);
    for (int32_t v : g.capturesByRound) out.int32(v);
    for (int i = 0; i < kStoredColours; ++i) {
        const Rgb c = colourTable[kFirstStoredColour + i];
        out.uint8(c.blue);
        out.uint8(c.green);
        out.uint8(c.red);
        out.uint8(0);
    }
    out.magic(kSavedGameMagic);
    return std::move(out.bytes());
}

bool decodeSavedGame(std::span<const uint8_t> bytes, Game& g, std::string* refusal)
{
    // The copy starts from g, so whatever the file does not store begins with the live values, and
    // a refusal at any later step leaves g as it was.
    auto staged = std::make_unique<Game>(g);
    ByteReader in(bytes);
    // The refusal text is left alone here, which lets the caller tell a malformed file from an
    // unplayable position.
    if (!decodeInto(in, *staged)) return false;
    // None of the step variables or the computer players' memory is stored;
    // the loaded game begins them afresh, and a restart goes back to the
    // loaded position.
    repairLoadedGame(*staged);
    if (std::string why = whyPositionCannotBePlayed(*staged); !why.empty()) {
        if (refusal) *refusal = std::move(why);
        return false;
    }
    staged->step = stepStateForLoadedGame(*staged);
    staged->computer = ComputerMemory{};
    // Comes after the repairs so that the snapshot sees the repaired position and not the raw
    // values from the file.
    snapshotStartPosition(*staged);
    g = *staged;
    return true;
}

int writeSavedGame(Game& g, const Palette& colourTable, const std::string& path, MessagePort& messages,
                   const WriteCall& write)
{
    // Set before encoding, so that the state block being encoded already carries the new path. It
    // stays set if the write then fails.
    setText(g.state.savedGamePath, path);
    if (!writeFileReporting(path, encodeSavedGame(g, colourTable), messages,
                            fillIn("Unable to open file '%s'", path), "Game Save Error", write))
        return 0;
    messages.showMessage("Game has been saved", path, MessageIcon::None);
    return 1;
}

LoadOutcome readSavedGameFile(Game& g, const std::string& path, MessagePort& messages)
{
    // The limit is the largest size a saved game can have, 73872 + 8 x 200 = 75472 bytes.
    const auto bytes = readFileStart(path, savedGameSize(kMaxTerritories));
    if (!bytes) {
        messages.showMessage(path, "Unable to Load Game", MessageIcon::Stop);
        return LoadOutcome::Failed;
    }
    std::string refusal;
    if (decodeSavedGame(*bytes, g, &refusal)) return LoadOutcome::Loaded;
    if (!refusal.empty())
        messages.showMessage(impossibleSavedGameText(path, refusal), "Unable to Load Game",
                             MessageIcon::Stop);
    return LoadOutcome::Failed;
}

int saveGame(Game& g, const Palette& colourTable, MessagePort& messages, FileDialogPort& dialogs,
             const WriteCall& write)
{
    // A path that savedGamePath cannot hold whole is refused rather than cut.
    const FileChoice choice =
        chooseFile(FileDialogKind::Save,
                   {"Save Game as", {{"Saved Games (*.SAV)", "*.SAV"}, {"All Files (*.*)", "*.*"}}, "sav"},
                   messages, dialogs, kPathSize - 1);
    if (choice.outcome != FileDialogOutcome::Chosen) return 0;
    return writeSavedGame(g, colourTable, choice.path, messages, write);
}

LoadOutcome readSavedGame(Game& g, MessagePort& messages, FileDialogPort& dialogs)
{
    const FileChoice choice = chooseFile(FileDialogKind::Open, loadSavedGameRequest(), messages, dialogs);
    if (choice.outcome == FileDialogOutcome::Cancelled) {
        g.display.screenMode = ScreenMode::Title;
        return LoadOutcome::Cancelled;
    }
    if (choice.outcome == FileDialogOutcome::Failed) return LoadOutcome::Failed;
    return readSavedGameFile(g, choice.path, messages);
}

}  // namespace orv
