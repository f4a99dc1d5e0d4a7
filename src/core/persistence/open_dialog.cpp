/*
 * Runs the open dialog and reduces its answer to a path or nothing, returning to the title screen
 * only on a cancel.
 */
#include "open_dialog.h"

#include "atomic_file.h"

namespace orv {

std::optional<std::string> chooseFileToLoad(Game& g, const FileDialogRequest& request, MessagePort& messages,
                                            FileDialogPort& dialogs)
{
    const FileChoice choice = dialogs.chooseOpenFile(request);
    if (choice.outcome == FileDialogOutcome::Cancelled) {
        g.display.screenMode = ScreenMode::Title;
        return std::nullopt;
    }
    // An empty path counts as a failure even if the outcome is Chosen, so a returned path is never
    // empty.
    if (choice.outcome == FileDialogOutcome::Failed || choice.path.empty()) {
        messages.showMessage(fillIn("Unable to open file '%s'", choice.path), "File Open error",
                             MessageIcon::Stop);
        return std::nullopt;
    }
    return choice.path;
}

}  // namespace orv
