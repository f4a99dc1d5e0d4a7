#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "map/map_files.h"
#include "model/regular_file.h"
#include "model/text_field.h"
#include "persistence/campaign.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::freshFolder;
using testing::RecordingPorts;

// A named pipe that nobody writes to. Should a reader open it and wait for a
// writer, the watch opens the writing end, which lets the reader go on, and
// remembers that it had to: a faulty reader fails the test instead of
// hanging it.
class WatchedFifo {
public:
    explicit WatchedFifo(std::filesystem::path path) : path_(std::move(path))
    {
        if (::mkfifo(path_.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path_;
        watch_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);  // fails while no one reads
                if (fd >= 0) {
                    readerWaited_ = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~WatchedFifo()
    {
        stop_ = true;
        watch_.join();
    }
    bool readerWaited() const { return readerWaited_; }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    std::atomic<bool> stop_{false}, readerWaited_{false};
    std::thread watch_;
};

// Paths that name something other than a file the program can read whole.
// /proc/self/mem is a regular file whose first read fails with EIO, the error
// a failing disk gives.
enum class Kind { Folder, Fifo, LinkToFifo, Device, ReadError };

struct KindCase {
    const char* name;
    Kind kind;
};

const KindCase kKinds[] = {
    {"folder", Kind::Folder},
    {"fifo", Kind::Fifo},
    {"link to a fifo", Kind::LinkToFifo},
    {"device", Kind::Device},
    {"read error", Kind::ReadError},
};

// Runs check on a path of the case's kind, under a watch when it is a pipe.
void withPathOf(Kind kind, const std::filesystem::path& folder,
                const std::function<void(const std::string&)>& check)
{
    switch (kind) {
        case Kind::Folder:
            std::filesystem::create_directory(folder / "folder.sav");
            check((folder / "folder.sav").string());
            return;
        case Kind::Fifo:
        case Kind::LinkToFifo: {
            WatchedFifo fifo(folder / "pipe");
            std::string path = fifo.path();
            if (kind == Kind::LinkToFifo) {
                std::filesystem::create_symlink("pipe", folder / "link.sav");
                path = (folder / "link.sav").string();
            }
            check(path);
            EXPECT_FALSE(fifo.readerWaited()) << "a reader opened the pipe and waited for a writer";
            return;
        }
        case Kind::Device:
            check("/dev/zero");
            return;
        case Kind::ReadError:
            check("/proc/self/mem");
            return;
    }
}

TEST(FileKinds, NoReaderTakesAnythingButARegularFile)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const auto folder = freshFolder(c.name);
        withPathOf(c.kind, folder, [&](const std::string& path) {
            RecordingPorts ports;

            auto g = std::make_unique<Game>();
            applyDefaults(*g);
            EXPECT_EQ(readSavedGameFile(*g, path, ports), LoadOutcome::Failed);
            ASSERT_EQ(ports.messages.size(), 1u);
            EXPECT_EQ(ports.messages[0].text, path);
            EXPECT_EQ(ports.messages[0].caption, "Unable to Load Game");

            EXPECT_EQ(readConfiguration(*g, path), 0);

            Campaign campaign;
            campaign.path = path;
            MapImage image;
            EXPECT_EQ(playCampaign(*g, campaign, image, 1, ports, ports), LoadOutcome::Failed);
            ASSERT_EQ(ports.messages.size(), 2u);
            EXPECT_EQ(ports.messages[1].text, path);
            EXPECT_EQ(ports.messages[1].caption, "Unable to Load Campaign");

            EXPECT_FALSE(readRegularFileStart(path, 100).has_value());
        });
    }
}

// The map reader opens the file itself: a path it cannot open gets the open
// message, a read that fails on the first byte the message of a file too
// short to hold one. Nothing is thrown.
TEST(FileKinds, TheMapReaderReportsEachKindWithItsMessage)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const auto folder = freshFolder(c.name);
        withPathOf(c.kind, folder, [&](const std::string& path) {
            RecordingPorts ports;
            auto g = std::make_unique<Game>();
            g->state.mapSource = MapSource::MapFile;
            setText(g->state.mapPath, path);
            MapImage image;
            EXPECT_FALSE(loadMap(*g, image, ports));
            ASSERT_EQ(ports.messages.size(), 1u);
            if (c.kind == Kind::ReadError) {
                EXPECT_EQ(ports.messages[0].text, "Unable to read file version");
                EXPECT_EQ(ports.messages[0].caption, "Read Error");
            } else {
                EXPECT_EQ(ports.messages[0].text, "Unable to open file '" + path + "'");
                EXPECT_EQ(ports.messages[0].caption, "Map Open error");
            }
        });
    }
}

// A link to a regular file reads the file.
TEST(FileKinds, ALinkToARegularFileIsRead)
{
    const auto folder = freshFolder("link");
    testing::writeBytes(folder / "real", {1, 2, 3});
    std::filesystem::create_symlink("real", folder / "link");
    EXPECT_EQ(readRegularFileStart((folder / "link").string(), 10), (std::vector<uint8_t>{1, 2, 3}));
}

// A map file is read no further than the largest map can reach. A type-6
// sub-version-0 pass of skip-0 commands never ends by itself; in a sparse
// file of a terabyte (no disk space used) the reader gives up after
// kMaxMapFileBytes instead of reading for many minutes.
TEST(FileKinds, AnEndlessMapIsReadOnlyAsFarAsAMapCanReach)
{
    const auto path = freshFolder("sparse") / "endless.map";
    testing::writeBytes(path, {'6', 0});
    std::error_code error;
    std::filesystem::resize_file(path, uint64_t{1} << 40, error);
    if (error) GTEST_SKIP() << "no sparse file of 1 TiB here: " << error.message();
    RecordingPorts ports;
    auto g = std::make_unique<Game>();
    g->state.mapSource = MapSource::MapFile;
    setText(g->state.mapPath, path.string());
    MapImage image;
    EXPECT_FALSE(loadMap(*g, image, ports));
    EXPECT_TRUE(ports.messages.empty());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace orv
