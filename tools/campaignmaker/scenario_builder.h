#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "campaign_script.h"

namespace orv::campaignmaker {

// The bytes of the campaign file the script describes, every scenario dealt
// on the real rules from its seed, its current scenario the first; or
// nothing with a one-line reason.
std::optional<std::vector<uint8_t>> buildCampaign(const CampaignScript& script, std::string& error);

}  // namespace orv::campaignmaker
