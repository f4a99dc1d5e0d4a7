#pragma once

#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv {

struct Game;

// What the map file dialog asks for: the default title, maps and all files.
FileDialogRequest mapFileRequest();

// The map file dialog. Clears g.state.mapPath and g.map.mapTitle, then asks
// for an existing file; on a choice stores its full path and, as the map's
// name, its file name (cut to 126 bytes). 1 when a file was chosen; 0 on
// Cancel (no message) and on a failed dialog or a path of 256 bytes or more,
// which gives "Unable to open file '%s'" / "File Open error".
int chooseMapFile(Game& g, FileDialogPort& dialogs, MessagePort& messages);

}  // namespace orv
