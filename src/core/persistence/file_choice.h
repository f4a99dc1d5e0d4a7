#pragma once

#include <cstddef>
#include <limits>

#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv {

enum class FileDialogKind {
    Open,  // only an existing file can be chosen
    Save,  // asks before overwriting
};

// The one way the program asks for a file: saved games, campaigns and map
// files. Cancel comes back Cancelled, quietly. A dialog that failed although a
// name was entered, an empty name, or a path longer than longestPath (which
// the field it goes to could not hold whole, and cut short it would name
// another file) shows "Unable to open file '%s'" / "File Open error" and comes
// back Failed. Otherwise Chosen with the path.
FileChoice chooseFile(FileDialogKind kind, const FileDialogRequest& request, MessagePort& messages,
                      FileDialogPort& dialogs, size_t longestPath = std::numeric_limits<size_t>::max());

}  // namespace orv
