#pragma once

#include <QString>

#include "port/file_dialog_port.h"

namespace orv {

// Where saved games and campaigns the user makes go unless chosen otherwise:
// $XDG_DATA_HOME/orvantis (~/.local/share/orvantis), made when missing.
QString userFilesFolder();

// The maps and campaigns installed with the game (DATADIR/orvantis next to
// the program's bin folder), or empty when the program runs from its build
// folder.
QString installedDataFolder();

// The folder a file dialog for request opens in: the user's files folder
// for saved games and campaigns, the installed maps for maps when there
// are any, else empty (Qt's own choice, the working folder).
QString startFolderFor(const FileDialogRequest& request);

// Copies every campaign installed with the game that the user's files folder
// does not hold yet into it: a campaign file records how far its player has
// come, and the installed copy cannot be written. Files already there are
// never replaced.
void copyShippedCampaigns();

}  // namespace orv
