#pragma once

#include <string>

#include "port/game_ui.h"

namespace orv {

// The port of a game nobody watches: no call changes the game. Questions get
// the answer that keeps things as they are (the starting-player dialog keeps
// the rules' choice, yes/no is No, the army box its maximum). Messages are
// kept so that a failed map or file can be reported.
class QuietUi : public GameUi {
public:
    std::string firstMessage;

    void showMessage(std::string_view text, std::string_view caption, MessageIcon) override
    {
        if (firstMessage.empty()) firstMessage = std::string(caption) + ": " + std::string(text);
    }
    void refreshStatus() override {}
    void showWarning(int) override {}
    void redrawColourButton() override {}
    int askArmyCount(int, int maximum) override { return maximum; }
    int chooseStartingPlayer() override { return 0; }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    FileChoice chooseSaveFile(const FileDialogRequest&) override { return {}; }
    FileChoice chooseOpenFile(const FileDialogRequest&) override { return {}; }
    bool enterTitleAndDescription(TitleBoxMode, std::string&, std::string&) override { return false; }
    void showCampaignInformation(const CampaignInformation&) override {}
    void saveGameInteractively() override {}
    void refreshTerritoryColors(int) override {}
    void flashTerritory(int) override {}
    void flashTerritoryAndPause(int) override {}
    void invalidateContinentLabel(int) override {}
    void updateConnectorColour() override {}
    void advanceGameOverMarquee() override {}
    void playSound(SoundEvent) override {}
    void pause(int) override {}
    void setWindowTitle(std::string_view) override {}
    bool takeExitRequest() override { return false; }
    void endGame() override {}
    void advanceCampaign() override {}
};

}  // namespace orv
