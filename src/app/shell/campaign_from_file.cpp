#include "shell/campaign_from_file.h"

#include "settings/game_text.h"
#include "shell/main_window.h"
#include "shell/qt_file_dialogs.h"

namespace orv {

// Campaign play has no command in the window yet: say so plainly rather
// than start something else.
void loadCampaignFrom(MainWindow& window, const std::string& path)
{
    window.runModal([&] {
        QtMessages(&window).showMessage(
            "Campaigns cannot be played in this version yet, so the campaign '" + path + "' was not opened.",
            "Load Campaign", MessageIcon::Information);
    });
}

}  // namespace orv
