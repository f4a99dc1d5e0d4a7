/*
 * Turns saved games into campaign scenarios and writes them into campaign files. A saved game is
 * first read into a ScenarioSource of its own, so a damaged or unsuitable one is turned down
 * before the running program's Game is touched. Its owners and armies then go into the Game, the
 * map it names is loaded around them, and record and map are encoded together and appended to the
 * file at campaign.path. Creating a campaign writes a header without scenarios first and then runs
 * that same path for each scenario the user wants to add.
 */
#include <algorithm>
#include <memory>

#include "campaign.h"
#include "embedded_map.h"
#include "file_checks.h"
#include "file_choice.h"
#include "model/record_codec.h"
#include "model/text_field.h"
#include "saved_game.h"

namespace orv {
namespace {

// Upper limit for the armies on one territory of a scenario; larger counts in a saved game are
// lowered to it, not refused.
constexpr int32_t kMaxScenarioArmies = 65000;

// Holds the parts of a saved game while they are checked. Players and territories count from 1, as
// in Game, so element 0 of the first three arrays stays unused.
struct ScenarioSource {
    std::array<Player, kPlayerSlots + 1> players{};
    int32_t territoryCount = 0;
    std::array<int32_t, kMaxTerritories + 1> owners{};
    std::array<int32_t, kMaxTerritories + 1> armies{};
    GameStateBlock state;
    GameSettings settings;
    std::array<Rgb, 16> colours{};
};

// Silent makes addScenario give up without a message box; the last two outcomes each get their own
// text there.
enum class SourceRead { Ok, Silent, TooFewPlayers, NotOneHuman };

// The parts of a saved game that a scenario keeps.
SourceRead readScenarioSource(std::span<const uint8_t> bytes, ScenarioSource& s)
{
    ByteReader in(bytes);
    if (!in.magic(kSavedGameMagic)) return SourceRead::Silent;
    int active = 0;
    int humans = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = s.players[p];
        if (!decodePlayer(in, player) || !makePlayerUsable(player, p) || !in.skip(8000))
            return SourceRead::Silent;
        // Only active players count, so a human who is no longer active does not make the game
        // qualify. One active human and one active computer player are the least that passes both
        // checks below.
        if (player.status == StatusActive) {
            ++active;
            if (isHuman(player)) ++humans;
        }
    }
    if (active < 2) return SourceRead::TooFewPlayers;
    if (humans != 1) return SourceRead::NotOneHuman;

