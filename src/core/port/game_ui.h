#pragma once

#include <string_view>

#include "port/message_port.h"

namespace orv {

// What the rules ask of whoever shows the game. Every call returns when it is
// done (a question when the person has answered); the engine holds no event
// loop of its own. The Qt program implements it; tests record it.
class GameUi : public MessagePort {
public:
    // Status panel.
    virtual void refreshStatus() = 0;
    virtual void showWarning(int code) = 0;  // 0 clears the warning line
    virtual void redrawColourButton() = 0;

    // The army-count box: returns the chosen count, minimum..maximum; it cannot
    // be cancelled.
    virtual int askArmyCount(int minimum, int maximum) = 0;

    // Questions and dialogs.
    virtual void selectStartingPlayer() = 0;  // "Select the Starting Player"
    virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;
    virtual void saveGameInteractively() = 0;

    // Map colours and highlighting, all through the colour table.
    virtual void refreshTerritoryColors(int territory) = 0;  // -1 or 0: all
    virtual void flashTerritory(int territory) = 0;
    virtual void flashTerritoryAndPause(int territory) = 0;
    virtual void invalidateContinentLabel(int continent) = 0;
    virtual void updateConnectorColour() = 0;
    virtual void advanceGameOverMarquee() = 0;

    // Sounds, pacing, window.
    virtual void playSound(int event) = 0;
    virtual void pause(int milliseconds) = 0;
    virtual void setWindowTitle(std::string_view title) = 0;

    // The Exit button or Escape: true once per request.
    virtual bool takeExitRequest() = 0;

    // Leaving a finished game: back to the title screen, or the campaign's next scenario.
    virtual void endGame() = 0;
    virtual void advanceCampaign() = 0;
};

}  // namespace orv
