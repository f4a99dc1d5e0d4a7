#pragma once

#include <cstdint>

namespace orv {

// What the main window paints: the map, or one of the full-window screens.
// Stored in the configuration file, so the values are fixed.
enum class ScreenMode : int32_t {
    Map = 0,
    Title = 1,
    MapPreview = 2,  // the chosen map, while the user decides whether to use it
    Loading = 4,     // "Loading Map..."
    BarCharts = 10,
};

// The display block of the configuration file, as the program holds it.
struct DisplaySettings {
    int32_t displayReserved = 10;  // stored and read back, never used
    ScreenMode screenMode = ScreenMode::Map;
    int32_t scrollMaxX = 0;
    int32_t scrollMaxY = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t zoomPercent = 100;  // 20..1000
    int32_t eraseOnRefresh = 1;
    int32_t showContinentValues = 1;
    int32_t stepIntervalMs = 400;  // 100..1000
    int32_t pauseWhenMinimized = 0;
    int32_t selectionWarningsOff = 0;
    int32_t thickBorders = 0;
    int32_t selectionCirclesOff = 0;
    int32_t placementBoxType = 0;  // 0..2

    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// The sound switches, in the order the configuration file stores them (a
// reserved switch between soundCaptureTerritory and soundWelcome).
struct SoundSettings {
    int32_t soundEnabled = 1;
    int32_t soundCaptureContinent = 1;
    int32_t soundBlockadeWarning = 1;
    int32_t soundHumanGameWon = 1;
    int32_t soundComputerGameWon = 1;
    int32_t soundPlayerEliminated = 1;
    int32_t soundErrorBeep = 1;
    int32_t soundFarewell = 1;
    int32_t soundHumanBattleWon = 1;
    int32_t soundComputerBattleWon = 1;
    int32_t soundHumanBattleLost = 1;
    int32_t soundComputerBattleLost = 1;
    int32_t soundPlagueWarning = 1;
    int32_t soundRebellionWarning = 1;
    int32_t soundCaptureTerritory = 1;
    int32_t soundWelcome = 1;
    int32_t soundNewRound = 1;

    friend bool operator==(const SoundSettings&, const SoundSettings&) = default;
};

}  // namespace orv
