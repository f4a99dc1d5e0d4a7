#include "shell/qt_game_ui.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "map/map_highlighter.h"
#include "shell/army_count_box.h"
#include "shell/blocking_pause.h"
#include "shell/main_window.h"
#include "shell/sound_player.h"
#include "shell/starting_player_dialog.h"
#include "shell/status_panel.h"

namespace orv {
namespace {

QString text(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void QtGameUi::showMessage(std::string_view message, std::string_view caption, MessageIcon icon)
{
    const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Warning,
                                       QMessageBox::Information, QMessageBox::Question};
    window_.runModal([&] {
        QMessageBox box(icons[static_cast<int>(icon)], text(caption), text(message), QMessageBox::Ok, &window_);
        box.exec();
    });
}

void QtGameUi::refreshStatus()
{
    StatusPanel* panel = window_.statusPanel();
    if (!panel) return;
    if (window_.game().flags.noGame == 1) {
        window_.destroyStatusPanel();
        return;
    }
    panel->refreshStatus();
}

void QtGameUi::showWarning(int code)
{
    StatusPanel* panel = window_.statusPanel();
    if (!panel) return;
    if (window_.game().flags.noGame == 1) {
        window_.destroyStatusPanel();
        return;
    }
    panel->showWarning(code);
}

void QtGameUi::redrawColourButton()
{
    if (StatusPanel* panel = window_.statusPanel()) panel->redrawColourButton();
}

int QtGameUi::askArmyCount(int, int)
{
    Game& g = window_.game();
    int chosen = g.state.armiesToPlace;
    window_.runModal([&] {
        chosen = runArmyCountBox(g, window_.shell(), &window_, ArmyCountBox::Mode::Placement, g.display.placementBoxType);
    });
    return chosen;
}

int QtGameUi::chooseStartingPlayer()
{
    int chosen = 0;
    window_.runModal([&] { chosen = runStartingPlayerDialog(window_.game(), &window_); });
    return chosen;
}

bool QtGameUi::askYesNo(std::string_view question, std::string_view caption)
{
    bool yes = false;
    window_.runModal([&] {
        yes = QMessageBox::question(&window_, text(caption), text(question), QMessageBox::Yes | QMessageBox::No) ==
              QMessageBox::Yes;
    });
    return yes;
}

namespace {

FileChoice runFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, text(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileDialogFilter& f : request.filters) {
        // "*.*" would hide files without a dot; keep the label, match everything.
        const std::string pattern = f.pattern == "*.*" ? "*" : f.pattern;
        filters << text(f.label).section('(', 0, 0).trimmed() + " (" + text(pattern) + ")";
    }
    dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(text(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {FileDialogOutcome::Chosen, dialog.selectedFiles().first().toStdString()};
}

}  // namespace

FileChoice QtGameUi::chooseSaveFile(const FileDialogRequest& request)
{
    FileChoice choice;
    window_.runModal([&] { choice = runFileDialog(&window_, request, QFileDialog::AcceptSave); });
    return choice;
}

FileChoice QtGameUi::chooseOpenFile(const FileDialogRequest& request)
{
    FileChoice choice;
    window_.runModal([&] { choice = runFileDialog(&window_, request, QFileDialog::AcceptOpen); });
    return choice;
}

bool QtGameUi::enterTitleAndDescription(TitleBoxMode, std::string&, std::string&) { return false; }

void QtGameUi::showCampaignInformation(const CampaignInformation& info)
{
    showMessage(info.scenarioTitle + "\n\n" + info.scenarioDescription, info.campaignTitle, MessageIcon::Information);
}

void QtGameUi::saveGameInteractively() {}

void QtGameUi::refreshTerritoryColors(int territory) { window_.highlighter().refreshTerritoryColors(territory); }
void QtGameUi::flashTerritory(int territory) { window_.highlighter().flashTerritory(territory); }
void QtGameUi::flashTerritoryAndPause(int territory) { window_.highlighter().flashTerritoryAndPause(territory); }
void QtGameUi::invalidateContinentLabel(int continent) { window_.highlighter().invalidateContinentLabel(continent); }
void QtGameUi::updateConnectorColour() { window_.highlighter().updateConnectorColour(); }

void QtGameUi::advanceGameOverMarquee()
{
    window_.highlighter().advanceGameOverMarquee([this] { window_.showStatusPanel(true); });
}

void QtGameUi::playSound(int event) { window_.sounds().playSound(event); }
void QtGameUi::pause(int milliseconds) { blockingPause(milliseconds); }
void QtGameUi::setWindowTitle(std::string_view title) { window_.setWindowTitle(text(title)); }

bool QtGameUi::takeExitRequest()
{
    ShellState& shell = window_.shell();
    const bool requested = shell.exitRequested != 0;
    shell.exitRequested = 0;
    return requested;
}

void QtGameUi::endGame() { window_.leaveGame(); }
void QtGameUi::advanceCampaign() {}

}  // namespace orv
