// Replays every input under fuzz/regressions/<target>/ through the reader it
// once broke, and every seed under fuzz/corpus/<target>/ through its reader.
// Under the sanitizer build a return to the old fault is reported as it was
// found.
//
// A regression input's name says what the reader must answer: "refused-..."
// or "accepted-...". Seeds ("seed-...") are valid files made by our own
// writers and must be accepted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../fuzz/feed.h"

namespace orv {
namespace fuzz {

void PrintTo(const Target& target, std::ostream* os)
{
    *os << target.name;
}

}  // namespace fuzz
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ORVANTIS_SOURCE_DIR;

std::vector<uint8_t> contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesIn(const fs::path& folder, std::string_view prefix)
{
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with(prefix))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzTarget : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzTarget, RegressionInputsGetTheirRecordedAnswer)
{
    const fs::path folder = kSourceDir / "fuzz" / "regressions" / std::string(GetParam().name);
    for (const fs::path& file : filesIn(folder, "")) {
        const std::string name = file.filename().string();
        const bool accepted = name.starts_with("accepted-");
        ASSERT_TRUE(accepted || name.starts_with("refused-")) << name << " does not say what is expected";
        EXPECT_EQ(GetParam().feed(contents(file)), accepted) << name;
    }
}

TEST_P(FuzzTarget, SeedsAreAccepted)
{
    const fs::path folder = kSourceDir / "fuzz" / "corpus" / std::string(GetParam().name);
    const auto seeds = filesIn(folder, "seed-");
    EXPECT_FALSE(seeds.empty()) << folder;
    for (const fs::path& file : seeds) EXPECT_TRUE(GetParam().feed(contents(file))) << file.filename();
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzTarget, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
