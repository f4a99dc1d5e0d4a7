#pragma once

namespace orv {

// What the window keeps besides the game: whether it is active, the Exit
// request of the panel or the Esc key.
struct ShellState {
    int windowInactive = 0;
    int exitRequested = 0;
    int timerRunning = 0;
    int panelCorner = 4;  // 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right
};

}  // namespace orv
