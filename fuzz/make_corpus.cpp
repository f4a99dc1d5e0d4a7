// Writes the seed inputs of every fuzz target: valid files made by the
// program's own writers (and, for the two map layouts the program only
// reads, by the small encoders below), from the built-in maps and a few maps
// drawn here. Each seed is fed back through its target's entry and must be
// accepted.
//
//   make_corpus <corpus folder>     e.g. build-fuzz/fuzz/make_corpus fuzz/corpus
//
// Writes <corpus folder>/<target>/seed-<name>; other files there are left
// alone. The output is the same on every run.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "feed.h"
#include "map/map_writer.h"

namespace orv::fuzz {
namespace {

using Buffer = std::vector<uint8_t>;

// Pairs a game with its picture because the encoders need both: territories, labels and neighbours
// come from the game, the pixels and colour table from the image. The game starts from freshGame,
// so the defaults are in place before a map is loaded over them.
struct LoadedMap {
    std::unique_ptr<Game> game = freshGame();
    MapImage image;
};

// Set by writeSeed and turned into exit status 1 at the end of main, so a single run reports every
// refused seed instead of stopping at the first.
bool failed = false;

// Finds the target's entry in kTargets by name and runs the bytes through it. A name missing from
// the table leaves feed null and is reported like a refused seed. A refused seed is still written
// to disk; only the exit status and the message tell it apart.
void writeSeed(const std::filesystem::path& root, std::string_view target, const std::string& name,
               const Buffer& bytes)
{
    Feed feed = nullptr;
    for (const Target& t : kTargets)
        if (t.name == target) feed = t.feed;
    if (!feed || !feed(bytes)) {
        std::cerr << "make_corpus: " << target << "/seed-" << name << " is refused by its reader\n";
        failed = true;
    }
    const auto folder = root / std::string(target);
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / ("seed-" + name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "make_corpus: cannot write " << (folder / name).string() << "\n";
        failed = true;
    }
}

// Ends the program when the map does not load, unlike writeSeed, because most later seeds are
// built from these maps. The tables are derived after loading, the same order the feed entries
// use.
std::unique_ptr<LoadedMap> builtInMap(int source)
{
    auto m = std::make_unique<LoadedMap>();
    SilentPorts ports;
    m->game->state.mapSource = static_cast<MapSource>(source);
    if (!loadMap(*m->game, m->image, ports)) {
        std::cerr << "make_corpus: built-in map " << source << " does not load\n";
        std::exit(1);
    }
    deriveMapTables(*m->game, m->image);
    return m;
}

// ---- type 3 -----------------------------------------------------------------

// A type-3 drawing: 640 x 350 coordinates, neighbour lists of up to 10.
struct Type3Drawing {
    std::vector<MapPoint> hexagons;
    // Each inner list is one line drawn through its points. An empty one would be counted in the
    // header yet write no bytes, so every line needs at least one point.
    std::vector<std::vector<MapPoint>> borders;
    std::vector<std::vector<MapPoint>> connectors;
    std::vector<MapPoint> labels;
    // Entry i belongs to territory i + 1. Territories are numbered from 1 because a 0 byte ends a
    // short list.
    std::vector<std::vector<uint8_t>> neighbours;
    struct Group {
        MapPoint label;
        uint8_t members, bonus;
    };
    std::vector<Group> continents;
};

// Writes a drawing in the fixed order header, hexagons, borders, connectors, labels, neighbours,
// continents. A coordinate is split: its low 8 bits get a byte of their own, the higher bits go
// into a flag byte placed before them.
class Type3Encoder {
public:
    Buffer encode(const Type3Drawing& d)
    {
        // Assigning here drops the previous drawing, so one encoder can be used repeatedly. The
        // hexagon count is a single byte, which limits a drawing to 255.
        out_ = {'3', 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(d.hexagons.size())};
        littleEndian16(d.borders.size());
        littleEndian16(d.connectors.size());
        for (MapPoint p : d.hexagons) {
            // Hexagons are counted in the header, so each is a plain three-byte record without
            // pairing or a continuation flag: {560, 90} becomes 0x20, 48, 90.
            out_.push_back(firstBits(p));
            low(p);
        }
        for (const auto& line : d.borders) pairs(line);
        for (const auto& line : d.connectors) pairs(line);
        pairs(d.labels);
        for (const auto& list : d.neighbours) {
            out_.insert(out_.end(), list.begin(), list.end());
            // A list of ten fills its room and gets no end mark; a shorter one is closed by 0, so
            // {2, 4} is written as 2, 4, 0.
            if (list.size() < 10) out_.push_back(0);
        }
        // Same pairing and flags as pairs(), but each label's low bytes are followed by that
        // continent's member count and bonus, so pairs() cannot be reused. The two continents of
        // boxesAndHexagon give flag 0x55 (0x10 for x 280, 0x40 for a pair, 0x05 for x 600 and y
        // 300), then 24, 20, 3, 2 and 88, 44, 4, 3.
        for (size_t i = 0; i < d.continents.size(); i += 2) {
            const bool pair = i + 1 < d.continents.size();
            uint8_t flag = firstBits(d.continents[i].label);
            if (pair) flag |= 0x40 | secondBits(d.continents[i + 1].label);
            if (i + 2 < d.continents.size()) flag |= 0x80;
            out_.push_back(flag);
            for (size_t j = i; j <= i + (pair ? 1 : 0); ++j) {
                low(d.continents[j].label);
                out_.push_back(d.continents[j].members);
                out_.push_back(d.continents[j].bonus);
            }
        }
        return out_;
    }

private:
    static uint8_t firstBits(MapPoint p)
    {
        // Carries x up to 1023 and y up to 511; higher bits are dropped silently. These three
        // bits, the three of secondBits, 0x40 (a second point is present) and 0x80 (another record
        // follows) fill the flag byte without overlapping.
        return static_cast<uint8_t>((p.x & 512 ? 0x20 : 0) | (p.x & 256 ? 0x10 : 0) | (p.y & 256 ? 0x08 : 0));
    }
    static uint8_t secondBits(MapPoint p)
    {
        return static_cast<uint8_t>((p.x & 512 ? 0x04 : 0) | (p.x & 256 ? 0x02 : 0) | (p.y & 256 ? 0x01 : 0));
    }
    void littleEndian16(size_t v)
    {
        out_.push_back(static_cast<uint8_t>(v & 255));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void low(MapPoint p)
    {
        out_.push_back(static_cast<uint8_t>(p.x & 255));
        out_.push_back(static_cast<uint8_t>(p.y & 255));
    }
    // Points two to a record; every record but the last says another follows.
    void pairs(const std::vector<MapPoint>& points)
    {
        // No count is written, so the flags alone tell where a list ends. The seven labels make
        // four records: the first is 0xC2, 120, 100, 24, 100, and the last, a lone {576, 99}, is
        // 0x20, 64, 99 with neither 0x40 nor 0x80.
        for (size_t i = 0; i < points.size(); i += 2) {
            const bool pair = i + 1 < points.size();
            uint8_t flag = firstBits(points[i]);
            if (pair) flag |= 0x40 | secondBits(points[i + 1]);
            if (i + 2 < points.size()) flag |= 0x80;
            out_.push_back(flag);
            low(points[i]);
            if (pair) low(points[i + 1]);
        }
    }

    Buffer out_;
};

// Two rows of three boxes and a hexagon joined by a connector; the top row
// is one continent, the rest the other. With longCoast, a jagged coast line
// of more than a thousand points runs under the boxes.
Type3Drawing boxesAndHexagon(bool longCoast)
{
    Type3Drawing d;
    d.hexagons = {{560, 90}};
    // The outline returns to its first point to close the box. The other three lines cut it into
    // 160 x 120 boxes, numbered 1 to 3 along the top and 4 to 6 below, with the hexagon as 7.
    d.borders = {{{40, 40}, {520, 40}, {520, 280}, {40, 280}, {40, 40}},
                 {{40, 160}, {520, 160}},
                 {{200, 40}, {200, 280}},
                 {{360, 40}, {360, 280}}};
    if (longCoast) {
        std::vector<MapPoint> coast;
        // x climbs from 20 to 619 and y alternates between 310 and 316, which keeps the coast
        // inside 640 x 350 and below the boxes, whose lower edge is at 280.
        for (int i = 0; i < 1100; ++i) coast.push_back({20 + (i * 600) / 1100, 310 + (i % 2) * 6});
        d.borders.push_back(coast);
    }
    d.connectors = {{{520, 100}, {560, 100}}};
    d.labels = {{120, 100}, {280, 100}, {440, 100}, {120, 220}, {280, 220}, {440, 220}, {576, 99}};
    // Every link is listed from both sides, for example 3 names 7 and 7 names 3, which is the link
    // the connector draws. Keep it so when adding a territory.
    d.neighbours = {{2, 4}, {1, 3, 5}, {2, 6, 7}, {1, 5}, {4, 2, 6}, {5, 3}, {3}};
    // Only member counts are written, no list of members, so the counts 3 and 4 must add up to the
    // seven territories.
    d.continents = {{{280, 20}, 3, 2}, {{600, 300}, 4, 3}};
    return d;
}

// ---- type 6, sub-version 0 ------------------------------------------------------

void bigEndian16(Buffer& out, int v)
{
    // High byte first, as feedEmbeddedMap reads its sizes and unlike the type-3 counts: 640 is
    // written as 2, 128.
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 255));
}

// One pass: skips of up to 127 and paints of up to 126 pixels in top-down
// order, ended by 255.
void version0Pass(Buffer& out, const MapImage& image, uint8_t colour)
{
    const size_t total = image.pixelCount();
    size_t i = 0;
    while (i < total) {
        size_t run = 0;
        const bool paint = image.pixels[i] == colour;
        // A paint stops at 126 so that its command, 128 + 126 = 254, stays clear of the end mark
        // 255; a skip stops at 127 to stay below the paint commands. Longer runs are split: 200
        // painted pixels become 254 and 202. The first pixel matches its own kind, so a run is
        // never empty and the loop moves on.
        while (i + run < total && (image.pixels[i + run] == colour) == paint && run < (paint ? 126u : 127u))
            ++run;
        // Only the final piece is dropped: 300 trailing pixels still give two skips of 127, and
        // the remaining 46 are left out.
        if (!paint && i + run == total) break;  // trailing ocean needs no command
        out.push_back(static_cast<uint8_t>(paint ? 128 + run : run));
        i += run;
    }
    out.push_back(255);
}

Buffer encodeType6Version0(const Game& g, const MapImage& image)
{
    Buffer out = {'6', 0};
    // Each pass starts again at the first pixel and records one colour, so borders and connectors
    // are two full sweeps. Pixels of other colours are merely skipped, and the picture's size is
    // not written.
    version0Pass(out, image, Border);
    version0Pass(out, image, Connector);
    out.push_back(static_cast<uint8_t>(g.territoryCount));
    out.push_back(static_cast<uint8_t>(g.continentCount));
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        bigEndian16(out, ter.labelX);
        bigEndian16(out, ter.labelY);
        // Ten slots are written for every territory, with no shortening as in type 3.
        for (int n = 0; n < 10; ++n) out.push_back(static_cast<uint8_t>(ter.neighbours[n]));
    }
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& con = g.continents[c];
        bigEndian16(out, con.labelX);
        bigEndian16(out, con.labelY);
        // The bonus comes before the member count here, the reverse of type 3.
        out.push_back(static_cast<uint8_t>(con.bonus));
        out.push_back(static_cast<uint8_t>(con.memberCount));
    }
    out.push_back(255);
    return out;
}

