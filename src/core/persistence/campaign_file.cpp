/*
 * Converts campaign headers and scenario records to and from their bytes in a campaign file. Each
 * layout is written down once, as a template that runs with a FieldWriter to encode and a
 * FieldReader to decode, so the two directions cannot drift apart. The order of the calls in these
 * templates is the file format; moving or resizing one makes existing campaigns unreadable.
 * Decoding a header also checks its offsets, which the code that appends scenarios relies on.
 */
#include "campaign_file.h"

#include <string_view>

#include "file_checks.h"
#include "model/field_codec.h"
#include "model/record_codec.h"

namespace orv {
namespace {

// After the magic.
template <class H, class F>
void headerFields(H& h, F& f)
{
    // The 0 byte that follows the 19 characters of the magic.
    f.constant8(0);
    f.u8(h.formatByte);
    f.text(h.title);
    f.text(h.creator);
    f.u8(h.scenarioCount);
    f.u8(h.currentScenario);
    // Brings the header to 104 bytes, so the offsets start on a multiple of four.
    f.constant8(0);
    for (auto& offset : h.scenarioOffsets) f.i32(offset);
    f.zeros(20);
    f.text(h.description);
    f.text(h.winnerMessage);
    f.zeros(12);
}

// The territory counts and picture sizes come after the players and colours, and the zeros fill
// gaps that belong to the format.
template <class R, class F>
void scenarioFields(R& r, F& f)
{
    f.u8(r.tag);
    f.text(r.title);
    f.text(r.description);
    f.zeros(3);
    f.record(r.start, encodeStartSettings, decodeStartSettings);
    f.record(r.rules, encodeRuleSettings, decodeRuleSettings);
    for (auto& p : r.players) f.record(p, encodePlayer, decodePlayer);
    for (auto& c : r.colours) {
        f.u8(c.blue);
        f.u8(c.green);
        f.u8(c.red);
        f.constant8(0);
    }
    f.i32(r.territoryCount);
    f.i32(r.continentCount);
    f.i32(r.mapWidth);
    f.i32(r.mapHeight);
    f.u8(r.firstPlayer);
    f.zeros(15);
}

}  // namespace

CampaignHeader newCampaignHeader()
{
    CampaignHeader h;
    // Entry 0 is also the end of an empty campaign, so the first scenario is written right behind
    // the header.
    h.scenarioOffsets[0] = kCampaignHeaderSize;
    return h;
}

std::vector<uint8_t> encodeCampaignHeader(const CampaignHeader& h)
{
    ByteWriter out;
    out.magic(kCampaignMagic);
    encodeWith(out, h, headerFields<const CampaignHeader, FieldWriter>);
    return std::move(out.bytes());
}

// Sets h only on Ok; after any other result the caller's header is unchanged.
HeaderRead decodeCampaignHeader(std::span<const uint8_t> bytes, size_t fileSize, CampaignHeader& h)
{
    if (bytes.size() < kCampaignHeaderSize) return HeaderRead::Short;
    ByteReader in(bytes.first(kCampaignHeaderSize));
    const bool magicMatches = in.magic(kCampaignMagic);
    CampaignHeader read;
    decodeWith(in, read, headerFields<CampaignHeader, FieldReader>);
    if (!magicMatches || read.formatByte != 0) return HeaderRead::WrongFormat;

    if (read.scenarioCount > kMaxScenarios) return HeaderRead::Short;
    uint32_t previous = kCampaignHeaderSize;
    // Includes entry scenarioCount, the end of the last scenario: with 2 scenarios, entries 0, 1
    // and 2 are checked. Equal neighbours pass, later entries are not looked at.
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
    encodeWith(out, r, scenarioFields<const ScenarioRecord, FieldWriter>);
}

bool decodeScenarioRecord(ByteReader& in, ScenarioRecord& r)
{
    // The size is checked first, so a record that is cut short leaves r untouched.
    return in.remaining() >= kScenarioRecordSize &&
           decodeWith(in, r, scenarioFields<ScenarioRecord, FieldReader>);
}

FileDialogRequest campaignDialogRequest(const std::string& title)
{
    return {title, {{"Campaigns (*.CMP)", "*.CMP"}, {"All Files (*.*)", "*.*"}}, "CMP"};
}

}  // namespace orv