    const auto count = in.int32();
    // The count comes from the file and bounds the loop that fills owners and armies, so it must
    // be checked before either array is indexed.
    if (!count || *count < 1 || *count > kMaxTerritories) return SourceRead::Silent;
    s.territoryCount = *count;
    for (int t = 1; t <= s.territoryCount; ++t) {
        const auto owner = in.int32(), armies = in.int32();
        if (!owner || !armies || !isOwnerValue(*owner)) return SourceRead::Silent;
        s.owners[t] = *owner;
        // A bad owner refuses the whole saved game, but an odd army count is only pulled into
        // range: 0 becomes 1 and 70000 becomes 65000.
        s.armies[t] = std::clamp(*armies, 1, kMaxScenarioArmies);
    }
    if (!in.skip(kGameFlagsBlockSize) || !decodeGameState(in, s.state) ||
        !stateUsable(s.state, s.territoryCount))
        return SourceRead::Silent;
    if (!decodeRuleSettings(in, s.settings.rules) || !decodeStartSettings(in, s.settings.start) ||
        !in.skip(8000))
        return SourceRead::Silent;
    makeSettingsUsable(s.settings);
    for (Rgb& c : s.colours) {
        // The initialisers run from left to right, so they take the bytes in file order: blue,
        // green, red and one unused. The Rgb below is built in the opposite order.
        const auto b = in.uint8(), gr = in.uint8(), r = in.uint8(), unused = in.uint8();
        if (!b || !gr || !r || !unused) return SourceRead::Silent;
        c = Rgb{*r, *gr, *b};
    }
    // The magic stands at the end of a saved game as well as at its start. Finding it here shows
    // that the file was not cut short and that the reads above stayed in step with its layout.
    return in.skip(4) && in.magic(kSavedGameMagic) ? SourceRead::Ok : SourceRead::Silent;
}

// Shows the fields' present texts for editing and stores both only when the dialog is confirmed,
// so a cancel leaves the fields as they were. setText cuts what does not fit: a 40-byte title
// keeps 39 characters.
bool askTexts(FileDialogPort& dialogs, TitleBoxMode mode, auto& titleField, auto& textField)
{
    std::string title = textOf(titleField);
    std::string text = textOf(textField);
    if (!dialogs.enterTitleAndDescription(mode, title, text)) return false;
    setText(titleField, title);
    setText(textField, text);
    return true;
}

// Rewrites the campaign file with one more scenario at its end. 1 when written.
int appendScenario(Campaign& campaign, const std::vector<uint8_t>& scenarioBytes,
                   const std::string& savedGamePath, MessagePort& messages, const WriteCall& write)
{
    const auto file = readFileStart(campaign.path, kMaxCampaignFileSize);
    if (!file) {
        messages.showMessage(campaign.path, "Unable to modify campaign file", MessageIcon::Stop);
        return 0;
    }
    // The header is read from the file again instead of taken from campaign.header, so the offsets
    // used below are the ones that match the bytes being copied.
    CampaignHeader header;
    const HeaderRead read = decodeCampaignHeader(*file, file->size(), header);
    if (read == HeaderRead::Short) return 0;
    if (read == HeaderRead::WrongFormat) {
        messages.showMessage(campaign.path, "Unable to this file format", MessageIcon::Stop);
        return 0;
    }
    // With 251 scenarios the end offset sits in slot 251, the last of the 252, so one more would
    // have nowhere to store its end.
    if (header.scenarioCount >= kMaxScenarios) {
        messages.showMessage("Campaign contains maximum number of scenarios", savedGamePath,
                             MessageIcon::Stop);
        return 0;
    }

    // The end of the last scenario is the start of the new one. In a campaign without scenarios
    // that is 1656, right behind the header; adding 5000 bytes then sets entry 1 to 6656.
    const uint32_t start = header.scenarioOffsets[header.scenarioCount];
    header.scenarioCount += 1;
    header.scenarioOffsets[header.scenarioCount] = start + static_cast<uint32_t>(scenarioBytes.size());
    // decodeCampaignHeader has made sure that start lies between the end of the header and the end
    // of the file, so this range is valid and leaves room for the new header. Bytes behind the
    // last scenario are dropped.
    std::vector<uint8_t> updated(file->begin(), file->begin() + start);
    updated.insert(updated.end(), scenarioBytes.begin(), scenarioBytes.end());
    const auto headerBytes = encodeCampaignHeader(header);
    std::copy(headerBytes.begin(), headerBytes.end(), updated.begin());

    if (!writeFileReporting(campaign.path, updated, messages, campaign.path, "Unable to modify campaign file",
                            write))
        return 0;
    // Updated only after the write succeeded, so the header in memory keeps matching the file when
    // it fails.
    campaign.header = header;
    messages.showMessage(fillIn("Campaign has %i scenario(s)", std::to_string(header.scenarioCount)),
                         textOf(header.title), MessageIcon::None);
    return 1;
}

}  // namespace

