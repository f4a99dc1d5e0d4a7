#include "campaign_file.h"

#include <string_view>

#include "file_checks.h"
#include "model/record_codec.h"

namespace orv {
namespace {

template <size_t N>
bool readText(ByteReader& in, std::array<char, N>& field)
{
    const bool ok = in.raw(std::span<char>(field));
    field[N - 1] = '\0';
    return ok;
}

bool readUint32(ByteReader& in, uint32_t& v)
{
    const auto r = in.int32();
    if (r) v = static_cast<uint32_t>(*r);
    return r.has_value();
}

bool readUint8(ByteReader& in, uint8_t& v)
{
    const auto r = in.uint8();
    if (r) v = *r;
    return r.has_value();
}

}  // namespace

CampaignHeader newCampaignHeader()
{
    CampaignHeader h;
    h.scenarioOffsets[0] = kCampaignHeaderSize;
    return h;
}

std::vector<uint8_t> encodeCampaignHeader(const CampaignHeader& h)
{
    ByteWriter out;
    out.magic(kCampaignMagic);
    out.uint8(0);
    out.uint8(h.formatByte);
    out.raw(std::span<const char>(h.title));
    out.raw(std::span<const char>(h.creator));
    out.uint8(h.scenarioCount);
    out.uint8(h.currentScenario);
    out.uint8(0);
    for (uint32_t offset : h.scenarioOffsets) out.int32(static_cast<int32_t>(offset));
    out.zeros(20);
    out.raw(std::span<const char>(h.description));
    out.raw(std::span<const char>(h.winnerMessage));
    out.zeros(12);
    return std::move(out.bytes());
}

HeaderRead decodeCampaignHeader(std::span<const uint8_t> bytes, size_t fileSize, CampaignHeader& h)
{
    if (bytes.size() < kCampaignHeaderSize) return HeaderRead::Short;
    ByteReader in(bytes.first(kCampaignHeaderSize));
    const bool magicMatches = in.magic(kCampaignMagic);
    in.skip(1);
    CampaignHeader read;
    readUint8(in, read.formatByte);
    if (!magicMatches || read.formatByte != 0) return HeaderRead::WrongFormat;
    readText(in, read.title);
    readText(in, read.creator);
    readUint8(in, read.scenarioCount);
    readUint8(in, read.currentScenario);
    in.skip(1);
    for (uint32_t& offset : read.scenarioOffsets) readUint32(in, offset);
    in.skip(20);
    readText(in, read.description);
    readText(in, read.winnerMessage);

    if (read.scenarioCount > kMaxScenarios) return HeaderRead::Short;
    uint32_t previous = kCampaignHeaderSize;
    for (int i = 0; i <= read.scenarioCount; ++i) {
        const uint32_t offset = read.scenarioOffsets[i];
        if (offset < previous || offset > fileSize) return HeaderRead::Short;
        previous = offset;
    }
    h = read;
    return HeaderRead::Ok;
}

void encodeScenarioRecord(ByteWriter& out, const ScenarioRecord& r)
{
    out.uint8(r.tag);
    out.raw(std::span<const char>(r.title));
    out.raw(std::span<const char>(r.description));
    out.zeros(3);
    encodeStartSettings(out, r.start);
    encodeRuleSettings(out, r.rules);
    for (const Player& p : r.players) encodePlayer(out, p);
    for (const Rgb& c : r.colours) {
        out.uint8(c.blue);
        out.uint8(c.green);
        out.uint8(c.red);
        out.uint8(0);
    }
    out.int32(static_cast<int32_t>(r.territoryCount));
    out.int32(static_cast<int32_t>(r.continentCount));
    out.int32(static_cast<int32_t>(r.mapWidth));
    out.int32(static_cast<int32_t>(r.mapHeight));
    out.uint8(r.firstPlayer);
    out.zeros(15);
}

bool decodeScenarioRecord(ByteReader& in, ScenarioRecord& r)
{
    if (in.remaining() < kScenarioRecordSize) return false;
    readUint8(in, r.tag);
    readText(in, r.title);
    readText(in, r.description);
    in.skip(3);
    decodeStartSettings(in, r.start);
    decodeRuleSettings(in, r.rules);
    for (Player& p : r.players) decodePlayer(in, p);
    for (Rgb& c : r.colours) {
        readUint8(in, c.blue);
        readUint8(in, c.green);
        readUint8(in, c.red);
        in.skip(1);
    }
    readUint32(in, r.territoryCount);
    readUint32(in, r.continentCount);
    readUint32(in, r.mapWidth);
    readUint32(in, r.mapHeight);
    readUint8(in, r.firstPlayer);
    return in.skip(15);
}

FileDialogRequest campaignDialogRequest(const std::string& title)
{
    return {title, {{"Campaigns (*.CMP)", "*.CMP"}, {"All Files (*.*)", "*.*"}}, "CMP"};
}

}  // namespace orv
