#pragma once

// One entry per file reader: bytes in, the reader run the way the program
// runs it, then the values it accepted put to their first uses. Shared by the
// fuzz programs (fuzz/<name>_fuzz.cpp) and by the test that replays
// fuzz/regressions, so a fixed input is replayed exactly as it was found.
//
// Every entry returns what the reader answered: true when it accepted the
// input.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "map/map_files.h"
#include "map/map_image.h"
#include "model/byte_codec.h"
#include "model/game.h"
#include "model/model_ops.h"
#include "model/text_field.h"
#include "persistence/campaign.h"
#include "persistence/campaign_file.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "persistence/embedded_map.h"
#include "persistence/saved_game.h"
#include "port/file_dialog_port.h"
#include "port/message_port.h"
#include "port/quiet_ui.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "rules/game_step.h"

namespace orv::fuzz {

using Bytes = std::span<const uint8_t>;

// Answers every box and dialog as a user who says No and cancels.
class SilentPorts : public MessagePort, public FileDialogPort {
public:
    void showMessage(std::string_view, std::string_view, MessageIcon) override {}
    FileChoice chooseSaveFile(const FileDialogRequest&) override { return {}; }
    FileChoice chooseOpenFile(const FileDialogRequest&) override { return {}; }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    bool enterTitleAndDescription(TitleBoxMode, std::string&, std::string&) override { return false; }
    void showCampaignInformation(const CampaignInformation&) override {}
};

// The state a reader meets at start-up: defaults and the default palette.
inline std::unique_ptr<Game> freshGame()
{
    auto g = std::make_unique<Game>();
    applyDefaults(*g);
    applyDefaultPalette(*g);
    return g;
}

// What the program does with a map or a position right after reading it.
inline void useLoadedGame(Game& g)
{
    recountPlayers(g);
    computeSoleOwners(g);
    for (int t = 1; t <= g.territoryCount; ++t) {
        enemyNeighbourCount(g, t);
        isAdjacent(g, t, 1);
    }
}

// Readers that only take a path read the input from a file of this
// process's own, made once and rewritten for every input. The file is
// removed as soon as it is made and reached through its descriptor, so
// nothing is left behind even when a run ends in a crash.
class ScratchFile {
public:
    ScratchFile()
    {
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/orvantis-fuzz-XXXXXX";
        fd_ = mkstemp(name.data());
        if (fd_ < 0) std::abort();
        unlink(name.c_str());
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~ScratchFile() { close(fd_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& hold(Bytes data)
    {
        if (ftruncate(fd_, 0) != 0) std::abort();
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(done));
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        return path_;
    }

private:
    std::string path_;
    int fd_ = -1;
};

inline ScratchFile& scratchFile()
{
    static ScratchFile file;
    return file;
}

// A loaded game on a built-in map plays on as Load Game lets it: the map is
// loaded over the saved position, then a few dozen steps run, ticks and
// clicks on every territory in turn, so that every value the reader let
// through meets the rules. Saved games naming a map file are not played on:
// the fuzzer must not open paths taken from its input.
inline void playOnLoadedGame(Game& g)
{
    if (!isBuiltInMap(g.state.mapSource)) return;
    const int savedTerritories = g.territoryCount;
    MapImage image;
    QuietUi ui;
    if (!loadMap(g, image, ui) || g.territoryCount != savedTerritories) return;
    deriveMapTables(g, image);
    g.flags.noGame = 0;
    g.flags.busy = 0;
    for (int step = 0; step < 60; ++step) gameStep(g, ui, step % 3 == 0 ? 0 : step % (g.territoryCount + 1));
}

inline bool feedSavedGame(Bytes data)
{
    auto g = freshGame();
    if (!decodeSavedGame(data, *g)) return false;
    useLoadedGame(*g);
    playOnLoadedGame(*g);
    return true;
}

inline bool feedConfiguration(Bytes data)
{
    auto g = freshGame();
    return decodeConfiguration(data, *g);
}

// The header alone; the file size is the input's, as when the program reads
// a whole campaign file.
inline bool feedCampaignHeader(Bytes data)
{
    CampaignHeader h;
    if (decodeCampaignHeader(data, data.size(), h) != HeaderRead::Ok) return false;
    // Every offset up to the count must lie inside the file.
    for (int i = 0; i <= h.scenarioCount; ++i)
        if (h.scenarioOffsets[i] > data.size()) std::abort();
    return true;
}

inline bool feedScenarioRecord(Bytes data)
{
    ByteReader in(data);
    ScenarioRecord r;
    return decodeScenarioRecord(in, r) && r.tag == kScenarioTag;
}

// The input starts with the values the scenario record gives the embedded
// map: width and height (16-bit big-endian), territory and continent counts
// (one byte each); the embedded map follows. Pictures above 4 Mpixel are
// left out to keep each run short; the reader's limits are far above that.
inline constexpr size_t kEmbeddedMapPrefix = 6;
inline constexpr size_t kMaxFedPixels = size_t{4} * 1024 * 1024;

inline bool feedEmbeddedMap(Bytes data)
{
    if (data.size() < kEmbeddedMapPrefix) return false;
    const int width = data[0] << 8 | data[1];
    const int height = data[2] << 8 | data[3];
    const int territories = data[4], continents = data[5];
    if (territories < 1 || territories > kMaxTerritories || continents < 1 || continents > kMaxContinents)
        return false;
    if (static_cast<size_t>(width) * static_cast<size_t>(height) > kMaxFedPixels) return false;
    auto g = freshGame();
    SilentPorts ports;
    MapImage image;
    if (!createMapImage(image, width, height, g->palette, ports)) return false;
    g->territoryCount = territories;
    g->continentCount = continents;
    ByteReader in(data.subspan(kEmbeddedMapPrefix));
    if (decodeEmbeddedMap(in, *g, image) != EmbeddedMapRead::Ok) return false;
    deriveMapTables(*g, image);
    useLoadedGame(*g);
    return true;
}

// A whole campaign file, played as "Load Campaign" continues a campaign.
inline bool feedCampaignFile(Bytes data)
{
    auto g = freshGame();
    SilentPorts ports;
    Campaign campaign;
    campaign.path = scratchFile().hold(data);
    MapImage image;
    if (playCampaign(*g, campaign, image, 1, ports, ports) != LoadOutcome::Loaded) return false;
    useLoadedGame(*g);
    return true;
}

inline bool feedInternalMap(Bytes data)
{
    auto g = freshGame();
    SilentPorts ports;
    MapImage image;
    if (!readInternalMapBlob(data, *g, image, ports) || !mapGraphIsUsable(*g)) return false;
    deriveMapTables(*g, image);
    useLoadedGame(*g);
    return true;
}

// A map file through loadMap. type is the file's first byte; subVersion its
// second (type 6 only, -1 for any). Inputs of another kind are left to their
// own target.
inline bool feedMapFile(Bytes data, uint8_t type, int subVersion)
{
    if (data.empty() || data[0] != type) return false;
    if (subVersion >= 0 && (data.size() < 2 || data[1] != subVersion)) return false;
    auto g = freshGame();
    SilentPorts ports;
    g->state.mapSource = MapSource::MapFile;
    setText(g->state.mapPath, scratchFile().hold(data));
    MapImage image;
    if (!loadMap(*g, image, ports)) return false;
    deriveMapTables(*g, image);
    useLoadedGame(*g);
    return true;
}

inline bool feedType3Map(Bytes data)
{
    return feedMapFile(data, '3', -1);
}
inline bool feedType6Version0Map(Bytes data)
{
    return feedMapFile(data, '6', 0);
}
inline bool feedType6Version1Map(Bytes data)
{
    return feedMapFile(data, '6', 1);
}

// A replay file: read, then played to its end on a built-in map (a replay
// naming a map file is not played: the fuzzer must not open paths taken from
// its input).
inline bool feedReplay(Bytes data)
{
    Replay replay;
    std::string reason;
    if (!parseReplay(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), replay,
                     reason))
        return false;
    if (isBuiltInMap(replay.mapSource)) playWholeReplay(replay);
    return true;
}

using Feed = bool (*)(Bytes);

struct Target {
    std::string_view name;  // fuzz/<name>_fuzz.cpp, fuzz/corpus/<name>, fuzz/regressions/<name>
    Feed feed;
};

inline constexpr Target kTargets[] = {
    {"saved_game", feedSavedGame},
    {"configuration", feedConfiguration},
    {"campaign_header", feedCampaignHeader},
    {"scenario_record", feedScenarioRecord},
    {"embedded_map", feedEmbeddedMap},
    {"campaign_file", feedCampaignFile},
    {"internal_map", feedInternalMap},
    {"type3_map", feedType3Map},
    {"type6v0_map", feedType6Version0Map},
    {"type6v1_map", feedType6Version1Map},
    {"replay", feedReplay},
};

}  // namespace orv::fuzz
