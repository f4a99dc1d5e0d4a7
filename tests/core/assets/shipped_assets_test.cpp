// Checks the shipped sounds and title picture as the program will read them:
// the WAVE headers and lengths, sane levels, and the title bitmap's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The build has to define ORVANTIS_SOURCE_DIR; the resource paths below are joined to it.
const fs::path kSource = ORVANTIS_SOURCE_DIR;

// A file that cannot be opened yields an empty vector rather than an exception, so callers check
// the size before they index.
std::vector<uint8_t> readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// There is no bounds check: the caller must know that at + 3 lies inside d.
uint32_t le32(const std::vector<uint8_t>& d, size_t at)
{
    // The top byte is widened first because a byte promotes to int, and 0x80 or more shifted by 24
    // would not fit a signed int. Bytes 58 02 00 00 (hex) give 0x258, which is 600.
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& d, size_t at)
{
    return uint16_t(d[at] | d[at + 1] << 8);
}

// The other fields count only while error is empty. A bit depth other than 8 or 16 sets no error
// but leaves samples empty.
struct Wave {
    std::string error;  // empty when the file parsed
    uint16_t formatTag = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0;
    std::vector<double> samples;  // -1 .. 1
};

// Walks the RIFF chunks the way a strict reader would.
Wave readWave(const fs::path& path)
{
    Wave w;
    const auto d = readAll(path);
    // The size test comes first so that the two tags can be read in range. Each failing return
    // uses the comma operator: it sets error, then returns w.
    if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
        std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
        return w.error = "not a RIFF WAVE file", w;
    // The stored size leaves out the 8 bytes of the tag and the size field itself. At least 12
    // bytes are known to exist, so the subtraction cannot wrap.
    if (le32(d, 4) != d.size() - 8) return w.error = "RIFF size does not match the file", w;
    bool haveFormat = false;
    // A chunk header needs 8 bytes, so up to 7 stray bytes at the end finish the loop without an
    // error.
    for (size_t at = 12; at + 8 <= d.size();) {
        const std::string id(d.begin() + at, d.begin() + at + 4);
        const uint32_t size = le32(d, at + 4);
        const size_t body = at + 8;
        // This must precede the reads of the body; the sample loops below rely on size being
        // within the file.
        if (body + size > d.size()) return w.error = "chunk " + id + " runs past the end", w;
        if (id == "fmt ") {
            // The last field read sits at body + 14 and takes two bytes, hence 16. A longer fmt
            // chunk is accepted and its extra bytes are skipped.
            if (size < 16) return w.error = "short fmt chunk", w;
            w.formatTag = le16(d, body);
            w.channels = le16(d, body + 2);
            w.rate = le32(d, body + 4);
            w.byteRate = le32(d, body + 8);
            w.blockAlign = le16(d, body + 12);
            w.bits = le16(d, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The samples cannot be decoded before the bit depth is known, so the order of the
            // chunks matters.
            if (!haveFormat) return w.error = "data before fmt", w;
            if (w.bits == 8) {
                // 8-bit samples are unsigned around 128: byte 0 becomes -1, 128 becomes 0 and 255
                // becomes 127/128.
                for (uint32_t k = 0; k < size; ++k) w.samples.push_back((d[body + k] - 128) / 128.0);
            } else if (w.bits == 16) {
                // 16-bit samples are signed, so the cast turns 0xFFFF into -1 and not 65535. An
                // odd last byte is left out.
                for (uint32_t k = 0; k + 1 < size; k += 2)
                    w.samples.push_back(int16_t(le16(d, body + k)) / 32768.0);
            }
        }
        // Chunks start on even offsets, and the pad byte is not part of size: 11025 bytes of data
        // advance by 11026.
        at = body + size + (size & 1);
    }
    // A missing data chunk is not an error here; it shows up in the tests as an empty sample list.
    if (!haveFormat) w.error = "no fmt chunk";
    return w;
}

struct SoundCase {
    const char* file;
    uint32_t rate;
    uint16_t bits;
    double seconds;
};

// Resource number, meaning, and the format and length each must have.
const SoundCase kSounds[] = {
    {"161-capture-continent.wav", 11025, 8, 1.0},  {"162-blockade-horn.wav", 22050, 16, 1.0},
    {"163-fanfare.wav", 11025, 8, 2.85},           {"164-lament.wav", 10000, 8, 10.3},
    {"165-error-beep.wav", 22050, 8, 0.52},        {"166-farewell.wav", 22050, 16, 1.5},
    {"167-battle-won.wav", 22050, 8, 0.3},         {"168-battle-lost.wav", 11025, 8, 0.74},
    {"169-plague.wav", 22050, 16, 1.04},           {"170-rebellion.wav", 22050, 16, 1.2},
    {"171-capture-territory.wav", 22050, 8, 1.25}, {"173-welcome.wav", 22050, 16, 1.1},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoundCase. Failures then show the file name instead of raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.file;
}

class ShippedSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ShippedSound, IsMonoPcmOfTheRightFormatAndLength)
{
    const SoundCase& c = GetParam();
    const Wave w = readWave(kSource / "resources/sounds" / c.file);
    ASSERT_EQ(w.error, "") << c.file;
    EXPECT_EQ(w.formatTag, 1) << "uncompressed PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, c.rate);
    EXPECT_EQ(w.bits, c.bits);
    EXPECT_EQ(w.blockAlign, c.bits / 8);
    EXPECT_EQ(w.byteRate, c.rate * (c.bits / 8));
    // Samples divided by rate is the length only because the sound has one channel. The tolerance
    // is relative: 10.3 s may be off by 0.515 s, 0.3 s by 0.015 s.
    const double seconds = double(w.samples.size()) / c.rate;
    EXPECT_NEAR(seconds, c.seconds, c.seconds * 0.05);
}

