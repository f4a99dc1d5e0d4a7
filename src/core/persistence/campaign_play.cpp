/*
 * Starts a campaign's current scenario and moves a campaign on to its next one. playCampaign takes
 * a path, decodes the header, the scenario record at the header's offset and the embedded map
 * behind it, and builds the position in a staged copy of the game that is copied over g only after
 * the last check. advanceCampaign rereads the file named by campaign.path and writes its header
 * back with the next index, so it relies on the path and header that playCampaign stored. The
 * file's header, not the one in memory, decides which scenario playCampaign starts.
 */
#include <algorithm>
#include <climits>
#include <memory>

#include "campaign.h"
#include "embedded_map.h"
#include "file_checks.h"
#include "file_choice.h"
#include "model/model_ops.h"
#include "model/text_field.h"
#include "rules/game_step.h"

namespace orv {
namespace {

// The multiplier startScenario stores in the state. BonusFixed10 and BonusEscalating10 both give
// 2; a mode not listed gives 0.
int32_t bonusMultiplierFor(int32_t bonusArmiesMode)
{
    switch (bonusArmiesMode) {
        case BonusFixed5:
            return 1;
        case BonusFixed10:
            return 2;
        case BonusFixed15:
            return 3;
        case BonusEscalating5:
            return 1;
        case BonusEscalating10:
            return 2;
        default:
            return 0;
    }
}

// The file with its first 1656 bytes replaced by header; true when written,
// a failure reported.
bool rewriteHeader(const std::string& path, const std::vector<uint8_t>& file, const CampaignHeader& header,
                   MessagePort& messages, const WriteCall& write)
{
    // Everything behind the header goes back as it was read. std::copy does not grow the vector,
    // so file must be at least as long as the encoded header; both callers come here only once
    // decodeCampaignHeader has accepted the file.
    std::vector<uint8_t> updated = file;
    const auto bytes = encodeCampaignHeader(header);
    std::copy(bytes.begin(), bytes.end(), updated.begin());
    return writeFileReporting(path, updated, messages, fillIn("Unable to open file '%s'", path),
                              "Increment Scenario Write Error", write);
}

// Brings the record's values into range in place, then judges what is left; after false, some
// players may already be changed. Only the lower limits of the counts are tested here, because
// playCampaign has compared the upper ones before and has its own message for them.
bool recordUsable(ScenarioRecord& r)
{
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (!makePlayerUsable(r.players[p], p)) return false;
    // makeSettingsUsable takes rules and start as one GameSettings, so the record's two parts are
    // joined for the call and copied back afterwards.
    GameSettings settings{r.rules, r.start};
    makeSettingsUsable(settings);
    r.rules = settings.rules;
    r.start = settings.start;
    return r.firstPlayer >= 1 && r.firstPlayer <= kPlayerSlots && r.territoryCount >= 1 &&
           r.continentCount >= 1;
}

// Every start-of-game value a scenario sets, on top of its record.
void startScenario(Game& g, const Campaign& campaign)
{
    const ScenarioRecord& r = campaign.scenario;
    // The settings go in first: bonusMultiplierFor reads the rules further down, and the two start
    // flags set at the end would be overwritten by a later copy of r.start.
    g.settings.start = r.start;
    g.settings.rules = r.rules;
    for (int p = 1; p <= kPlayerSlots; ++p) g.playerRecords[p] = r.players[p];

    g.flags.noGame = 0;
    // Stays 1 until playCampaign has shown the campaign information and clears it.
    g.flags.busy = 1;
    g.state.blockadeActive = 0;
    g.state.markedTerritory = 0;
    g.state.armiesToPlace = 0;
    g.state.fromTerritory = 0;
    g.state.toTerritory = 0;
    enterPhase(g, GamePhase::RoundStart);
    g.state.roundNumber = 1;
    g.state.currentPlayer = r.firstPlayer;
    g.flags.startingPlayer = r.firstPlayer;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g.playerRecords[p];
        // A slot the file holds as StatusDead starts the scenario as StatusActive; an inactive one
        // stays out.
        if (player.status != StatusInactive) player.status = StatusActive;
        player.exchangesWon = 0;
        player.exchangesLost = 0;
        player.hadTurnThisRound = 0;
        std::fill(player.attacksReceived.begin() + 1, player.attacksReceived.end(), 0);
        g.playerHistory[p] = PlayerHistory{};
    }
    std::fill(g.capturesByRound.begin(), g.capturesByRound.begin() + kHistoryRounds, 0);
    g.state.bonusMultiplier = bonusMultiplierFor(g.settings.rules.bonusArmiesMode);
    // Round 1 of a scenario begins with its blockade draw, as a new game's does;
    // nothing of the previous game's steps or computer memory carries over.
    repairLoadedGame(g);
    // Derived from the position, so it has to follow the phase, round and player set above and the
    // repair.
    g.step = stepStateForLoadedGame(g);
    g.computer = ComputerMemory{};

