#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/blocks.h"

namespace orv::campaignmaker {

struct ScriptedPlayer {
    std::string name;
    int32_t kind = 0;  // PlayerKind
    int32_t intelligence = 5;
    int32_t strategy = 0;
    int32_t favorsAttacking = 0;
    int32_t dislikesHumans = 0;
    int32_t cheats = 0;
    int32_t team = 0;
};

// One scenario as its script describes it: a built-in map, the players in
// slot order, settings to change from the defaults, the seed that deals the
// territories, and armies to add to (or take from) each side's territories
// once dealt.
struct ScriptedScenario {
    std::string title;
    std::string description;
    MapSource mapSource = MapSource::Orvantis;  // a built-in map
    uint32_t seed = 1;
    std::vector<ScriptedPlayer> players;
    std::map<std::string, int32_t> settings;  // rule and start setting names
    int32_t humanArmies = 0;                  // per territory of the human
    int32_t computerArmies = 0;               // per territory of each computer player
};

struct CampaignScript {
    std::string title;
    std::string creator;
    std::string description;
    std::string winnerMessage;
    std::vector<ScriptedScenario> scenarios;
};

// The script in the JSON file at path, or nothing with a one-line reason.
std::optional<CampaignScript> readCampaignScript(const std::string& path, std::string& error);

}  // namespace orv::campaignmaker