TEST_P(ShippedSound, IsAudibleUnclippedAndCentred)
{
    const SoundCase& c = GetParam();
    const Wave w = readWave(kSource / "resources/sounds" / c.file);
    ASSERT_EQ(w.error, "");
    // An empty list would make n zero and front() and back() undefined, so the test stops here.
    ASSERT_FALSE(w.samples.empty());
    double peak = 0, sum = 0, squares = 0;
    size_t railed = 0;
    for (double s : w.samples) {
        peak = std::max(peak, std::abs(s));
        sum += s;
        squares += s * s;
        // The upper limit is the largest sample the format can hold: 1 - 2/256 = 127/128 for 8
        // bits, 32767/32768 for 16. One sample at either end is enough to fail.
        if (s <= -1.0 || s >= 1.0 - 2.0 / (1 << c.bits)) ++railed;
    }
    const double n = double(w.samples.size());
    // Amplitude takes the factor 20 and the mean square takes 10, which puts both on the same dB
    // scale. A peak of 0.708 is about -3 dB; pure silence gives minus infinity and fails.
    const double peakDb = 20 * std::log10(peak);
    const double rmsDb = 10 * std::log10(squares / n);
    // Normalised just below full scale; never flattened against the rails.
    EXPECT_GT(peakDb, -3.0);
    EXPECT_EQ(railed, 0u);
    // Loud enough to be heard over the game, not a wall of noise.
    EXPECT_GT(rmsDb, -28.0);
    EXPECT_LT(rmsDb, -8.0);
    // A wrongly signed 8-bit file shows up as a huge offset.
    EXPECT_LT(std::abs(sum / n), 0.01);
    // Starts and ends quietly, so no click when playback starts or is cut.
    EXPECT_LT(std::abs(w.samples.front()), 0.02);
    EXPECT_LT(std::abs(w.samples.back()), 0.02);
}

// Test names may hold only letters, digits and underscores, so "161-capture-continent.wav" becomes
// "sound_161_capture_continent".
INSTANTIATE_TEST_SUITE_P(Resources, ShippedSound, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return "sound_" + name;
});

// Comparing whole sets catches a missing sound as well as a stray file, so a new sound needs a row
// in kSounds too.
TEST(ShippedSounds, FolderHoldsExactlyTheTwelve)
{
    std::set<std::string> found, expected;
    for (const auto& e : fs::directory_iterator(kSource / "resources/sounds"))
        found.insert(e.path().filename().string());
    for (const auto& c : kSounds) expected.insert(c.file);
    EXPECT_EQ(found, expected);
}