// ---- games and campaigns ------------------------------------------------------

// A game in its first round on a loaded map: territories dealt in turn to
// the four default players, a few armies each.
void dealGame(Game& g, int mapSource, const std::string& mapPath)
{
    g.flags.noGame = 0;
    g.flags.busy = 1;
    g.flags.startingPlayer = 1;
    g.state.mapSource = static_cast<MapSource>(mapSource);
    setText(g.state.mapPath, mapPath);
    setText(g.state.savedGamePath, "/home/player/games/first.sav");
    g.state.currentPlayer = 2;
    g.state.roundNumber = 3;
    g.state.gamePhase = GamePhase::RoundStart;
    for (int t = 1; t <= g.territoryCount; ++t) {
        // Owners run 1, 2, 3, 4, 1 and so on; armies range from 1 to 11, for example 8 on
        // territory 1 and 1 on territory 11.
        g.territories[t].owner = 1 + (t - 1) % 4;
        g.territories[t].armies = 1 + (t * 7) % 11;
    }
    for (int p = 1; p <= 4; ++p) {
        for (int r = 1; r <= 3; ++r) {
            g.playerHistory[p].armiesByRound[r] = 10 * r + p;
            g.playerHistory[p].territoriesByRound[r] = r + p;
        }
    }
    g.capturesByRound[1] = 2;
    g.capturesByRound[2] = 5;
    // Must follow the loop above, since the players' totals are counted from the owners and armies
    // it sets.
    recountPlayers(g);
}

