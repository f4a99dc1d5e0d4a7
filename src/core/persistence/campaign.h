#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "atomic_file.h"
#include "campaign_file.h"
#include "load_outcome.h"
#include "map/map_image.h"
#include "model/game.h"
#include "port/file_dialog_port.h"
#include "port/message_port.h"

namespace orv {

// Loads the map that mapSource and mapPath name into g and image (as Load
// Game does), leaving every territory's owner and armies as they are. True on
// success; it shows the messages of its own failures.
using MapLoader =
    std::function<bool(Game& g, MapImage& image, MapSource mapSource, const std::string& mapPath)>;

// "Create a Campaign": asks for the file, the campaign's texts and the
// winner's, writes the header, then offers to add scenarios until told No.
// 1 when the file was created.
int createCampaign(Game& g, Campaign& campaign, MapImage& image, const MapLoader& loadMap,
                   MessagePort& messages, FileDialogPort& dialogs, const WriteCall& write = {});

// Appends a scenario made from a saved game to the campaign at
// campaign.path. Loads the map the saved game names through loadMap and
// frees the image again afterwards. 1 when the scenario was added.
int addScenario(Game& g, Campaign& campaign, MapImage& image, const MapLoader& loadMap, MessagePort& messages,
                FileDialogPort& dialogs, const WriteCall& write = {});

// Loads the campaign's current scenario into g and image and starts it in
// RoundStart ("Load Campaign" with continuing 0, which asks for the file; the
// next scenario after a game ends with continuing 1, which uses
// campaign.path). On Loaded the game is ready: the caller creates the status
// panel, recomputes the scroll ranges, recolours the territories, repaints
// and starts the step timer, ending the game if the timer fails. Cancelled
// (only with continuing 0) when the dialog was, which also sets screenMode to
// ScreenMode::Title; Failed leaves the caller to apply the defaults.
LoadOutcome playCampaign(Game& g, Campaign& campaign, MapImage& image, int continuing, MessagePort& messages,
                         FileDialogPort& dialogs, const WriteCall& write = {});

// After a human player has won a campaign game: the campaign file's
// currentScenario moves on by one. 1 when the file was updated.
int advanceCampaign(Campaign& campaign, MessagePort& messages, const WriteCall& write = {});

// "Scenario #%i. Campaign has %i scenarios." and the texts of the view.
CampaignInformation campaignInformation(const Campaign& campaign);

}  // namespace orv