TEST(TitlePicture, IsA600By400BitmapWith256Colours)
{
    const auto d = readAll(kSource / "resources/title/title.bmp");
    // 14 bytes of file header and 40 of info header; the fields read below all lie inside them.
    ASSERT_GE(d.size(), 54u);
    ASSERT_EQ(d[0], 'B');
    ASSERT_EQ(d[1], 'M');
    EXPECT_EQ(le32(d, 2), d.size());
    const uint32_t pixels = le32(d, 10);
    EXPECT_EQ(le32(d, 14), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(int32_t(le32(d, 18)), 600);
    // The height is signed, and a negative one would mean rows stored from the top down, which the
    // row arithmetic in the next test does not handle.
    EXPECT_EQ(int32_t(le32(d, 22)), 400) << "bottom-up rows";
    EXPECT_EQ(le16(d, 26), 1);
    EXPECT_EQ(le16(d, 28), 8) << "one palette index per pixel";
    EXPECT_EQ(le32(d, 30), 0u) << "uncompressed";
    // Zero stands for the full palette of the bit depth, here 256 entries.
    const uint32_t used = le32(d, 46);
    EXPECT_TRUE(used == 256 || used == 0);
    // 54 + 1024 = 1078. This and the size check are fatal because the palette and pixel reads
    // below depend on them.
    ASSERT_EQ(pixels, 54u + 256 * 4);
    // Rows are padded to a multiple of 4 bytes; 600 already is one, so no padding is counted.
    ASSERT_EQ(d.size(), pixels + 600u * 400u);

    std::set<uint32_t> colours;
    // The mask drops the fourth, reserved byte, so that two entries with the same colour count as
    // one.
    for (int k = 0; k < 256; ++k) colours.insert(le32(d, 54 + 4 * k) & 0xFFFFFF);
    EXPECT_EQ(colours.size(), 256u) << "all palette entries distinct";
    const std::set<uint8_t> indices(d.begin() + pixels, d.end());
    EXPECT_EQ(indices.size(), 256u) << "the picture uses the whole palette";
}

TEST(TitlePicture, TextBandAtTheBottomIsLightEnoughForBlackText)
{
    // The title screen writes two black lines over picture rows 330..390,
    // centred; the band behind them must stay pale.
    const auto d = readAll(kSource / "resources/title/title.bmp");
    ASSERT_EQ(d.size(), 1078u + 600u * 400u);
    auto luminance = [&](int x, int y) {
        // Rows are stored bottom first, so picture row 399 starts at 1078 and row 384 is stored
        // row 15.
        const uint8_t i = d[1078 + (399 - y) * 600 + x];
        const uint8_t* p = &d[54 + 4 * i];  // blue, green, red, 0
        // The weights add up to 1, so the result stays within 0 to 255.
        return 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
    };
    double darkest = 255, total = 0;
    int n = 0;
    // Samples 49 rows of 420 pixels, centred across the width and a few rows inside the band.
    for (int y = 336; y <= 384; ++y)
        for (int x = 90; x < 510; ++x) {
            const double l = luminance(x, y);
            darkest = std::min(darkest, l);
            total += l;
            ++n;
        }
    // The mean allows some texture, while the darkest pixel catches a single dark spot that the
    // mean would hide.
    EXPECT_GT(total / n, 200.0);
    EXPECT_GT(darkest, 140.0);
}

TEST(TitleNotice, IsOneShortLineOfPlainText)
{
    const auto d = readAll(kSource / "resources/title/notice.txt");
    ASSERT_FALSE(d.empty());
    ASSERT_EQ(d.back(), '\n');
    // Only the final newline is dropped. With CRLF endings the carriage return would stay in line
    // and fail the printable check below.
    const std::string line(d.begin(), d.end() - 1);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_GE(line.size(), 10u);
    EXPECT_LE(line.size(), 72u) << "must fit across the 600-pixel picture";
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; }));
}

}  // namespace
