#include "startup/open_at_start.h"

#include "settings/game_text.h"
#include "shell/campaign_from_file.h"
#include "shell/main_window.h"

namespace orv {

void openAtStart(MainWindow& window, const StartRequest& request)
{
    const std::string path = toPathBytes(request.file);
    switch (request.open) {
        case StartRequest::Open::Nothing:
            return;
        case StartRequest::Open::SavedGame:
            window.loadGameFrom(path);
            return;
        case StartRequest::Open::Campaign:
            loadCampaignFrom(window, path);
            return;
    }
}

}  // namespace orv
