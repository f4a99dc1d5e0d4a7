/*
 * Drives the map loaders with files, blobs and sources, many of them unusable, and checks which
 * messages are shown and in which order, or that a failure stays silent. File tests write bytes
 * into a FixtureDir, point the game at them with useMapFile and call loadMap; others call
 * readType6Map or readInternalMapBlob directly to test a reader by itself. The graph tests require
 * member counts that add up to the territory count. The last test watches the process's open files
 * across different kinds of input.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "map/map_files.h"
#include "map_fixtures.h"
#include "model/model_ops.h"
#include "recording_messages.h"

namespace orv {
namespace {

using namespace orv::testing;
using Messages = std::vector<RecordedMessage>;

constexpr MessageIcon kStop = MessageIcon::Stop;

// ---- the failure table, row by row -------------------------------------------

TEST(MapFailures, FileThatCannotBeOpened)
{
    FixtureDir dir;
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    const std::string path = dir.file("missing.map");
    useMapFile(*g, path);
    EXPECT_FALSE(loadMap(*g, image, messages));
    EXPECT_EQ(messages.shown, (Messages{{"Unable to open file '" + path + "'", "Map Open error", kStop}}));
}

struct FileCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Bytes bytes;
    Messages expected;
};

class MapFileFailure : public ::testing::TestWithParam<FileCase> {};

TEST_P(MapFileFailure, ShowsItsMessage)
{
    FixtureDir dir;
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    useMapFile(*g, dir.write("fixture.map", GetParam().bytes));
    EXPECT_FALSE(loadMap(*g, image, messages));
    EXPECT_EQ(messages.shown, GetParam().expected);
}

Bytes withSize(uint16_t width, uint16_t height)
{
    // The size alone is changed. The pixel data still describes 5 by 3, which does not matter
    // while the picture cannot be created.
    Type6Fixture f;
    f.width = width;
    f.height = height;
    return f.bytes();
}

// A picture that cannot be created is reported twice: first by createMapImage with kCreateFailed,
// then by the reader with this message.
const RecordedMessage kNoBitmap{"Unable to create bitmap", "Insufficient Memory", kStop};
const RecordedMessage kCreateFailed{"Unable to create bitmap", "Map Loading error", MessageIcon::None};

INSTANTIATE_TEST_SUITE_P(
    Table, MapFileFailure,
    ::testing::Values(
        FileCase{"EmptyFile", {}, {{"Unable to read file version", "Read Error", kStop}}},
        FileCase{"UnknownType", {'4', 0, 0}, {{"Unable to load this Map Version", "Read Error", kStop}}},
        FileCase{"TypeSixWithoutSubVersion", {'6'}, {{"Unable to read file version", "Read Error", kStop}}},
        FileCase{"PictureWithoutWidth", withSize(0, 3), {kCreateFailed, kNoBitmap}},
        FileCase{"PictureTooLarge", withSize(60000, 60000), {kCreateFailed, kNoBitmap}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapFailures, TypeSixFileThatCannotBeOpenedAgain)
{
    FixtureDir dir;
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    useMapFile(*g, dir.file("vanished.map"));
    // Called directly, because loadMap would already stop at the missing file with a different
    // message.
    EXPECT_FALSE(readType6Map(*g, image, messages));
    EXPECT_EQ(messages.shown, (Messages{{"Unable to open file", "File Open Error", kStop}}));
}

TEST(MapFailures, TypeSixReaderGivenAnotherType)
{
    FixtureDir dir;
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    useMapFile(*g, dir.write("other.map", {'3', 1, 2}));
    EXPECT_FALSE(readType6Map(*g, image, messages));
    EXPECT_EQ(messages.shown, (Messages{{"Unrecognizable Map Version ID", "File Loading Error", kStop}}));
}

TEST(MapFailures, BlobWhosePictureCannotBeCreated)
{
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    // Sizes are big-endian: width 0 and height 1 * 256 + 224 = 480. The zero width makes creation
    // fail.
    EXPECT_FALSE(readInternalMapBlob(Bytes{0, 0, 1, 224, 0}, *g, image, messages));
    EXPECT_EQ(messages.shown, (Messages{kCreateFailed, kNoBitmap}));
}

TEST(MapFailures, SourcesWithoutAFileFailSilently)
{
    for (int source : {2, 143}) {
        auto g = newGame();
        g->state.mapSource = static_cast<MapSource>(source);
        MapImage image;
        RecordingMessages messages;
        // The false result is the only sign of this failure.
        EXPECT_FALSE(loadMap(*g, image, messages));
        EXPECT_TRUE(messages.shown.empty());
    }
    auto g = newGame();
    useMapFile(*g, "");
    MapImage image;
    RecordingMessages messages;
    EXPECT_FALSE(loadMap(*g, image, messages));
    EXPECT_TRUE(messages.shown.empty());
}

// ---- graphs the rules cannot play on are refused --------------------------------

struct GraphCase {
    const char* name;
    Bytes graph;
};

class UnusableGraph : public ::testing::TestWithParam<GraphCase> {};

TEST_P(UnusableGraph, IsRefusedInFilesAndBlobs)
{
    FixtureDir dir;
    Type6Fixture f;
    // The picture and the other parts stay those of the usable fixture, so the graph alone causes
    // the refusal.
    f.graph = GetParam().graph;
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    useMapFile(*g, dir.write("fixture.map", f.bytes()));
    EXPECT_FALSE(loadMap(*g, image, messages));
    EXPECT_TRUE(messages.shown.empty());
}

// EmptyContinent has 2 + 0 members, which matches the two territories, and is refused for the
// continent with none. The last two cases declare 1 and 3 members for two territories.
INSTANTIATE_TEST_SUITE_P(
    Graphs, UnusableGraph,
    ::testing::Values(
        GraphCase{"NoTerritory", graphBytes(0, 1, {}, {{4, 2, 5, 0}})},
        GraphCase{"NoContinent", graphBytes(2, 0, {{0, 0, {0}}, {2, 1, {0}}}, {})},
        GraphCase{"EmptyContinent",
                  graphBytes(2, 2, {{0, 0, {0}}, {2, 1, {0}}}, {{0, 0, 1, 2}, {0, 0, 1, 0}})},
        GraphCase{"MembersFallShort", graphBytes(2, 1, {{0, 0, {0}}, {2, 1, {0}}}, {{0, 0, 1, 1}})},
        GraphCase{"MembersTooMany", graphBytes(2, 1, {{0, 0, {0}}, {2, 1, {0}}}, {{0, 0, 1, 3}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapGraph, UsableOnlyWithMembersAddingUp)
{
    auto g = newGame();
    g->territoryCount = 5;
    g->continentCount = 2;
    g->continents[1].memberCount = 3;
    g->continents[2].memberCount = 2;
    EXPECT_TRUE(mapGraphIsUsable(*g));
    // The sum is now 3 + 1 = 4, which fails for 5 territories and fits once the count drops to 4.
    g->continents[2].memberCount = 1;
    EXPECT_FALSE(mapGraphIsUsable(*g));
    g->territoryCount = 4;
    EXPECT_TRUE(mapGraphIsUsable(*g));
    g->continentCount = 51;
    EXPECT_FALSE(mapGraphIsUsable(*g));
}

TEST(MapBlob, CountsBeyondTheTablesAreRefused)
{
    for (auto [territories, continents] : {std::pair{201, 1}, std::pair{1, 51}}) {
        Bytes blob = {0, 2, 0, 1, 0, 20, 1};  // 2 x 1 pixels, both territory 1
        blob.push_back(static_cast<uint8_t>(territories));
        blob.push_back(static_cast<uint8_t>(continents));
        // 201 territory records of 5 bytes, each with an empty neighbour list, and one continent
        // of 6 bytes need 1011, so the refusal cannot come from running out of data.
        blob.resize(blob.size() + 2000, 0);  // enough records to read
        auto g = newGame();
        MapImage image;
        RecordingMessages messages;
        EXPECT_FALSE(readInternalMapBlob(blob, *g, image, messages));
        // Even after a refusal the counts left in the game must stay within its tables, or a later
        // loop over them would run past the end.
        EXPECT_LE(g->territoryCount, kMaxTerritories);
        EXPECT_LE(g->continentCount, kMaxContinents);
    }
}

TEST(MapBlob, NeighbourEntriesAreStoredAsReadAndEndTheListWhenOutOfRange)
{
    Bytes blob = {0, 2, 0, 1, 0, 20, 0, 21, 0, 2, 1};
    const Bytes records = {0, 0, 0, 0, 2, 250, 0,  //
                           0, 1, 0, 0, 1, 0,       //
                           0, 0, 0, 0, 1, 2};
    blob.insert(blob.end(), records.begin(), records.end());
    auto g = newGame();
    MapImage image;
    RecordingMessages messages;
    ASSERT_TRUE(readInternalMapBlob(blob, *g, image, messages));
    // The entry 250 names no territory of a two-territory map. It stays in the table as read, but
    // neighboursOf stops there and returns territory 2 alone.
    EXPECT_EQ(g->territories[1].neighbours[1], 250);
    EXPECT_TRUE(isAdjacent(*g, 1, 2));
    EXPECT_EQ(neighboursOf(*g, 1).size(), 1u);
}

// ---- files are closed on every path ----------------------------------------------

size_t openFileCount()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(MapFiles, NoFileStaysOpenWhateverTheOutcome)
{
    FixtureDir dir;
    Type6Fixture shortened;
    shortened.marker = {};
    const std::vector<Bytes> files = {{},
                                      {'9'},
                                      {'6'},
                                      {'3'},
                                      withSize(0, 1),
                                      Type6Fixture{}.bytes(),
                                      shortened.bytes(),
                                      {'3', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    const size_t before = openFileCount();
    for (size_t i = 0; i < files.size(); ++i) {
        auto g = newGame();
        MapImage image;
        RecordingMessages messages;
        useMapFile(*g, dir.write(std::string("f").append(std::to_string(i)).append(".map"), files[i]));
        // The result is ignored on purpose: the descriptor count must be the same after success
        // and failure.
        loadMap(*g, image, messages);
        EXPECT_EQ(openFileCount(), before) << i;
    }
}

}  // namespace
}  // namespace orv
