/*
 * Runs the open or save dialog and sorts its answer into chosen, cancelled or failed, showing the
 * failure message itself so that callers need none.
 */
#include "file_choice.h"

#include "atomic_file.h"

namespace orv {

FileChoice chooseFile(FileDialogKind kind, const FileDialogRequest& request, MessagePort& messages,
                      FileDialogPort& dialogs, size_t longestPath)
{
    FileChoice choice =
        kind == FileDialogKind::Open ? dialogs.chooseOpenFile(request) : dialogs.chooseSaveFile(request);
    // Tested first, since a cancelled dialog with an empty path would otherwise be reported as a
    // failure.
    if (choice.outcome == FileDialogOutcome::Cancelled) return {FileDialogOutcome::Cancelled, {}};
    if (choice.outcome == FileDialogOutcome::Failed || choice.path.empty() ||
        choice.path.size() > longestPath) {
        messages.showMessage(fillIn("Unable to open file '%s'", choice.path), "File Open error",
                             MessageIcon::Stop);
        return {FileDialogOutcome::Failed, choice.path};
    }
    return choice;
}

}  // namespace orv
