/*
 * Checks the map writers by reading their output back and comparing, and by feeding them maps they
 * must refuse. A placeholder map supplies the valid starting point; a test either encodes it as it
 * is or spoils one value first. The round trips go through the same readers the game data uses,
 * readInternalMapBlob and loadMap, so writer and reader are held to one format. The last two tests
 * cover writeFileOrSayWhy, which puts bytes on disk by replacing the target as a whole or not at
 * all.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "map/map_files.h"
#include "map/map_writer.h"
#include "map_fixtures.h"
#include "persistence/map_file_writer.h"
#include "placeholder_maps.h"
#include "recording_messages.h"

namespace orv {
namespace {

using namespace orv::testing;

// Keeps a game and its picture together, since the encoders and readers take both.
struct Map {
    std::unique_ptr<Game> game = newGame();
    MapImage image;
};

std::unique_ptr<Map> placeholder(int source)
{
    auto m = std::make_unique<Map>();
    buildPlaceholderMap(source, *m->game, m->image);
    return m;
}

// Compares size, pixels, labels, neighbours, bonuses and member counts; the description and the
// palette are left to the caller. It returns void because the ASSERT macros need that, and a
// failed ASSERT leaves only this function, not the calling test.
void expectSameMap(const Game& a, const MapImage& ia, const Game& b, const MapImage& ib)
{
    EXPECT_EQ(ia.mapWidth, ib.mapWidth);
    EXPECT_EQ(ia.mapHeight, ib.mapHeight);
    EXPECT_TRUE(ia.pixels == ib.pixels);
    // The counts are the loop bounds below, so a mismatch has to end the comparison here.
    ASSERT_EQ(a.territoryCount, b.territoryCount);
    ASSERT_EQ(a.continentCount, b.continentCount);
    for (int t = 1; t <= a.territoryCount; ++t) {
        EXPECT_EQ(a.territories[t].labelX, b.territories[t].labelX) << t;
        EXPECT_EQ(a.territories[t].labelY, b.territories[t].labelY) << t;
        EXPECT_EQ(a.territories[t].neighbours, b.territories[t].neighbours) << t;
    }
    for (int c = 1; c <= a.continentCount; ++c) {
        EXPECT_EQ(a.continents[c].labelX, b.continents[c].labelX) << c;
        EXPECT_EQ(a.continents[c].labelY, b.continents[c].labelY) << c;
        EXPECT_EQ(a.continents[c].bonus, b.continents[c].bonus) << c;
        EXPECT_EQ(a.continents[c].memberCount, b.continents[c].memberCount) << c;
    }
}

TEST(MapWriter, BlobReadsBackAsTheSameMap)
{
    for (int source = 0; source < 2; ++source) {
        auto original = placeholder(source);
        const EncodedMap blob = encodeInternalMap(*original->game, original->image);
        // The error text is printed on failure, as the bytes are of no use then.
        ASSERT_TRUE(blob.ok()) << blob.error;
        Map copy;
        RecordingMessages messages;
        ASSERT_TRUE(readInternalMapBlob(blob.bytes, *copy.game, copy.image, messages));
        expectSameMap(*original->game, original->image, *copy.game, copy.image);
    }
}

TEST(MapWriter, TypeSixFileReadsBackAsTheSameMap)
{
    FixtureDir dir;
    auto original = placeholder(1);
    Game& g = *original->game;
    // Every other index the format can hold, in the open sea.
    const int extras[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 18};
    // Row 470 lies below the lowest outline of placeholder 1, which ends at y = 440. The pixels
    // run from x = 10 to 43 in steps of 3, so no two touch.
    for (size_t i = 0; i < std::size(extras); ++i)
        original->image.setPixel(10 + 3 * static_cast<int>(i), 470, extras[i]);
    g.territories[3].neighbours = {2, 4, 7, 0, 9};  // what follows the first 0 is not written
    setText(g.map.mapDescription, "A stand-in, written and read back.");
    const std::string path = dir.file("written.map");
    std::string error;
    ASSERT_TRUE(writeType6MapFile(path, g, original->image, &error)) << error;

    Map copy;
    // Points the new game at the written file; loadMap takes the path from the game.
    useMapFile(*copy.game, path);
    RecordingMessages messages;
    ASSERT_TRUE(loadMap(*copy.game, copy.image, messages));
    // The reader gives back the list up to the first 0, so the 9 behind it has to go from the
    // original before the two are compared.
    g.territories[3].neighbours = {2, 4, 7};
    expectSameMap(g, original->image, *copy.game, copy.image);
    EXPECT_EQ(textOf(copy.game->map.mapDescription), "A stand-in, written and read back.");
    EXPECT_EQ(copy.game->state.mapType, 6);
}

TEST(MapWriter, TypeSixFileStartsWithItsHeader)
{
    auto m = placeholder(0);
    const EncodedMap file = encodeType6Map(*m->game, m->image);
    ASSERT_TRUE(file.ok());
    // The first byte is the type and the second the sub-version. Width and height follow with the
    // high byte first: 2 * 256 + 128 = 640 and 1 * 256 + 224 = 480. The tag starts at byte 6.
    const Bytes head(file.bytes.begin(), file.bytes.begin() + 20);
    EXPECT_EQ(head,
              (Bytes{'6', 1, 2, 128, 1, 224, 'O', 'r', 'v', 'a', 'n', 't', 'i', 's', 0, 0, 0, 0, 0, 0}));
}

// One way to make a valid map unwritable. The type 6 encoder must refuse every case; blobToo says
// whether the internal encoder must refuse it as well.
struct Refusal {
    const char* name;
    void (*spoil)(Game&, MapImage&);
    bool blobToo;
};

class MapWriterRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(MapWriterRefuses, WhatItsReaderCouldNotTakeBack)
{
    auto m = placeholder(0);
    GetParam().spoil(*m->game, m->image);
    EXPECT_FALSE(encodeType6Map(*m->game, m->image).ok());
    // The internal encoder has to succeed where blobToo is false, which shows that the limit
    // belongs to type 6 alone.
    EXPECT_EQ(encodeInternalMap(*m->game, m->image).ok(), !GetParam().blobToo);
}

// The numeric cases sit just past a limit where they can: 65536 needs a 17th bit and 256 a ninth.
// A member count of 3 makes the continents add up to 5 for 4 territories. The last argument turns
// the name into the test's suffix, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapWriterRefuses,
    ::testing::Values(
        Refusal{"IndexWithoutTypeSixCode", [](Game&, MapImage& i) { i.setPixel(0, 0, 13); }, false},
        Refusal{"NoPicture", [](Game&, MapImage& i) { destroyMapImage(i); }, true},
        Refusal{"MembersNotAddingUp", [](Game& g, MapImage&) { g.continents[2].memberCount = 3; }, true},
        Refusal{"EmptyContinent", [](Game& g, MapImage&) { g.continents[1].memberCount = 0; }, true},
        Refusal{"LabelBeyondSixteenBits", [](Game& g, MapImage&) { g.territories[2].labelX = 65536; }, true},
        Refusal{"NegativeLabel", [](Game& g, MapImage&) { g.continents[1].labelY = -1; }, true},
        Refusal{"NeighbourBeyondAByte", [](Game& g, MapImage&) { g.territories[1].neighbours[0] = 256; },
                true},
        Refusal{"BonusBeyondAByte", [](Game& g, MapImage&) { g.continents[1].bonus = 300; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapFileWriter, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse)
{
    FixtureDir dir;
    // Longer than the two bytes that replace it, so a tail left behind would show.
    const std::string path = dir.write("target.map", {1, 2, 3, 4, 5, 6});
    ::chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(writeFileOrSayWhy(path, Bytes{9, 8}, &error)) << error;
    EXPECT_EQ(readWholeFile(path), (Bytes{9, 8}));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read)
        << "the replaced file keeps its permissions";
    // One entry means that the target is the only thing left in the folder, with no temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(MapFileWriter, FailureLeavesTheTargetAndNoTemporaryFile)
{
    FixtureDir dir;
    std::string error;
    EXPECT_FALSE(writeFileOrSayWhy(dir.file("no-such-folder/x.map"), Bytes{1}, &error));
    EXPECT_FALSE(error.empty());

    // A folder in the way cannot be replaced by a file.
    std::filesystem::create_directory(dir.file("folder.map"));
    // Something inside the folder lets the test notice if the folder were emptied to make room.
    dir.write("folder.map/inside", {7});
    // Without this, the message from the first failure would satisfy the next check.
    error.clear();
    EXPECT_FALSE(writeFileOrSayWhy(dir.file("folder.map"), Bytes{1}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.map")));
    // Only folder.map may remain: no temporary file, and no-such-folder was not created either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace orv
