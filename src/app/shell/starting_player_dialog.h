#pragma once

#include <QWidget>

#include "model/game.h"

namespace orv {

// "Select the Starting Player": the slot chosen, or 0 for "Select a Random Player".
int runStartingPlayerDialog(const Game& g, QWidget* mainWindow);

}  // namespace orv
