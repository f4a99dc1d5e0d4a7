/*
 * Turns a campaign script into the bytes of a campaign file. buildCampaign checks the texts and
 * the number of scenarios, then has buildScenario make one block for each scenario and joins the
 * blocks behind the header. For each block dealScenario plays a fresh Game through its set-up
 * phase, and the position it ends in is encoded together with the map. The first failure stops the
 * whole build: its reason is left in error and nothing is returned.
 */
#include "scenario_builder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "map/map_files.h"
#include "map/map_image.h"
#include "model/text_field.h"
#include "persistence/campaign_file.h"
#include "persistence/defaults.h"
#include "persistence/embedded_map.h"
#include "persistence/value_ranges.h"
#include "port/quiet_ui.h"
#include "rules/game_step.h"

namespace orv::campaignmaker {

namespace {

constexpr int32_t kMaxScenarioArmies = 65000;

// The settings a script may change, by the names the code gives them.
std::map<std::string, std::function<int32_t&(GameSettings&)>> settingFields()
{
    // Each entry returns a reference into the GameSettings it is given, so the caller can assign
    // through it. The written-out return type is needed: without it the lambda would return a copy
    // of the number.
    return {
        {"randomPlagues", [](GameSettings& s) -> int32_t& { return s.rules.randomPlagues; }},
        {"minNewArmies", [](GameSettings& s) -> int32_t& { return s.rules.minNewArmies; }},
        {"maxNewArmies", [](GameSettings& s) -> int32_t& { return s.rules.maxNewArmies; }},
        {"maxArmiesPerTerritory", [](GameSettings& s) -> int32_t& { return s.rules.maxArmiesPerTerritory; }},
        {"territoriesPerArmy", [](GameSettings& s) -> int32_t& { return s.rules.territoriesPerArmy; }},
        {"bonusArmiesMode", [](GameSettings& s) -> int32_t& { return s.rules.bonusArmiesMode; }},
        {"attackScoring", [](GameSettings& s) -> int32_t& { return s.rules.attackScoring; }},
        {"randomRebellions", [](GameSettings& s) -> int32_t& { return s.rules.randomRebellions; }},
        {"freeMoveMode", [](GameSettings& s) -> int32_t& { return s.rules.freeMoveMode; }},
        {"hideNonAdjacent", [](GameSettings& s) -> int32_t& { return s.rules.hideNonAdjacent; }},
        {"blockadeMode", [](GameSettings& s) -> int32_t& { return s.rules.blockadeMode; }},
        {"teamPlay", [](GameSettings& s) -> int32_t& { return s.rules.teamPlay; }},
        {"randomPlayerOrder", [](GameSettings& s) -> int32_t& { return s.rules.randomPlayerOrder; }},
        {"newContinentPenalty", [](GameSettings& s) -> int32_t& { return s.rules.newContinentPenalty; }},
        {"minStartingArmies", [](GameSettings& s) -> int32_t& { return s.start.minStartingArmies; }},
        {"maxStartingArmies", [](GameSettings& s) -> int32_t& { return s.start.maxStartingArmies; }},
        {"territorySelection", [](GameSettings& s) -> int32_t& { return s.start.territorySelection; }},
    };
}

// The limit itself is still allowed: with most = 39 a text of 39 chars passes and one of 40 is
// refused. The length is std::string's size, so it counts bytes.
bool fits(const std::string& text, size_t most, const std::string& what, std::string& error)
{
    if (text.size() <= most) return true;
    error =
        what + " \"" + text.substr(0, 20) + "...\" is longer than " + std::to_string(most) + " characters";
    return false;
}

// Players, settings and the dealt position of one scenario, in the game
// record as a saved game of it would hold them before its first round.
bool dealScenario(const ScriptedScenario& s, Game& g, MapImage& image, std::string& error)
{
    // The defaults go in first, so that a setting the script does not name keeps its default and
    // the script's values later overwrite the rest.
    applyDefaults(g);
    applyDefaultPalette(g);
    QuietUi ui;
    g.state.mapSource = s.mapSource;
    if (!loadMap(g, image, ui)) {
        error = "the built-in map does not load: " + ui.firstMessage;
        return false;
    }
    deriveMapTables(g, image);

    // Without the upper bound the loop below would silently leave out the players past the last
    // slot.
    if (s.players.size() < 2 || s.players.size() > static_cast<size_t>(kPlayerSlots)) {
        error = "scenario \"" + s.title + "\": 2 to 8 players";
        return false;
    }
    int humans = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g.playerRecords[p];
        // Slots count from 1 and the script's list from 0, so slot 3 is filled from s.players[2].
        // Slots beyond the list are made inactive.
        if (p > static_cast<int>(s.players.size())) {
            player.status = StatusInactive;
            continue;
        }
        const ScriptedPlayer& from = s.players[static_cast<size_t>(p - 1)];
        setText(player.name, from.name);
        player.status = StatusActive;
        player.kind = from.kind;
        player.intelligence = from.intelligence;
        player.strategy = from.strategy;
        player.favorsAttacking = from.favorsAttacking;
        player.dislikesHumans = from.dislikesHumans;
        player.cheats = from.cheats;
        player.team = from.team;
        if (from.kind == Human) ++humans;
    }
    // The rest of the function keeps a single human slot number, which is enough only because this
    // check has passed.
    if (humans != 1) {
        error = "scenario \"" + s.title + "\": exactly one human player";
        return false;
    }

