/*
 * Builds a game that can be stepped with nobody at the keyboard. The defaults are laid down first,
 * then the first source given wins: a campaign scenario, a saved game, or a configuration (or the
 * plain defaults) with a map. Active humans become balanced computer players in a campaign or in
 * the plain defaults, but make a configuration file or a saved game unfit. The same game record
 * and map image pass through the chosen loader, and finish packs them for the caller. A failure
 * leaves its reason in error and gives back an empty result.
 */
#include "sim_setup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map/map_files.h"
#include "map/map_image.h"
#include "model/regular_file.h"
#include "model/text_field.h"
#include "persistence/campaign.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "port/quiet_ui.h"
#include "rules/phase_entry.h"

namespace orv::sim {

namespace {

// No more than the largest map the readers take: a device or an endless
// file is not read into memory.
bool readMapBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    auto read = readRegularFileStart(path, kMaxMapFileBytes);
    if (!read) return false;
    bytes = std::move(*read);
    return true;
}

// Only the first message the loader showed is added, in brackets after the fallback.
std::string describe(const QuietUi& ui, const std::string& fallback)
{
    return ui.firstMessage.empty() ? fallback : fallback + " (" + ui.firstMessage + ")";
}

// Takes one of three routes: a built-in map by its name, a map file that loadMap reads by path, or
// a blob decoded from the bytes already in memory. The derived tables are computed only once a
// route has succeeded.
bool loadSimMap(Game& g, MapImage& image, const std::string& spec, std::string& error)
{
    QuietUi ui;
    bool loaded = false;
    if (spec == "orvantis" || spec == "australia") {
        g.state.mapSource = spec == "orvantis" ? MapSource::Orvantis : MapSource::Australia;
        loaded = loadMap(g, image, ui);
    } else {
        std::vector<uint8_t> bytes;
        // An empty file must stop here, because the first byte is looked at next.
        if (!readMapBytes(spec, bytes) || bytes.empty()) {
            error = "cannot read map file " + spec;
            return false;
        }
        // The characters '3' and '6' choose the reader that works from the path; any other first
        // byte sends the bytes to the blob reader.
        if (bytes[0] == '3' || bytes[0] == '6') {
            // The reader opens the file by the path in the game record.
            if (spec.size() >= g.state.mapPath.size()) {
                // A path exactly as long as the field is refused too, so an accepted one leaves at
                // least one byte over.
                error = "map path too long: " + spec;
                return false;
            }
            g.state.mapSource = MapSource::MapFile;
            setText(g.state.mapPath, spec);
            loaded = loadMap(g, image, ui);
        } else {
            // Old links are cleared before the blob is read, so that they cannot count in the
            // graph test below.
            for (Territory& t : g.territories) t.neighbours.fill(0);
            g.state.mapSource = MapSource::MapFile;
            g.state.mapType = 6;
            // The graph is tested only when the blob was read, since a failed read leaves nothing
            // worth testing.
            loaded = readInternalMapBlob(bytes, g, image, ui) && mapGraphIsUsable(g);
        }
    }
    if (!loaded) {
        error = describe(ui, "unusable map " + spec);
        return false;
    }
    deriveMapTables(g, image);
    return true;
}

// The map a saved game names, read again as Load Game does. The file holds
// the owners and armies of its own territory count only, so a map that has
// changed since cannot carry the game.
bool reloadSavedMap(Game& g, MapImage& image, const std::string& path, std::string& error)
{
    QuietUi ui;
    // Taken before loadMap, which puts the map's own count in the same field; read afterwards, the
    // two counts could not differ.
    const int32_t savedCount = g.territoryCount;
    const std::string mapPath = textOf(g.state.mapPath);
    if (!loadMap(g, image, ui)) {
        error = describe(ui, "the map of saved game " + path + " does not load: " + mapPath);
        return false;
    }
    if (g.territoryCount != savedCount) {
        error = "saved game " + path + " holds " + std::to_string(savedCount) + " territories, its map " +
                std::to_string(g.territoryCount);
        return false;
    }
    deriveMapTables(g, image);
    return true;
}

// A file that would need someone at the keyboard cannot be simulated.
bool fitForComputers(const Game& g, std::string& error)
{
    // Slots count from 1. A human in an inactive slot does no harm, as only active ones would be
    // waited for.
    for (int p = 1; p <= kPlayerSlots; ++p) {
        const Player& player = g.playerRecords[p];
        if (player.status == StatusActive && player.kind == Human) {
            error = "the configuration has an active human player (slot " + std::to_string(p) + ")";
            return false;
        }
    }
    if (g.settings.start.territorySelection == SelectionManual) {
        error = "the configuration uses \"Manual\" territory selection";
        return false;
    }
    return true;
}

// The scenario as the campaign's loader starts it, from a copy of the file
// whose current scenario is the one asked for (the loader plays the current
// one). The human's slot, or 0 with error set.
int loadScenario(Game& g, MapImage& image, const Options& o, std::string& error)
{
    // A failed read gives an empty vector, and the test of read below comes first, so the header
    // decoder is not called for it.
    auto read = readRegularFileStart(o.campaign, kMaxCampaignFileSize);
    std::vector<uint8_t> bytes = read ? std::move(*read) : std::vector<uint8_t>{};
    CampaignHeader header;
    if (!read || decodeCampaignHeader(bytes, bytes.size(), header) != HeaderRead::Ok) {
        error = "cannot read campaign " + o.campaign;
        return 0;
    }
    if (o.scenario > header.scenarioCount) {
        error = o.campaign + " has " + std::to_string(header.scenarioCount) + " scenarios";
        return 0;
    }
    // The option counts scenarios from 1 and the header from 0: scenario 3 is stored as 2.
    header.currentScenario = static_cast<uint8_t>(o.scenario - 1);
    const auto headerBytes = encodeCampaignHeader(header);
    // Only the header in memory is replaced; the scenario data behind it and the user's campaign
    // file stay as they were.
    std::copy(headerBytes.begin(), headerBytes.end(), bytes.begin());
    char name[] = "/tmp/orvantis-sim-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        error = "cannot make a scratch file";
        return 0;
    }
    // A short write counts as a failure, and the loader is then not run on a truncated copy.
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    QuietUi ui;
    Campaign campaign;
    campaign.path = name;
    const bool loaded = written && playCampaign(g, campaign, image, 1, ui, ui) == LoadOutcome::Loaded;
    // Removed before the outcome is looked at, so neither a success nor a failure leaves the
    // scratch file behind.
    unlink(name);
    if (!loaded) {
        error = describe(ui, "cannot start scenario " + std::to_string(o.scenario) + " of " + o.campaign);
        return 0;
    }
    // Every active human is turned into a computer player. Should there be several, seat ends as
    // the highest of their slots.
    int seat = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = g.playerRecords[p];
        if (player.status != StatusActive || player.kind != Human) continue;
        seat = p;
        player.kind = Balanced;
        player.intelligence = o.seatIntelligence;
        player.strategy = StrategyStandard;
    }
    if (seat == 0) error = "scenario " + std::to_string(o.scenario) + " has no human player";
    return seat;
}

