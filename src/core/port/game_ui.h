#pragma once

#include <cstdint>
#include <string_view>

#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv {

// Sound events the rules and the shell request; which of them make a sound
// is the sound settings' business. The numbers are the events' own.
enum class SoundEvent : int32_t {
    CaptureContinent = 0,
    Blockade = 1,
    HumanGameWon = 2,
    ComputerGameWon = 3,
    Error = 4,
    Farewell = 5,
    HumanBattleWon = 6,
    HumanBattleLost = 7,
    Plague = 8,
    Rebellion = 9,
    CaptureTerritory = 10,
    Welcome = 12,
    NewRound = 13,
    PlayerEliminated = 23,
    ComputerBattleWon = 26,
    ComputerBattleLost = 27,
};

// What the rules ask of whoever shows the game. Every call returns when it is
// done (a question when the person has answered); the engine holds no event
// loop of its own. The Qt program implements it; tests record it.
class GameUi : public MessagePort, public FileDialogPort {
public:
    // Status panel.
    virtual void refreshStatus() = 0;
    virtual void showWarning(int code) = 0;  // 0 clears the warning line
    virtual void redrawColourButton() = 0;

    // The army-count box for the current player, opening at maximum. Returns
    // the chosen count; it cannot be cancelled. The rules clamp the answer to
    // minimum..maximum and store it.
    virtual int askArmyCount(int minimum, int maximum) = 0;

    // "Select the Starting Player": the chosen slot, or 0 for "Select a
    // Random Player" (the rules keep the player they had chosen).
    virtual int chooseStartingPlayer() = 0;
    virtual void saveGameInteractively() = 0;

    // Map colours and highlighting, all through the colour table.
    virtual void refreshTerritoryColors(int territory) = 0;  // -1: all
    virtual void flashTerritory(int territory) = 0;
    // Flashes and then waits 50 ms; does nothing while the window is inactive.
    virtual void flashTerritoryAndPause(int territory) = 0;
    virtual void invalidateContinentLabel(int continent) = 0;
    virtual void updateConnectorColour() = 0;
    // One step of the lights after a win. On the first step markedTerritory
    // is still set; the rules clear it right after this call.
    virtual void advanceGameOverMarquee() = 0;

    // Sounds, pacing, window.
    virtual void playSound(SoundEvent event) = 0;
    virtual void pause(int milliseconds) = 0;
    virtual void setWindowTitle(std::string_view title) = 0;

    // The Exit button or Escape: true once per request.
    virtual bool takeExitRequest() = 0;

    // The window's side of leaving a game: stop the timer, destroy the status
    // panel, show the title screen, and in a campaign load the next scenario.
    // The rules have already reset the game record (resetAfterGame) before.
    virtual void endGame() = 0;
    virtual void advanceCampaign() = 0;
};

}  // namespace orv
