/*
 * Checks that a file is replaced whole or not at all. writeFileAtomically puts the new bytes into
 * a temporary in the folder of the real target, which takes the target's name only once complete;
 * writeFileReporting turns the outcome into a message on the ports. Both take an optional writer
 * in place of the usual one, which lets the tests run out of disk space or kill the process
 * midway. Real folders and files are used, and comparing folder contents shows whether a temporary
 * was left.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <set>

#include "persistence/atomic_file.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::DiskFullAfter;
using testing::fileBytes;
using testing::freshFolder;
using testing::RecordingPorts;

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// The two contents differ in both length and fill byte, so a cut or mixed file matches neither.
const std::vector<uint8_t> kOld(5000, 0x11);
const std::vector<uint8_t> kNew(9000, 0x22);

TEST(AtomicFile, ReplacesTheOldFileAndLeavesNoTemporary)
{
    const auto folder = freshFolder("atomic-replace");
    const auto path = folder / "game.sav";
    testing::writeBytes(path, kOld);
    EXPECT_EQ(writeFileAtomically(path.string(), kNew), WriteOutcome::Written);
    EXPECT_EQ(fileBytes(path), kNew);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(AtomicFile, AWriteThatFailsHalfwayLeavesTheOldFileIntact)
{
    // Nothing written, half written and one byte short, 8999 of 9000: the last shows that a nearly
    // complete file is not put in place either.
    for (size_t budget : {size_t{0}, size_t{4500}, kNew.size() - 1}) {
        const auto folder = freshFolder("atomic-fail");
        const auto path = folder / "game.sav";
        testing::writeBytes(path, kOld);
        EXPECT_EQ(writeFileAtomically(path.string(), kNew, DiskFullAfter{budget}), WriteOutcome::ShortWrite);
        EXPECT_EQ(fileBytes(path), kOld) << budget;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
            << "temporary left behind";
    }
}

TEST(AtomicFile, AFailedFirstWriteCreatesNothing)
{
    const auto folder = freshFolder("atomic-fresh");
    const auto path = folder / "new.sav";
    EXPECT_EQ(writeFileAtomically(path.string(), kNew, DiskFullAfter{100}), WriteOutcome::ShortWrite);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AtomicFile, AMissingFolderCannotBeCreatedInto)
{
    const auto path = freshFolder("atomic-missing") / "no-such-folder" / "x.sav";
    EXPECT_EQ(writeFileAtomically(path.string(), kNew), WriteOutcome::CannotCreate);
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces)
{
    const auto path = freshFolder("atomic-mode") / "x.cnf";
    testing::writeBytes(path, kOld);
    ::chmod(path.c_str(), 0640);
    // 0640 is not the 0644 that a new file commonly gets under a umask of 022, so the mode has to
    // come from the old file.
    ASSERT_EQ(writeFileAtomically(path.string(), kNew), WriteOutcome::Written);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The link stays a link; the file it points to, in its own folder, is
// replaced atomically there, and neither folder keeps a temporary.
TEST(AtomicFile, WritesThroughASymbolicLinkToTheFileItPointsTo)
{
    const auto folder = freshFolder("link");
    std::filesystem::create_directories(folder / "saves" / "real");
    const auto real = folder / "saves" / "real" / "game.sav";
    testing::writeBytes(real, kOld);
    // A relative link target counts from the folder of the link, not from the working directory:
    // real/game.sav here means saves/real/game.sav.
    std::filesystem::create_symlink("real/game.sav", folder / "saves" / "hop.sav");
    std::filesystem::create_symlink(folder / "saves" / "hop.sav", folder / "game.sav");  // two links deep

    ASSERT_EQ(writeFileAtomically((folder / "game.sav").string(), kNew), WriteOutcome::Written);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "game.sav"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "saves" / "hop.sav"));
    EXPECT_EQ(fileBytes(real), kNew);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"game.sav", "saves"}));
    EXPECT_EQ(namesIn(folder / "saves" / "real"), (std::set<std::string>{"game.sav"}));

    // A link to nothing yet creates the file it names.
    std::filesystem::create_symlink("real/new.sav", folder / "saves" / "dangling.sav");
    ASSERT_EQ(writeFileAtomically((folder / "saves" / "dangling.sav").string(), kNew), WriteOutcome::Written);
    EXPECT_EQ(fileBytes(folder / "saves" / "real" / "new.sav"), kNew);

    // A loop of links is no file at all.
    std::filesystem::create_symlink("loop-b", folder / "loop-a");
    // Each link names the other, so following them never reaches a file, and the call has to give
    // up instead of going round.
    std::filesystem::create_symlink("loop-a", folder / "loop-b");
    EXPECT_EQ(writeFileAtomically((folder / "loop-a").string(), kNew), WriteOutcome::CannotCreate);
}

// A target that is no regular file, or one that is read-only, is refused and
// left as it was, with its message; the last row is a file that never
// existed, whose failed write claims no earlier copy.
TEST(AtomicFile, RefusesTargetsThatAreNotWritableFiles)
{
    struct Case {
        const char* name;
        // Puts the target at the given path. It has to return void, because ASSERT_EQ leaves the
        // enclosing function with a plain return.
        std::function<void(const std::filesystem::path&)> make;
        WriteOutcome outcome;
        std::string (*text)(std::string_view);
    };
    const Case cases[] = {
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, WriteOutcome::NotAFile,
         notAFileText},
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, WriteOutcome::NotAFile,
         notAFileText},
        {"link to a fifo",
         [](const auto& p) {
             ASSERT_EQ(::mkfifo((p.string() + "-pipe").c_str(), 0600), 0);
             std::filesystem::create_symlink(p.filename().string() + "-pipe", p);
         },
         WriteOutcome::NotAFile, notAFileText},
        {"read-only file",
         [](const auto& p) {
             // Renaming over a file needs write permission on its folder only, so the mode of the
             // file itself has to be looked at for this refusal.
             testing::writeBytes(p, kOld);
             ::chmod(p.c_str(), 0444);
         },
         WriteOutcome::ReadOnly, readOnlyText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = freshFolder(c.name);
        const auto path = folder / "target.sav";
        c.make(path);
        const auto namesBefore = namesIn(folder);
        struct stat before {};
        // stat follows links, so for the link to a fifo this is the state of the fifo.
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        EXPECT_EQ(writeFileAtomically(path.string(), kNew), c.outcome);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // A replaced file would have a new inode, even with the same bytes and mode.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(namesIn(folder), namesBefore);
        // Opening a fifo for reading would block without a writer, so only regular files are read
        // back.
        if (S_ISREG(after.st_mode)) EXPECT_EQ(fileBytes(path), kOld);

        RecordingPorts ports;
        EXPECT_FALSE(writeFileReporting(path.string(), kNew, ports, "cannot create", "Game Save Error"));
        ASSERT_EQ(ports.messages.size(), 1u);
        EXPECT_EQ(ports.lastText(), c.text(path.string()));
        EXPECT_EQ(ports.lastCaption(), "Game Save Error");
    }
}

TEST(AtomicFile, AFailedWriteSpeaksOfAnEarlierCopyOnlyWhenThereWasOne)
{
    const auto folder = freshFolder("earlier");
    const auto path = (folder / "x.sav").string();
    RecordingPorts ports;
    EXPECT_FALSE(
        writeFileReporting(path, kNew, ports, "cannot create", "Game Save Error", DiskFullAfter{10}));
    EXPECT_EQ(ports.lastText(),
              "Unable to write all of file '" + path + "'. Nothing was saved under that name.");
    testing::writeBytes(path, kOld);
    EXPECT_FALSE(
        writeFileReporting(path, kNew, ports, "cannot create", "Game Save Error", DiskFullAfter{10}));
    EXPECT_EQ(ports.lastText(),
              "Unable to write all of file '" + path + "'. Any earlier copy of it is unchanged.");
}

// A process killed halfway through a save leaves its temporary; the next
// save to that folder clears it, and only temporaries of our own pattern
// whose writer is gone (or that are older than a day).
TEST(AtomicFile, TheNextWriteRemovesTemporariesThatACrashLeft)
{
    const auto folder = freshFolder("crash");
    const auto path = folder / "game.sav";
    testing::writeBytes(path, kOld);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes 100 bytes to the temporary and kills itself with SIGKILL, which no
        // handler can catch, so nothing gets to remove the file. _exit is reached only if the kill
        // did not happen, and keeps the child from running on as a second test process.
        writeFileAtomically(path.string(), kNew, [](int fd, const uint8_t* data, size_t) {
            [[maybe_unused]] const auto n = ::write(fd, data, 100);
            ::raise(SIGKILL);
            return -1L;
        });
        ::_exit(0);
    }
    int status = 0;
    // Waiting also reaps the child. As a zombie it would keep its process id in use, and its
    // temporary could seem to have a living writer.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The name is built from a dot, the target name, the process id of the writer, a number and
    // .tmp; the clean-up goes by this pattern.
    const std::string crashed = ".game.sav." + std::to_string(child) + ".0.tmp";
    ASSERT_EQ(namesIn(folder), (std::set<std::string>{"game.sav", crashed}));
    EXPECT_EQ(fileBytes(path), kOld);

    // Process 1 always runs: its fresh temporary is a write under way.
    const std::string running = ".other.sav.1.0.tmp";
    // Process 1 is alive for this one too, so only its age of two days lets it go.
    const std::string stale = ".old.sav.1.3.tmp";
    // Near misses of the pattern: no leading dot, no numbers, a process id with a letter in it,
    // and an empty target name.
    const std::vector<std::string> notOurs = {"notes.tmp", ".game.sav.tmp", ".game.sav.12x.0.tmp",
                                              "..1.0.tmp"};
    for (const auto& name : notOurs) testing::writeBytes(folder / name, kOld);
    testing::writeBytes(folder / running, kOld);
    testing::writeBytes(folder / stale, kOld);
    const timespec twoDaysAgo[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / stale).c_str(), twoDaysAgo, 0), 0);

    // Writing another.sav clears the temporary left for game.sav: the clean-up covers the folder
    // and not just the name being written.
    ASSERT_EQ(writeFileAtomically((folder / "another.sav").string(), kNew), WriteOutcome::Written);
    std::set<std::string> expected(notOurs.begin(), notOurs.end());
    expected.insert({"game.sav", "another.sav", running});
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_EQ(fileBytes(path), kOld);
}

TEST(AtomicFile, ReadsAtMostTheAskedLength)
{
    const auto path = freshFolder("atomic-read") / "x";
    testing::writeBytes(path, kNew);
    EXPECT_EQ(readFileStart(path.string(), 100)->size(), 100u);
    // Asking for more than the 9000 bytes there are is no failure and gives the whole file.
    EXPECT_EQ(readFileStart(path.string(), 100000)->size(), kNew.size());
    EXPECT_FALSE(readFileStart((path.string() + "-missing"), 10).has_value());
}

}  // namespace
}  // namespace orv