    const auto fields = settingFields();
    for (const auto& [name, value] : s.settings) {
        const auto field = fields.find(name);
        if (field == fields.end()) {
            error = "scenario \"" + s.title + "\": no setting named " + name;
            return false;
        }
        field->second(g.settings) = value;
    }
    // Tested after the script's values are in, so that a default the script left alone is checked
    // as well.
    if (g.settings.start.territorySelection != SelectionRandom &&
        g.settings.start.territorySelection != SelectionSemiRandom) {
        error = "scenario \"" + s.title + "\": territories must be dealt (selection 0 or 1)";
        return false;
    }
    // The game brings a setting outside its range into it when it reads the
    // scenario; a scenario that says something else than it plays is refused.
    GameSettings inRange = g.settings;
    // Clamping a copy and comparing it with the original finds a value out of range without
    // repeating the ranges here. The comparison covers the defaults too, not just the settings the
    // script named.
    clampRuleSettings(inRange.rules);
    clampStartSettings(inRange.start);
    if (!(inRange == g.settings)) {
        error = "scenario \"" + s.title + "\": a setting outside its range";
        return false;
    }

    // The deal asks nobody: the human's seat is dealt as a computer's.
    int human = 0;
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status == StatusActive && isHuman(g.playerRecords[p])) human = p;
    g.playerRecords[human].kind = Balanced;
    // Player slots start at 1, so owner 0 means that nobody holds the territory when the deal
    // begins.
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].owner = 0;
    g.flags.noGame = 0;
    enterPhase(g, GamePhase::SetUp);
    // Seeded right before the first step, so that the draws made by the steps start from the
    // script's seed and the same script gives the same deal.
    g.rng.seed(s.seed);
    // The limit of 100 steps turns a set-up that never reaches the first round into an error
    // instead of an endless loop.
    for (int step = 0; step < 100 && g.state.gamePhase != GamePhase::RoundStart; ++step) gameStep(g, ui, 0);
    // The seat must be human again before buildScenario copies the player records, or the scenario
    // would be written without a human player.
    g.playerRecords[human].kind = Human;
    if (g.state.gamePhase != GamePhase::RoundStart) {
        error = "scenario \"" + s.title + "\": the deal did not reach the first round";
        return false;
    }

    // The script's armies come on top of those the deal placed: 3 dealt and 2 extra make 5. The
    // sum is then held between 1 and kMaxScenarioArmies, so no territory ends up empty.
    for (int t = 1; t <= g.territoryCount; ++t) {
        Territory& ter = g.territories[t];
        ter.armies += ter.owner == human ? s.humanArmies : s.computerArmies;
        ter.armies = std::clamp(ter.armies, 1, kMaxScenarioArmies);
    }
    return true;
}

