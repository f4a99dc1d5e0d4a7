#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/byte_codec.h"
#include "model/game.h"
#include "port/file_dialog_port.h"

namespace orv {

// At the start of every campaign file, followed by a 0 byte.
inline constexpr std::string_view kCampaignMagic = "WinOrvaCampaignFile";
inline constexpr size_t kCampaignHeaderSize = 1656;
inline constexpr size_t kScenarioRecordSize = 1668;
inline constexpr int kMaxScenarios = 251;
inline constexpr int kScenarioOffsetSlots = 252;
inline constexpr uint8_t kScenarioTag = 9;
// Large enough for 251 scenarios on the largest pictures a map image takes.
inline constexpr size_t kMaxCampaignFileSize = size_t{256} * 1024 * 1024;

struct CampaignHeader {
    uint8_t formatByte = 0;  // must be 0
    std::array<char, 40> title{};
    std::array<char, 40> creator{};
    uint8_t scenarioCount = 0;
    // The scenario to play next, from 0; at or above scenarioCount once the
    // campaign is completed.
    uint8_t currentScenario = 0;
    // Entry i: where scenario i starts; entry scenarioCount: the end of the
    // last one, where the next is written.
    std::array<uint32_t, kScenarioOffsetSlots> scenarioOffsets{};
    std::array<char, 256> description{};
    std::array<char, 256> winnerMessage{};
};

struct ScenarioRecord {
    uint8_t tag = 0;
    std::array<char, 40> title{};
    std::array<char, 256> description{};
    StartSettingsBlock start;
    RuleSettingsBlock rules;
    std::array<Player, kPlayerSlots + 1> players{};  // slot 0 stays all zero
    std::array<Rgb, 16> colours{};                   // the saved game's colour entries 10..25; never applied
    uint32_t territoryCount = 0;
    uint32_t continentCount = 0;
    uint32_t mapWidth = 0;
    uint32_t mapHeight = 0;
    uint8_t firstPlayer = 0;
};

// The campaign the program is working on: the file, and the header and
// scenario record last read or made.
struct Campaign {
    std::string path;
    CampaignHeader header;
    ScenarioRecord scenario;
};

// A header with its magic and the first scenario's offset, all else empty.
CampaignHeader newCampaignHeader();

std::vector<uint8_t> encodeCampaignHeader(const CampaignHeader& h);

enum class HeaderRead {
    Ok,
    Short,        // also a header whose counts or offsets cannot be used
    WrongFormat,  // a differing magic or a format byte other than 0
};

// fileSize bounds the offsets: every offset up to scenarioCount must lie
// between the end of the header and the end of the file, in order, and
// scenarioCount is at most 251.
HeaderRead decodeCampaignHeader(std::span<const uint8_t> bytes, size_t fileSize, CampaignHeader& h);

void encodeScenarioRecord(ByteWriter& out, const ScenarioRecord& r);
// False on a short read. Texts come back NUL-terminated.
bool decodeScenarioRecord(ByteReader& in, ScenarioRecord& r);

FileDialogRequest campaignDialogRequest(const std::string& title);

}  // namespace orv