ScenarioRecord scenarioFrom(const Game& g, const MapImage& image, const std::string& title)
{
    ScenarioRecord r;
    // feedScenarioRecord refuses a record with any other tag.
    r.tag = kScenarioTag;
    setText(r.title, title);
    setText(r.description, "Hold the coast until the reinforcements arrive.");
    r.start = g.settings.start;
    r.rules = g.settings.rules;
    for (int p = 1; p <= kPlayerSlots; ++p) r.players[p] = g.playerRecords[p];
    // Takes entries 10 to 25 of the picture's colour table.
    for (int i = 0; i < 16; ++i) r.colours[i] = image.colourTable[10 + i];
    r.territoryCount = static_cast<uint32_t>(g.territoryCount);
    r.continentCount = static_cast<uint32_t>(g.continentCount);
    r.mapWidth = static_cast<uint32_t>(image.mapWidth);
    r.mapHeight = static_cast<uint32_t>(image.mapHeight);
    r.firstPlayer = static_cast<uint8_t>(g.state.currentPlayer);
    return r;
}

Buffer embeddedMapOf(const Game& g, const MapImage& image)
{
    ByteWriter out;
    encodeEmbeddedMap(out, g, image);
    return out.bytes();
}

// A campaign file holding one scenario per map, the next to play given.
Buffer campaignFile(const std::vector<const LoadedMap*>& maps, uint8_t currentScenario)
{
    CampaignHeader h = newCampaignHeader();
    setText(h.title, "Across the Water");
    setText(h.creator, "Orvantis");
    setText(h.description, "Three landings, each harder than the last.");
    setText(h.winnerMessage, "The islands are yours.");
    ByteWriter body;
    for (const LoadedMap* m : maps) {
        encodeScenarioRecord(body, scenarioFrom(*m->game, m->image, "Landing"));
        encodeEmbeddedMap(body, *m->game, m->image);
        // Entry n receives the end of scenario n, which is also where the next one would start.
        // Offsets count from the start of the file, hence the header size is added although body
        // holds no header. The last one equals the file size, the most feedCampaignHeader permits.
        h.scenarioOffsets[++h.scenarioCount] = static_cast<uint32_t>(kCampaignHeaderSize + body.size());
    }
    h.currentScenario = currentScenario;
    // The header is encoded last because its offsets and count are known only once every scenario
    // has been written.
    Buffer file = encodeCampaignHeader(h);
    file.insert(file.end(), body.bytes().begin(), body.bytes().end());
    return file;
}