std::optional<std::vector<uint8_t>> buildScenario(const ScriptedScenario& s, std::string& error)
{
    if (!fits(s.title, 39, "scenario title", error) ||
        !fits(s.description, 255, "scenario description", error))
        return std::nullopt;
    // Each scenario gets a new Game, so nothing from the deal before it carries over.
    auto g = std::make_unique<Game>();
    MapImage image;
    if (!dealScenario(s, *g, image, error)) return std::nullopt;

    ScenarioRecord r;
    r.tag = kScenarioTag;
    setText(r.title, s.title);
    setText(r.description, s.description);
    // Settings and players are taken from the game after the deal, not from the script, so the
    // defaults the script did not mention are recorded too.
    r.start = g->settings.start;
    r.rules = g->settings.rules;
    for (int p = 1; p <= kPlayerSlots; ++p) r.players[p] = g->playerRecords[p];
    // The copy starts at entry 10 of the colour table and its length is set by the record, so the
    // table must hold at least 10 + r.colours.size() entries.
    std::copy_n(image.colourTable.begin() + 10, r.colours.size(), r.colours.begin());
    r.territoryCount = static_cast<uint32_t>(g->territoryCount);
    r.continentCount = static_cast<uint32_t>(g->continentCount);
    r.mapWidth = static_cast<uint32_t>(image.mapWidth);
    r.mapHeight = static_cast<uint32_t>(image.mapHeight);
    // The player whose turn it is when the deal stops at the start of the round becomes the
    // scenario's first player.
    r.firstPlayer = static_cast<uint8_t>(g->state.currentPlayer);

    ByteWriter out;
    encodeScenarioRecord(out, r);
    // The map follows its scenario record directly, so every scenario block carries a map of its
    // own.
    encodeEmbeddedMap(out, *g, image);
    return out.bytes();
}

}  // namespace

std::optional<std::vector<uint8_t>> buildCampaign(const CampaignScript& script, std::string& error)
{
    if (!fits(script.title, 39, "campaign title", error) || !fits(script.creator, 39, "creator", error) ||
        !fits(script.description, 255, "campaign description", error) ||
        !fits(script.winnerMessage, 255, "message for the winner", error))
        return std::nullopt;
    if (script.scenarios.empty() || script.scenarios.size() > static_cast<size_t>(kMaxScenarios)) {
        error = "a campaign holds 1 to 251 scenarios";
        return std::nullopt;
    }
    CampaignHeader header = newCampaignHeader();
    setText(header.title, script.title);
    setText(header.creator, script.creator);
    setText(header.description, script.description);
    setText(header.winnerMessage, script.winnerMessage);

    // Room for the header is reserved first, so that file.size() is a true file offset while the
    // scenarios are appended.
    std::vector<uint8_t> file(kCampaignHeaderSize, 0);
    for (const ScriptedScenario& s : script.scenarios) {
        const auto bytes = buildScenario(s, error);
        if (!bytes) return std::nullopt;
        file.insert(file.end(), bytes->begin(), bytes->end());
        // The count goes up before it is used as index, so slot n holds the end of scenario n,
        // which is also where the next one starts. With blocks of 100 and 50 bytes, slots 1 and 2
        // hold kCampaignHeaderSize + 100 and + 150; slot 0 keeps what newCampaignHeader put there.
        header.scenarioCount += 1;
        header.scenarioOffsets[header.scenarioCount] = static_cast<uint32_t>(file.size());
    }
    // The header can be encoded only now that its count and offsets are complete. It must not be
    // longer than the kCampaignHeaderSize bytes reserved, or it would overwrite the first
    // scenario.
    const auto headerBytes = encodeCampaignHeader(header);
    std::copy(headerBytes.begin(), headerBytes.end(), file.begin());
    return file;
}

}  // namespace orv::campaignmaker
