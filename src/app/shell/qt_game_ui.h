/*
 * Declares the adapter through which the rules reach the screen without knowing Qt's widgets. It
 * holds no game state of its own: it reads the game and the panels through the window at each
 * call, so it keeps working when the status panel is destroyed and created again.
 */
#pragma once

#include "port/game_ui.h"
#include "shell/qt_file_dialogs.h"

namespace orv {

// A forward declaration is enough for the reference below and keeps the window's header out of
// this one.
class MainWindow;

// The rules' view of the window: every call is answered by the real widgets,
// questions by modal boxes inside the busy bracket.
class QtGameUi : public GameUi {
public:
    explicit QtGameUi(MainWindow& window);

    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    void refreshStatus() override;
    void showWarning(int code) override;
    void redrawColourButton() override;
    int askArmyCount(int minimum, int maximum) override;
    int chooseStartingPlayer() override;
    bool askYesNo(std::string_view text, std::string_view caption) override;
    FileChoice chooseSaveFile(const FileDialogRequest& request) override;
    FileChoice chooseOpenFile(const FileDialogRequest& request) override;
    bool enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description) override;
    void showCampaignInformation(const CampaignInformation& info) override;
    void saveGameInteractively() override;
    void refreshTerritoryColors(int territory) override;
    void flashTerritory(int territory) override;
    void flashTerritoryAndPause(int territory) override;
    void invalidateContinentLabel(int continent) override;
    void updateConnectorColour() override;
    void advanceGameOverMarquee() override;
    void playSound(SoundEvent event) override;
    void pause(int milliseconds) override;
    void setWindowTitle(std::string_view title) override;
    // Not a plain query: it resets the request, so a caller must act on a true answer.
    bool takeExitRequest() override;
    void endGame() override;
    void advanceCampaign() override;

private:
    // The window owns this object through a unique_ptr, so the reference stays valid for the
    // object's life.
    MainWindow& window_;
    QtFileDialogs files_;
    // Serves showMessage(); yes/no questions go through files_, which has a message object of its
    // own.
    QtMessages messages_;
};

}  // namespace orv