// Puts the six bytes of kEmbeddedMapPrefix in front of the map, in the order feedEmbeddedMap takes
// them apart.
Buffer withPrefix(const Game& g, const MapImage& image)
{
    Buffer out;
    bigEndian16(out, image.mapWidth);
    bigEndian16(out, image.mapHeight);
    out.push_back(static_cast<uint8_t>(g.territoryCount));
    out.push_back(static_cast<uint8_t>(g.continentCount));
    const Buffer map = embeddedMapOf(g, image);
    out.insert(out.end(), map.begin(), map.end());
    return out;
}

// Loads through the shared scratch file, which later feeds overwrite, so the path left in the game
// soon stops leading to these bytes; dealGame replaces it before a game is saved. target only
// names the map in the error message.
std::unique_ptr<LoadedMap> mapFrom(std::string_view target, const Buffer& bytes)
{
    auto m = std::make_unique<LoadedMap>();
    SilentPorts ports;
    m->game->state.mapSource = MapSource::MapFile;
    setText(m->game->state.mapPath, scratchFile().hold(bytes));
    if (!loadMap(*m->game, m->image, ports)) {
        std::cerr << "make_corpus: the " << target << " map does not load\n";
        std::exit(1);
    }
    deriveMapTables(*m->game, m->image);
    return m;
}

Buffer encoded(const EncodedMap& map)
{
    if (!map.ok()) {
        std::cerr << "make_corpus: " << map.error << "\n";
        std::exit(1);
    }
    return map.bytes;
}

}  // namespace
}  // namespace orv::fuzz

