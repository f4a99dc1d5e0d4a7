/*
 * Builds what the map tests feed to the loaders: a game, a scratch folder and the bytes of map
 * files. Type3Builder appends records in the order its methods are called, while Type6Fixture
 * holds the parts of a small file in public fields and joins them in bytes(), so a test can change
 * one part first. Neither checks declared counts against the records written, which lets a test
 * produce files that contradict themselves. The path returned by FixtureDir::write can go straight
 * to useMapFile.
 */
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "map/map_image.h"
#include "model/byte_codec.h"
#include "model/game.h"
#include "model/text_field.h"

namespace orv::testing {

using Bytes = std::vector<uint8_t>;

inline std::unique_ptr<Game> newGame()
{
    return std::make_unique<Game>();
}

inline void useMapFile(Game& g, const std::string& path)
{
    g.state.mapSource = MapSource::MapFile;
    setText(g.state.mapPath, path);
}

// A folder of its own under the test's temporary folder, removed afterwards.
class FixtureDir {
public:
    // The name comes from the running test, so this must be constructed inside one;
    // current_test_info() is null elsewhere. Two of these in one test would share a folder, and
    // the second would empty it.
    FixtureDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the suite in one build tree apart.
        std::string name = std::string("orv-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        // Names of parameterised tests contain slashes, which would otherwise become nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~FixtureDir() { std::filesystem::remove_all(path_); }

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file(name);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives the same empty result as an empty file.
inline Bytes readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- type 3 ----------------------------------------------------------------

struct Type3Continent {
    MapPoint label;
    uint8_t members = 0;
    uint8_t bonus = 0;
};

// The ninth and tenth bits of x and the ninth of y; low() writes the other eight. For (300, 340)
// this gives 0x10 | 0x08 = 0x18, with low bytes 44 and 84. A point can thus have x up to 1023 and
// y up to 511.
inline uint8_t firstPairBits(MapPoint p)
{
    return static_cast<uint8_t>((p.x & 512 ? 0x20 : 0) | (p.x & 256 ? 0x10 : 0) | (p.y & 256 ? 0x08 : 0));
}
// The same three bits moved down by three, so both points of a pair fit in one flag byte.
inline uint8_t secondPairBits(MapPoint p)
{
    return static_cast<uint8_t>((p.x & 512 ? 0x04 : 0) | (p.x & 256 ? 0x02 : 0) | (p.y & 256 ? 0x01 : 0));
}

// Writes a type-3 file record by record, pairing items where it can.
class Type3Builder {
public:
    // The header is 14 bytes long, with the border and connector counts low byte first: 300
    // borders become 44, 1. The counts are taken as given, so the caller must add as many records
    // as it declares here.
    Type3Builder(int hexagons, int borders, int connectors)
    {
        bytes = {'3', 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(hexagons)};
        bytes.push_back(static_cast<uint8_t>(borders));
        bytes.push_back(static_cast<uint8_t>(borders >> 8));
        bytes.push_back(static_cast<uint8_t>(connectors));
        bytes.push_back(static_cast<uint8_t>(connectors >> 8));
    }

    void hexagon(MapPoint p) { pairRecord(p, nullptr, false); }

    void polyline(const std::vector<MapPoint>& points)
    {
        // Five points make records of 2, 2 and 1, with the more flag set on the first two. An
        // empty list writes nothing, not even a closing record.
        for (size_t i = 0; i < points.size(); i += 2) {
            const bool more = i + 2 < points.size();
            pairRecord(points[i], i + 1 < points.size() ? &points[i + 1] : nullptr, more);
        }
    }

    void territories(const std::vector<MapPoint>& labels)
    {
        for (size_t i = 0; i < labels.size(); i += 2) {
            const bool more = i + 2 < labels.size();
            pairRecord(labels[i], i + 1 < labels.size() ? &labels[i + 1] : nullptr, more);
        }
    }

    // No count or end mark is added; a list must bring its own.
    void neighbours(const std::vector<Bytes>& lists)
    {
        for (const Bytes& list : lists) bytes.insert(bytes.end(), list.begin(), list.end());
    }

    void continents(const std::vector<Type3Continent>& list)
    {
        for (size_t i = 0; i < list.size(); i += 2) {
            const bool pair = i + 1 < list.size();
            const bool more = i + 2 < list.size();
            flag(list[i].label, pair ? &list[i + 1].label : nullptr, more);
            continentBody(list[i]);
            if (pair) continentBody(list[i + 1]);
        }
    }

    Bytes bytes;

private:
    // Bit 7 says that another record follows, bit 6 that a second point is present. The points
    // (300, 340) and (600, 20) with more to come give 0x80 | 0x40 | 0x18 | 0x04 = 0xDC.
    void flag(MapPoint first, const MapPoint* second, bool more)
    {
        uint8_t f = firstPairBits(first);
        if (second) f |= 0x40 | secondPairBits(*second);
        if (more) f |= 0x80;
        bytes.push_back(f);
    }
    void low(MapPoint p)
    {
        bytes.push_back(static_cast<uint8_t>(p.x & 255));
        bytes.push_back(static_cast<uint8_t>(p.y & 255));
    }
    void pairRecord(MapPoint first, const MapPoint* second, bool more)
    {
        flag(first, second, more);
        low(first);
        if (second) low(*second);
    }
    // Members come before the bonus here, while graphBytes writes the bonus first.
    void continentBody(const Type3Continent& c)
    {
        low(c.label);
        bytes.push_back(c.members);
        bytes.push_back(c.bonus);
    }
};

// ---- type 6 and the internal-map layout --------------------------------------

struct TerritoryRecord {
    uint16_t x = 0, y = 0;
    Bytes neighbours;  // written as they stand
};

struct ContinentRecord {
    uint16_t x = 0, y = 0;
    uint8_t bonus = 0, members = 0;
};

// Counts, territory records (4 bytes and the neighbour bytes), continents.
inline Bytes graphBytes(int territoryCount, int continentCount,
                        const std::vector<TerritoryRecord>& territories,
                        const std::vector<ContinentRecord>& continents)
{
    ByteWriter out;
    out.uint8(static_cast<uint8_t>(territoryCount));
    out.uint8(static_cast<uint8_t>(continentCount));
    for (const auto& t : territories) {
        out.bigEndian16(t.x);
        out.bigEndian16(t.y);
        out.raw(t.neighbours);
    }
    for (const auto& c : continents) {
        out.bigEndian16(c.x);
        out.bigEndian16(c.y);
        out.uint8(c.bonus);
        out.uint8(c.members);
    }
    return out.bytes();
}

// A 5 x 3 sub-version-1 map that finishing leaves as it is:
//   a#b#.
//   a#b#.
//   ####.
// territory 1 (a) and 2 (b) in one continent.
struct Type6Fixture {
    uint8_t subVersion = 1;
    uint16_t width = 5, height = 3;
    std::string tag = "Orvantis";
    uint8_t declaredSkipped = 0;
    int skippedPresent = 0;
    uint8_t oceanThousands = 0;
    Bytes runs = {1, 3, 0, 0, 11, 0, 1, 0, 12, 0, 1, 0, 0, 0, 11, 0, 1, 0, 12, 0, 1, 0, 0, 0};
    Bytes afterRuns = {0, 0};
    // Each neighbour list ends in 0. The continent's 2 members match the 2 territories; a map
    // where they differ is refused.
    Bytes graph = graphBytes(2, 1, {{0, 0, {2, 0}}, {2, 1, {1, 0}}}, {{4, 2, 5, 2}});
    Bytes marker = {255};
    std::string description = "Two territories by the sea";

    Bytes bytes() const
    {
        ByteWriter out;
        out.uint8('6');
        out.uint8(subVersion);
        out.bigEndian16(width);
        out.bigEndian16(height);
        out.raw(std::span<const char>(tag.data(), tag.size()));
        out.zeros(5);
        out.uint8(declaredSkipped);
        out.zeros(3 * static_cast<size_t>(skippedPresent));
        out.uint8(oceanThousands);
        out.raw(runs);
        out.raw(afterRuns);
        out.raw(graph);
        out.raw(marker);
        // The description takes 256 bytes whatever its length, zero-filled after the text.
        std::array<char, 256> text{};
        setText(text, description);
        out.raw(std::span<const char>(text));
        return out.bytes();
    }
};

}  // namespace orv::testing
