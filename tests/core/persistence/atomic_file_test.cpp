#include <gtest/gtest.h>

#include <sys/stat.h>

#include "persistence/atomic_file.h"
#include "recording_ports.h"

namespace orv {
namespace {

using testing::DiskFullAfter;
using testing::fileBytes;
using testing::freshFolder;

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
    ASSERT_EQ(writeFileAtomically(path.string(), kNew), WriteOutcome::Written);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFile, ReadsAtMostTheAskedLength)
{
    const auto path = freshFolder("atomic-read") / "x";
    testing::writeBytes(path, kNew);
    EXPECT_EQ(readFileStart(path.string(), 100)->size(), 100u);
    EXPECT_EQ(readFileStart(path.string(), 100000)->size(), kNew.size());
    EXPECT_FALSE(readFileStart((path.string() + "-missing"), 10).has_value());
}

}  // namespace
}  // namespace orv