int addScenario(Game& g, Campaign& campaign, MapImage& image, const MapLoader& loadMap, MessagePort& messages,
                FileDialogPort& dialogs, const WriteCall& write)
{
    // Adding a scenario overwrites the territories and loads another map into g and image, which
    // would ruin a game in progress.
    if (g.flags.noGame == 0) {
        messages.showMessage("Please exit the current game before you edit a campaign", "Exit Game",
                             MessageIcon::None);
        return 0;
    }
    const FileChoice choice = chooseFile(FileDialogKind::Open, loadSavedGameRequest(), messages, dialogs);
    if (choice.outcome != FileDialogOutcome::Chosen) return 0;
    // Cleared so that nothing of an earlier scenario remains: the text dialog starts out empty and
    // player slot 0, which is not filled below, stays at its defaults.
    campaign.scenario = ScenarioRecord{};

    const auto bytes = readFileStart(choice.path, savedGameSize(kMaxTerritories));
    if (!bytes) {
        messages.showMessage(choice.path, "Unable to Load Game", MessageIcon::Stop);
        return 0;
    }
    auto source = std::make_unique<ScenarioSource>();
    switch (readScenarioSource(*bytes, *source)) {
        case SourceRead::Ok:
            break;
        case SourceRead::Silent:
            return 0;
        case SourceRead::TooFewPlayers:
            messages.showMessage("Selected game does not have enough players to qualify as a scenario",
                                 "Unable to add Scenario to Campaign", MessageIcon::Stop);
            return 0;
        case SourceRead::NotOneHuman:
            messages.showMessage("Scenarios must have only one human player",
                                 "Unable to add Scenario to Campaign", MessageIcon::Stop);
            return 0;
    }
    messages.showMessage("Saved Game Loaded", choice.path, MessageIcon::None);

    ScenarioRecord& record = campaign.scenario;
    for (int p = 1; p <= kPlayerSlots; ++p) record.players[p] = source->players[p];
    record.rules = source->settings.rules;
    record.start = source->settings.start;
    record.colours = source->colours;
    // Goes in before loadMap, which leaves owners and armies alone, so that g holds map and
    // position together when encodeEmbeddedMap gets it.
    for (int t = 1; t <= source->territoryCount; ++t) {
        g.territories[t].owner = source->owners[t];
        g.territories[t].armies = source->armies[t];
    }

    const std::string mapPath = textOf(source->state.mapPath);
    if (!loadMap(g, image, source->state.mapSource, mapPath)) {
        messages.showMessage(fillIn("Unable to load map: '%s'", mapPath), "File Open error",
                             MessageIcon::Stop);
        g.display.screenMode = ScreenMode::Title;
        return 0;
    }
    messages.showMessage(mapPath, "Referenced map loaded", MessageIcon::None);

    // The sizes and counts below come from the loaded map, not from the saved game, so they can
    // only be filled in after loadMap.
    record.tag = kScenarioTag;
    record.firstPlayer = static_cast<uint8_t>(source->state.currentPlayer);
    record.mapWidth = static_cast<uint32_t>(image.mapWidth);
    record.mapHeight = static_cast<uint32_t>(image.mapHeight);
    record.territoryCount = static_cast<uint32_t>(g.territoryCount);
    record.continentCount = static_cast<uint32_t>(g.continentCount);

    int result = 0;
    if (askTexts(dialogs, TitleBoxMode::Scenario, record.title, record.description)) {
        ByteWriter out;
        encodeScenarioRecord(out, record);
        encodeEmbeddedMap(out, g, image);
        result = appendScenario(campaign, out.bytes(), choice.path, messages, write);
    }
    // Reached after a cancelled dialog and a failed write as well, so the image loaded for this
    // scenario is released in each case.
    destroyMapImage(image);
    return result;
}

int createCampaign(Game& g, Campaign& campaign, MapImage& image, const MapLoader& loadMap,
                   MessagePort& messages, FileDialogPort& dialogs, const WriteCall& write)
{
    if (g.flags.noGame == 0) {
        messages.showMessage("Please end the current game first", "Exit Game", MessageIcon::None);
        return 0;
    }
    const FileChoice choice = chooseFile(FileDialogKind::Save, campaignDialogRequest("Save Campaign as"),
                                         messages, dialogs, kPathSize - 1);
    if (choice.outcome != FileDialogOutcome::Chosen) return 0;

    CampaignHeader header = newCampaignHeader();
    // Both text dialogs come before the write, so cancelling either one leaves no new file behind
    // and an existing one unchanged.
    if (!askTexts(dialogs, TitleBoxMode::Campaign, header.title, header.description)) return 0;
    if (!askTexts(dialogs, TitleBoxMode::Winner, header.creator, header.winnerMessage)) return 0;

    if (!writeFileReporting(choice.path, encodeCampaignHeader(header), messages,
                            fillIn("Unable to open file '%s'", choice.path), "Create Campaign Error", write))
        return 0;
    // Must be set before the loop below, because addScenario appends to the file at campaign.path.
    campaign.path = choice.path;
    campaign.header = header;

    messages.showMessage("Campaign Created", campaign.path, MessageIcon::None);
    // The result of addScenario is ignored on purpose: a scenario that fails or is cancelled
    // leaves the campaign valid, and the question is asked again until the answer is No.
    while (dialogs.askYesNo("Add a scenario to this campaign?", campaign.path))
        addScenario(g, campaign, image, loadMap, messages, dialogs, write);
    return 1;
}

}  // namespace orv
