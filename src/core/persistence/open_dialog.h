#pragma once

#include <optional>
#include <string>

#include "model/game.h"
#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv {

// Asks for an existing file to load. Cancel goes back to the title screen
// quietly; a dialog that failed although a name was entered says so.
// Returns the chosen path, or nothing.
std::optional<std::string> chooseFileToLoad(Game& g, const FileDialogRequest& request, MessagePort& messages,
                                            FileDialogPort& dialogs);

}  // namespace orv
