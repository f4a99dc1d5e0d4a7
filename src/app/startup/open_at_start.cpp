/*
 * Passes the start request's file to the matching command of the main window and returns; only the
 * saved game's path goes through toPathBytes first, and Nothing leaves the window untouched.
 */
#include "startup/open_at_start.h"

#include "settings/game_text.h"
#include "shell/main_window.h"

namespace orv {

void openAtStart(MainWindow& window, const StartRequest& request)
{
    switch (request.open) {
        case StartRequest::Open::Nothing:
            return;
        case StartRequest::Open::SavedGame:
            window.loadGameFrom(toPathBytes(request.file));
            return;
        case StartRequest::Open::Campaign:
            window.openCampaignFile(request.file);
            return;
        case StartRequest::Open::Replay:
            window.watchReplayFile(request.file);
            return;
    }
}

}  // namespace orv
