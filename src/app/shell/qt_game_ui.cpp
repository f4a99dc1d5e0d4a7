/*
 * Connects the rules' port to the window: status, map, sound and title calls go straight to the
 * widget or helper concerned, while questions are run through the window's runModal(), which holds
 * the game until they are answered. Answers travel back through local variables that the dialog's
 * lambda captures by reference, which works because runModal() has finished the dialog when it
 * returns. Ending a game and moving a campaign on are handed back to the window.
 */
#include "shell/qt_game_ui.h"

#include "map/map_highlighter.h"
#include "settings/starting_player_dialog.h"
#include "shell/army_count_box.h"
#include "shell/blocking_pause.h"
#include "shell/campaign_folder.h"
#include "shell/main_window.h"
#include "shell/sound_player.h"
#include "shell/status_panel.h"

namespace orv {
namespace {

// The length is passed along because a string_view need not end with a zero.
QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QtGameUi::QtGameUi(MainWindow& window) : window_(window), files_(&window), messages_(&window)
{
    // The title is the key by which the folder is looked up, so it has to match the one in the
    // campaign's open request.
    files_.startIn("Select a Campaign to Load", shippedCampaignFolder());
}

void QtGameUi::showMessage(std::string_view message, std::string_view caption, MessageIcon icon)
{
    window_.runModal([&] { messages_.showMessage(message, caption, icon); });
}

// Between games there is nothing to show; the panel goes with the game, in
// endGame.
void QtGameUi::refreshStatus()
{
    StatusPanel* panel = window_.statusPanel();
    // The panel can be absent as well as out of date, so both the pointer and the game flag are
    // tested.
    if (panel && window_.game().flags.noGame == 0) panel->refreshStatus();
}

void QtGameUi::showWarning(int code)
{
    StatusPanel* panel = window_.statusPanel();
    if (panel && window_.game().flags.noGame == 0) panel->showWarning(code);
}

void QtGameUi::redrawColourButton()
{
    // Unlike the two calls above, this one does not depend on a game being loaded.
    if (StatusPanel* panel = window_.statusPanel()) panel->redrawColourButton();
}

int QtGameUi::askArmyCount(int minimum, int maximum)
{
    Game& g = window_.game();
    int chosen = maximum;
    window_.runModal([&] {
        // The limits are handed to the box, and its result is returned without a further range
        // check here.
        chosen = runArmyCountBox(g, window_.shell(), &window_, g.display.placementBoxType,
                                 ArmyCountBox::Mode::Placement, minimum, maximum);
    });
    return chosen;
}

int QtGameUi::chooseStartingPlayer()
{
    int chosen = 0;
    window_.runModal([&] {
        StartingPlayerDialog dialog(window_.game(), &window_);
        dialog.exec();
        // Read inside the lambda, as the dialog is destroyed when the lambda ends. The result of
        // exec() is not used: the choice comes from the dialog itself.
        chosen = dialog.chosenPlayer();
    });
    return chosen;
}

bool QtGameUi::askYesNo(std::string_view question, std::string_view caption)
{
    bool yes = false;
    window_.runModal([&] { yes = files_.askYesNo(question, caption); });
    return yes;
}

FileChoice QtGameUi::chooseSaveFile(const FileDialogRequest& request)
{
    FileChoice choice;
    window_.runModal([&] { choice = files_.chooseSaveFile(request); });
    return choice;
}

FileChoice QtGameUi::chooseOpenFile(const FileDialogRequest& request)
{
    FileChoice choice;
    window_.runModal([&] { choice = files_.chooseOpenFile(request); });
    return choice;
}

bool QtGameUi::enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description)
{
    bool entered = false;
    // The strings are passed through by reference, so the caller sees the new texts only when this
    // returns true.
    window_.runModal([&] { entered = files_.enterTitleAndDescription(mode, title, description); });
    return entered;
}

void QtGameUi::showCampaignInformation(const CampaignInformation& info)
{
    // Only the campaign's loader asks for it, with the scenario just loaded.
    window_.presentScenario();
    window_.runModal([&] { files_.showCampaignInformation(info); });
}

void QtGameUi::saveGameInteractively()
{
    // The count that the window returns is dropped, so the rules do not learn from this call
    // whether a file was written.
    window_.saveCurrentGame();
}

void QtGameUi::refreshTerritoryColors(int territory)
{
    window_.highlighter().refreshTerritoryColors(territory);
}
void QtGameUi::flashTerritory(int territory)
{
    window_.highlighter().flashTerritory(territory);
}
void QtGameUi::flashTerritoryAndPause(int territory)
{
    window_.highlighter().flashTerritoryAndPause(territory);
}
void QtGameUi::invalidateContinentLabel(int continent)
{
    window_.highlighter().invalidateContinentLabel(continent);
}
void QtGameUi::updateConnectorColour()
{
    window_.highlighter().updateConnectorColour();
}

void QtGameUi::advanceGameOverMarquee()
{
    // The highlighter gets the way to show the panel as a callback, so it needs no knowledge of
    // the window.
    window_.highlighter().advanceGameOverMarquee([this] { window_.showStatusPanel(true); });
}

void QtGameUi::playSound(SoundEvent event)
{
    window_.sounds().playSound(event);
}
void QtGameUi::pause(int milliseconds)
{
    blockingPause(milliseconds);
}
void QtGameUi::setWindowTitle(std::string_view title)
{
    window_.setWindowTitle(text(title));
}

bool QtGameUi::takeExitRequest()
{
    ShellState& shell = window_.shell();
    // Reading the request also clears it: after one true, further calls give false until the flag
    // is set again.
    const bool requested = shell.exitRequested != 0;
    shell.exitRequested = 0;
    return requested;
}

void QtGameUi::endGame()
{
    window_.leaveGame();
}
void QtGameUi::advanceCampaign()
{
    window_.advanceCampaign();
}

}  // namespace orv