int main(int argc, char** argv)
{
    using namespace orv;
    using namespace orv::fuzz;
    if (argc != 2) {
        std::cerr << "usage: make_corpus <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];

    const auto map0 = builtInMap(0);
    const auto map1 = builtInMap(1);
    Type3Encoder type3;
    const Buffer boxes = type3.encode(boxesAndHexagon(false));
    // Loading the type-3 file yields a picture and tables, from which the same small map can be
    // written in the other layouts.
    const auto boxesMap = mapFrom("type-3", boxes);

    // Maps.
    writeSeed(root, "type3_map", "boxes", boxes);
    writeSeed(root, "type3_map", "long-coast", type3.encode(boxesAndHexagon(true)));
    writeSeed(root, "type6v0_map", "orvantis", encodeType6Version0(*map0->game, map0->image));
    writeSeed(root, "type6v0_map", "boxes", encodeType6Version0(*boxesMap->game, boxesMap->image));
    writeSeed(root, "type6v1_map", "orvantis", encoded(encodeType6Map(*map0->game, map0->image)));
    writeSeed(root, "type6v1_map", "australia", encoded(encodeType6Map(*map1->game, map1->image)));
    writeSeed(root, "type6v1_map", "boxes", encoded(encodeType6Map(*boxesMap->game, boxesMap->image)));
    for (int source = 0; source < 2; ++source) {
        const auto blob = internalMapBlob(static_cast<MapSource>(source));
        writeSeed(root, "internal_map", source == 0 ? "orvantis" : "australia",
                  Buffer(blob.begin(), blob.end()));
    }
    writeSeed(root, "internal_map", "boxes", encoded(encodeInternalMap(*boxesMap->game, boxesMap->image)));

    // Saved games: on each built-in map and on a map file.
    {
        // dealGame changes the loaded games in place, and the campaign seeds further down use them
        // afterwards: their scenarios take player 2 as first player from here.
        Game& g = *map0->game;
        dealGame(g, 0, "Internal Map: Orvantis");
        writeSeed(root, "saved_game", "orvantis", encodeSavedGame(g, map0->image.colourTable));
        Game& g1 = *map1->game;
        dealGame(g1, 1, "Internal Map: Australia");
        // Set after dealGame, which would put the phase back to RoundStart.
        g1.state.campaignActive = 1;
        g1.state.gamePhase = GamePhase::GameWon;
        writeSeed(root, "saved_game", "australia-won", encodeSavedGame(g1, map1->image.colourTable));
        Game& g2 = *boxesMap->game;
        // The path need not exist: playOnLoadedGame returns before loading anything when the game
        // is not on a built-in map.
        dealGame(g2, -1, "/home/player/maps/boxes.map");
        writeSeed(root, "saved_game", "map-file", encodeSavedGame(g2, boxesMap->image.colourTable));
    }

    // Configuration: the defaults, and settings a player changed.
    {
        auto g = freshGame();
        writeSeed(root, "configuration", "defaults", encodeConfiguration(*g));
        g->playerRecords[5].status = StatusActive;
        g->playerRecords[2].team = 1;
        setText(g->playerRecords[1].name, "Ana");
        g->display.zoomPercent = 250;
        g->display.stepIntervalMs = 150;
        g->display.placementBoxType = 2;
        g->sounds.soundNewRound = 1;
        g->settings.rules.territoriesPerArmy = 4;
        g->settings.rules.teamPlay = 1;
        g->palette[Ocean] = Rgb{10, 40, 200};
        writeSeed(root, "configuration", "changed", encodeConfiguration(*g));
    }

    // Campaigns.
    {
        writeSeed(root, "campaign_header", "new", encodeCampaignHeader(newCampaignHeader()));
        const Buffer small = campaignFile({boxesMap.get()}, 0);
        // The whole file is passed, not just its header, because the offsets are checked against
        // the input's size.
        writeSeed(root, "campaign_header", "one-scenario", small);
        writeSeed(root, "campaign_file", "boxes", small);
        writeSeed(root, "campaign_file", "second-of-two", campaignFile({boxesMap.get(), map0.get()}, 1));

        // The two parts of a campaign scenario, written separately for the targets that read only
        // one of them.
        for (const LoadedMap* m : {boxesMap.get(), map0.get()}) {
            ByteWriter record;
            encodeScenarioRecord(record, scenarioFrom(*m->game, m->image, "Landing"));
            const std::string name = m == boxesMap.get() ? "boxes" : "orvantis";
            writeSeed(root, "scenario_record", name, record.bytes());
            writeSeed(root, "embedded_map", name, withPrefix(*m->game, m->image));
        }
    }
    return failed ? 1 : 0;
}
