#pragma once

#include "startup/command_line.h"

namespace orv {

class MainWindow;

// Opens the saved game or campaign the program was started with, as Load
// Game or Load Campaign would after their file dialogs. Call it once the
// title screen is up; a file that cannot be read gets the command's own
// messages and leaves the title screen.
void openAtStart(MainWindow& window, const StartRequest& request);

}  // namespace orv
