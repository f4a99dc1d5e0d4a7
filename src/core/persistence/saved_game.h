#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "load_outcome.h"
#include "model/colour.h"
#include "model/game.h"
#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv {

// At the start of every saved game and again at its end.
inline constexpr std::string_view kSavedGameMagic = "WinOrvaV01.3";

inline constexpr size_t savedGameSize(int territoryCount)
{
    return 73872 + 8 * static_cast<size_t>(territoryCount);
}

// The "Load a Saved Game" dialog, shared with adding a campaign scenario.
FileDialogRequest loadSavedGameRequest();

// The file's bytes. colourTable is the map image's live colour table, whose
// entries 10..26 are stored. A paused game is stored in the phase it was
// paused in, so that it loads as a running game.
std::vector<uint8_t> encodeSavedGame(const Game& g, const Palette& colourTable);

// Reads a whole saved game into g, begins the step variables and the
// computer players' memory afresh and takes the start snapshot of the loaded
// position. False, with g untouched, for a short file, a differing magic, a
// territory count outside 1..200 or any value that cannot be used; also for a
// position that cannot be played (whyPositionCannotBePlayed), and then
// refusal, when given, says why.
bool decodeSavedGame(std::span<const uint8_t> bytes, Game& g, std::string* refusal = nullptr);

// Save Game without its dialog: savedGamePath becomes path, then the file is
// written. 1 when written; every failure has shown its message.
int writeSavedGame(Game& g, const Palette& colourTable, const std::string& path, MessagePort& messages,
                   const WriteCall& write = {});

// Load Game without its dialog: Loaded when the whole file was read, else
// Failed (a file that cannot be opened, and a position that cannot be
// played, have shown their messages; a bad file none). On Loaded the caller sets noGame and busy to 0 and
// loads the map named by mapSource and mapPath; on Failed it shows "Unable to read this file" and applies the
// defaults.
LoadOutcome readSavedGameFile(Game& g, const std::string& path, MessagePort& messages);

// The Save Game command: asks for a file, then writeSavedGame. 0 when
// cancelled (no message) or when anything failed.
int saveGame(Game& g, const Palette& colourTable, MessagePort& messages, FileDialogPort& dialogs,
             const WriteCall& write = {});

// The Load Game command: asks for a file, then readSavedGameFile. Cancelled
// when the dialog was; that also sets screenMode to ScreenMode::Title for
// the caller to repaint. A failed dialog has shown its message and is Failed.
LoadOutcome readSavedGame(Game& g, MessagePort& messages, FileDialogPort& dialogs);

}  // namespace orv