PreparedGame finish(std::unique_ptr<Game> g, const MapImage& image)
{
    PreparedGame p;
    p.colours.colourTable = image.colourTable;
    // The name must be copied before the move in the next statement, which leaves g null.
    p.mapName = textOf(g->state.mapPath);
    p.game = std::move(g);
    return p;
}

}  // namespace

PreparedGame prepareGame(const Options& options, std::string& error)
{
    auto g = std::make_unique<Game>();
    applyDefaultPalette(*g);
    applyDefaults(*g);
    MapImage image;
    if (!options.campaign.empty()) {
        const int seat = loadScenario(*g, image, options, error);
        // Seat 0 stands for every failure of loadScenario, and error already holds the reason.
        if (seat == 0) return {};
        PreparedGame p = finish(std::move(g), image);
        // Replaces the map path that finish put there, so that the name tells which scenario is
        // played.
        p.mapName = options.campaign + " scenario " + std::to_string(options.scenario);
        p.seat = seat;
        return p;
    }
    if (!options.load.empty()) {
        QuietUi ui;
        if (readSavedGameFile(*g, options.load, ui) != LoadOutcome::Loaded) {
            error = describe(ui, "cannot read saved game " + options.load);
            return {};
        }
        g->flags.noGame = 0;
        g->flags.busy = 0;
        // Tested before the map is read again, so a save with an active human is refused without
        // touching its map.
        if (!fitForComputers(*g, error)) return {};
        if (!reloadSavedMap(*g, image, options.load, error)) return {};
        return finish(std::move(g), image);
    }
    if (!options.config.empty()) {
        if (readConfiguration(*g, options.config) != 1) {
            error = "cannot read configuration file " + options.config;
            return {};
        }
        if (!fitForComputers(*g, error)) return {};
    } else {
        // Without a configuration file the active humans come from the defaults, not from a user's
        // choice, so they are converted instead of refused.
        for (int p = 1; p <= kPlayerSlots; ++p) {
            Player& player = g->playerRecords[p];
            if (player.status == StatusActive && player.kind == Human) player.kind = Balanced;
        }
    }
    if (!loadSimMap(*g, image, options.map, error)) return {};
    // Has to follow the map, which sets the territory count. Owners are cleared and the game
    // marked as present before the set-up phase is entered.
    for (int t = 1; t <= g->territoryCount; ++t) g->territories[t].owner = 0;
    g->flags.noGame = 0;
    enterPhase(*g, GamePhase::SetUp);
    return finish(std::move(g), image);
}

}  // namespace orv::sim
