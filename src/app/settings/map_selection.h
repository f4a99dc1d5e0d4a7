#pragma once

#include <QWidget>

#include "map/map_image.h"
#include "model/game.h"

namespace orv {

// "Map Selection": stores the checked choice in mapSource whether it is
// accepted or not, so the next New Game proposes it again. True on OK.
bool runMapSelection(Game& g, QWidget* parent);

// The map file dialog: clears mapPath and mapTitle, then fills them from the
// chosen file. False when cancelled.
bool chooseMapFile(Game& g, QWidget* parent);

enum class MapAnswer { Yes, No, Cancel };

// "Use This Map?", in the main window's bottom-right corner so the preview shows.
MapAnswer askUseThisMap(const Game& g, const MapImage& image, QWidget* mainWindow);

// "Dialog box for Placing Armies": the layout of the army-count box, with Test.
void runPlacementBoxDialog(Game& g, class ShellState& shell, QWidget* mainWindow);

// Centres a dialog over the main window's client area, never at negative coordinates.
void centreOver(QWidget& dialog, QWidget* mainWindow);

}  // namespace orv