    g.state.campaignActive = 1;
    g.settings.start.settingsLocked = 1;
    g.settings.start.campaignScenarioStarted = 1;
    // currentScenario counts from 0, so index 0 is shown as "Scenario: 1".
    setText(g.map.mapTitle, "Scenario: " + std::to_string(campaign.header.currentScenario + 1));
}

}  // namespace

CampaignInformation campaignInformation(const Campaign& campaign)
{
    return {campaign.header.currentScenario + 1,  campaign.header.scenarioCount,
            textOf(campaign.header.creator),      textOf(campaign.header.title),
            textOf(campaign.header.description),  textOf(campaign.scenario.title),
            textOf(campaign.scenario.description)};
}

LoadOutcome playCampaign(Game& g, Campaign& campaign, MapImage& image, int continuing, MessagePort& messages,
                         FileDialogPort& dialogs, const WriteCall& write)
{
    // Cleared before anything can fail, so a cancelled or failed load leaves g with no active
    // campaign; startScenario sets it again in the staged copy.
    g.state.campaignActive = 0;
    std::string path = campaign.path;
    if (!continuing) {
        const FileChoice chosen = chooseFile(
            FileDialogKind::Open, campaignDialogRequest("Select a Campaign to Load"), messages, dialogs);
        if (chosen.outcome == FileDialogOutcome::Cancelled) {
            g.display.screenMode = ScreenMode::Title;
            return LoadOutcome::Cancelled;
        }
        if (chosen.outcome == FileDialogOutcome::Failed) return LoadOutcome::Failed;
        path = chosen.path;
    }

    const auto file = readFileStart(path, kMaxCampaignFileSize);
    if (!file) {
        messages.showMessage(path, "Unable to Load Campaign", MessageIcon::Stop);
        return LoadOutcome::Failed;
    }
    // Decoding into a local keeps the caller's path and header when the file is short or of the
    // wrong format.
    Campaign loaded;
    loaded.path = path;
    const HeaderRead read = decodeCampaignHeader(*file, file->size(), loaded.header);
    if (read == HeaderRead::Short) return LoadOutcome::Failed;
    if (read == HeaderRead::WrongFormat) {
        messages.showMessage(path, "Unable to use this file format", MessageIcon::Stop);
        return LoadOutcome::Failed;
    }
    // From here on campaign describes the new file, and a later failure does not put the old
    // values back.
    campaign.path = path;
    campaign.header = loaded.header;
    CampaignHeader& header = campaign.header;

    if (header.scenarioCount == 0) {
        messages.showMessage("Campaign contains no scenarios", path, MessageIcon::Stop);
        return LoadOutcome::Failed;
    }
    // With 3 scenarios the playable indices are 0 to 2, and 3 means completed. A restart writes
    // index 0 to the file before the scenario is loaded; declining it comes back as Failed.
    if (header.scenarioCount <= header.currentScenario) {
        messages.showMessage(textOf(header.winnerMessage), "Campaign Completed", MessageIcon::None);
        if (!dialogs.askYesNo("Do you want to restart this campaign?", path)) return LoadOutcome::Failed;
        header.currentScenario = 0;
        if (!rewriteHeader(path, *file, header, messages, write)) return LoadOutcome::Failed;
    }

    // The offset counts from the start of the file. The same reader goes on to decodeEmbeddedMap,
    // which begins where the record ends.
    ByteReader in(std::span<const uint8_t>(*file).subspan(header.scenarioOffsets[header.currentScenario]));
    ScenarioRecord& record = campaign.scenario;
    record = ScenarioRecord{};
    if (!decodeScenarioRecord(in, record) || record.tag != kScenarioTag) return LoadOutcome::Failed;

    if (record.territoryCount > kMaxTerritories || record.continentCount > kMaxContinents) {
        g.territoryCount = 0;
        g.continentCount = 0;
        messages.showMessage("This Map requires a later version of Orvantis", "Incorrect Orvantis Version",
                             MessageIcon::Stop);
        return LoadOutcome::Failed;
    }
    if (!recordUsable(record)) return LoadOutcome::Failed;

    MapImage picture;
    // A plain cast could turn a large unsigned side negative; 3,000,000,000 becomes INT_MAX
    // instead and is still seen as too large rather than below zero.
    const auto side = [](uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, INT_MAX)); };
    if (!createMapImage(picture, side(record.mapWidth), side(record.mapHeight), g.palette, messages))
        return LoadOutcome::Failed;

    // Starting from a copy of g carries over what neither record nor map sets, such as the sounds.
    // The counts must be in place before the map is decoded, since its loops run up to them.
    auto staged = std::make_unique<Game>(g);
    staged->territoryCount = static_cast<int32_t>(record.territoryCount);
    staged->continentCount = static_cast<int32_t>(record.continentCount);
    switch (decodeEmbeddedMap(in, *staged, picture)) {
        case EmbeddedMapRead::Ok:
            break;
        case EmbeddedMapRead::Short:
            return LoadOutcome::Failed;
        case EmbeddedMapRead::NoEndMark:
            messages.showMessage("Campaign failed error check", "Bad file", MessageIcon::Stop);
            return LoadOutcome::Failed;
    }

    // Runs after the map is decoded, because the check that follows needs the territories' owners
    // and armies together with the players' statuses.
    startScenario(*staged, campaign);
    if (const std::string why = whyPositionCannotBePlayed(*staged); !why.empty()) {
        messages.showMessage(impossibleScenarioText(path, header.currentScenario + 1, why),
                             "Unable to Load Campaign", MessageIcon::Stop);
        return LoadOutcome::Failed;
    }
    deriveMapTables(*staged, picture);
    // Game and picture are replaced together, so the territories in g match the image.
    g = *staged;
    image = std::move(picture);

    g.display.screenMode = ScreenMode::Map;
    dialogs.showCampaignInformation(campaignInformation(campaign));
    g.flags.busy = 0;
    snapshotStartPosition(g);
    return LoadOutcome::Loaded;
}

// Gives 1 only when the new header is in the file; campaign.header changes after the write, so
// after a failure it still holds the old index.
int advanceCampaign(Campaign& campaign, MessagePort& messages, const WriteCall& write)
{
    const auto file = readFileStart(campaign.path, kMaxCampaignFileSize);
    if (!file) {
        messages.showMessage(fillIn("Unable to open file '%s'", campaign.path),
                             "Increment Scenario Read Error", MessageIcon::Stop);
        return 0;
    }
    CampaignHeader header;
    const HeaderRead read = decodeCampaignHeader(*file, file->size(), header);
    if (read == HeaderRead::Short) return 0;
    if (read == HeaderRead::WrongFormat) {
        messages.showMessage(campaign.path, "Unable to use this file format", MessageIcon::Stop);
        return 0;
    }

    // The index comes from memory, the rest of the header from the file. With 3 scenarios, index 2
    // becomes 3, which playCampaign takes as completed.
    int next = campaign.header.currentScenario;
    if (next <= header.scenarioCount) ++next;
    header.currentScenario = static_cast<uint8_t>(next);
    if (!rewriteHeader(campaign.path, *file, header, messages, write)) return 0;
    campaign.header = header;
    return 1;
}

}  // namespace orv
