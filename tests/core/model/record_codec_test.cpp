/*
 * Pins the byte layout of the fixed-size records that the codec writes and reads. The tests fill a
 * record, encode it through a ByteWriter and compare int32 values at known offsets; round trips
 * then show that decoding restores the fields. A parameterised suite runs one check over seven
 * record types: it puts junk into the reserved ranges and expects decoding and encoding again to
 * give back the original bytes. The last test checks the default players.
 */
#include <gtest/gtest.h>

#include "model/defaults.h"
#include "model/record_codec.h"
#include "model/text_field.h"

namespace orv {
namespace {

int32_t int32At(const std::vector<uint8_t>& b, size_t offset)
{
    // Little-endian: the lowest byte comes first, so D4 FF FF FF gives -44. The top byte is cast
    // to unsigned before the shift, since a value of 0x80 or more shifted by 24 does not fit a
    // signed int.
    return static_cast<int32_t>(b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 |
                                static_cast<uint32_t>(b[offset + 3]) << 24);
}

struct FieldAt {
    size_t offset;
    int32_t value;
};

TEST(PlayerRecord, FieldsStandAtTheirOffsets)
{
    Player p;
    setText(p.name, "Ada");
    p.status = 1;
    p.kind = 3;
    p.intelligence = 7;
    p.favorsAttacking = 5;
    p.strategy = 2;
    p.team = 6;
    p.dislikesHumans = 1;
    p.cheats = 1;
    p.ownedTerritories = 11;
    p.ownedArmies = 222;
    p.exchangesWon = 33;
    p.exchangesLost = -44;
    p.hadTurnThisRound = 1;
    // Nine counters, slot 0 included, stand from offset 88 in steps of 4; the table below checks
    // both ends, 100 at 88 and 108 at 88 + 8 * 4 = 120.
    for (int q = 0; q <= 8; ++q) p.attacksReceived[q] = 100 + q;
    p.colour = {1, 2, 3};

    ByteWriter out;
    encodePlayer(out, p);
    const auto& b = out.bytes();
    ASSERT_EQ(b.size(), static_cast<size_t>(kPlayerRecordSize));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Ada");
    for (FieldAt f : {FieldAt{28, 1},
                      {32, 3},
                      {36, 7},
                      {40, 5},
                      {44, 2},
                      {52, 6},
                      {56, 1},
                      {60, 1},
                      {64, 11},
                      {68, 222},
                      {72, 33},
                      {76, -44},
                      {84, 1},
                      {88, 100},
                      {120, 108}})
        EXPECT_EQ(int32At(b, f.offset), f.value) << "offset " << f.offset;
    EXPECT_EQ(b[124], 1);
    EXPECT_EQ(b[125], 2);
    EXPECT_EQ(b[126], 3);

    Player back;
    // Comparing the whole Player also covers values that the offset table leaves out, such as
    // attacksReceived 1 to 7.
    ByteReader in(b);
    ASSERT_TRUE(decodePlayer(in, back));
    EXPECT_EQ(back, p);
}

TEST(PlayerRecord, ShortInputFailsAndANameWithoutTerminatorIsCut)
{
    // Every byte is 'x', so the 28-byte name has no terminator of its own: decoding gives up its
    // last byte for one and 27 letters remain. The decode still succeeds with a status of
    // 0x78787878, so decodePlayer does not check the range of that field.
    std::vector<uint8_t> bytes(kPlayerRecordSize, 'x');
    Player p;
    ByteReader in(bytes);
    ASSERT_TRUE(decodePlayer(in, p));
    EXPECT_EQ(textOf(p.name), std::string(27, 'x'));

    bytes.resize(kPlayerRecordSize - 1);
    ByteReader shortIn(bytes);
    EXPECT_FALSE(decodePlayer(shortIn, p));
}

TEST(GameStateBlock, PathsStandAt80And336)
{
    GameStateBlock s;
    s.currentPlayer = 3;
    s.gamePhase = GamePhase::SelectDonor;
    s.weakestPlayer = 4;
    s.mapSource = MapSource::MapFile;
    s.campaignActive = 1;
    setText(s.savedGamePath, "game.sav");
    setText(s.mapPath, "world.map");
    ByteWriter out;
    encodeGameState(out, s);
    const auto& b = out.bytes();
    ASSERT_EQ(b.size(), static_cast<size_t>(kGameStateBlockSize));
    EXPECT_EQ(int32At(b, 0), 3);
    // Enums are stored as plain int32 numbers: SelectDonor is 45, and MapSource::MapFile is -1 at
    // offset 68. Renumbering either would change what existing files mean.
    EXPECT_EQ(int32At(b, 4), 45);
    EXPECT_EQ(int32At(b, 56), 4);
    EXPECT_EQ(int32At(b, 68), -1);
    EXPECT_EQ(int32At(b, 72), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 80)), "game.sav");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 336)), "world.map");

    GameStateBlock back;
    ByteReader in(b);
    ASSERT_TRUE(decodeGameState(in, back));
    EXPECT_EQ(back, s);
}

TEST(SettingsBlocks, DefaultsEncodeAtTheirOffsets)
{
    RuleSettingsBlock r;
    ByteWriter out;
    encodeRuleSettings(out, r);
    const auto& b = out.bytes();
    ASSERT_EQ(b.size(), static_cast<size_t>(kRuleSettingsBlockSize));
    for (FieldAt f :
         {FieldAt{0, 0}, {8, 2}, {12, 9999}, {16, 999}, {20, 3}, {24, 4}, {28, 0}, {40, 1}, {52, 0}})
        EXPECT_EQ(int32At(b, f.offset), f.value) << "offset " << f.offset;

    StartSettingsBlock s;
    s.selectStartingPlayer = 1;
    s.campaignScenarioStarted = 1;  // the files hold 0 in its place
    ByteWriter startOut;
    encodeStartSettings(startOut, s);
    const auto& sb = startOut.bytes();
    ASSERT_EQ(sb.size(), static_cast<size_t>(kStartSettingsBlockSize));
    for (FieldAt f : {FieldAt{0, 1}, {4, 4}, {12, 0}, {24, 0}, {28, 1}})
        EXPECT_EQ(int32At(sb, f.offset), f.value) << "offset " << f.offset;
}

// Every record with junk in its reserved bytes reads back as if they held
// their constants, and writes them as those constants again.
struct ReservedBytes {
    const char* record;
    // Plain function pointers hide the record type, so that one parameter type serves them all.
    std::vector<uint8_t> (*encoded)();
    std::vector<uint8_t> (*reencoded)(const std::vector<uint8_t>&);
    std::vector<std::pair<size_t, size_t>> ranges;  // offset, length
};

// The codec functions are template arguments, which leaves each instance with the plain signature
// that ReservedBytes::reencoded stores. A failed decode or bytes left over give an empty vector;
// it cannot equal the non-empty expected bytes, so the test fails instead of passing by accident.
template <class R, void (*Encode)(ByteWriter&, const R&), bool (*Decode)(ByteReader&, R&)>
std::vector<uint8_t> reencode(const std::vector<uint8_t>& bytes)
{
    R r{};
    ByteReader in(bytes);
    if (!Decode(in, r) || in.remaining() != 0) return {};
    ByteWriter out;
    Encode(out, r);
    return out.bytes();
}

// fill is a plain function pointer, so the lambdas handed in must not capture anything. Fields
// they leave alone keep the values of R{}.
template <class R, void (*Encode)(ByteWriter&, const R&)>
std::vector<uint8_t> encodedWith(void (*fill)(R&))
{
    R r{};
    fill(r);
    ByteWriter out;
    Encode(out, r);
    return out.bytes();
}

std::vector<uint8_t> aPlayer()
{
    return encodedWith<Player, encodePlayer>([](Player& p) {
        setText(p.name, "Ada");
        // team at 52 stands right behind the reserved bytes 48 to 51, and the colour ends right
        // before reserved byte 127, so a range that is off by one would hit a value.
        p.team = 4;
        p.attacksReceived[8] = 9;
        p.colour = {1, 2, 3};
    });
}
std::vector<uint8_t> someFlags()
{
    return encodedWith<GameFlagsBlock, encodeGameFlags>([](GameFlagsBlock& f) { f.capturedThisTurn = 1; });
}
std::vector<uint8_t> aState()
{
    return encodedWith<GameStateBlock, encodeGameState>([](GameStateBlock& s) {
        s.gameEndedMark = -1;
        s.mapType = 6;
        s.campaignActive = 1;
        setText(s.mapPath, "x.map");
    });
}
std::vector<uint8_t> someRules()
{
    return encodedWith<RuleSettingsBlock, encodeRuleSettings>([](RuleSettingsBlock& r) {
        r.randomPlagues = 1;
        r.newContinentPenalty = 1;
    });
}
std::vector<uint8_t> aStart()
{
    return encodedWith<StartSettingsBlock, encodeStartSettings>([](StartSettingsBlock& s) {
        s.settingsLocked = 1;
        s.territorySelection = SelectionManual;
        s.selectStartingPlayer = 1;
    });
}
std::vector<uint8_t> aDisplay()
{
    return encodedWith<DisplaySettings, encodeDisplaySettings>([](DisplaySettings& d) {
        d.scrollY = 5;
        d.zoomPercent = 150;
        d.pauseWhenMinimized = 1;
        d.selectionWarningsOff = 1;
        d.thickBorders = 1;
        d.placementBoxType = 2;
    });
}
std::vector<uint8_t> someSounds()
{
    return encodedWith<SoundSettings, encodeSoundSettings>([](SoundSettings& s) {
        s.soundCaptureTerritory = 0;
        s.soundWelcome = 0;
    });
}

class ReservedBytesOfRecords : public ::testing::TestWithParam<ReservedBytes> {};

TEST_P(ReservedBytesOfRecords, AreWrittenAsZeroAndIgnoredOnReading)
{
    const ReservedBytes& c = GetParam();
    const std::vector<uint8_t> clean = c.encoded();
    std::vector<uint8_t> junk = clean;
    for (auto [offset, length] : c.ranges) {
        ASSERT_LE(offset + length, clean.size());
        for (size_t i = offset; i < offset + length; ++i) {
            EXPECT_EQ(clean[i], 0) << c.record << " byte " << i;
            // The junk differs from byte to byte, for example 0xA5 ^ 0x30 = 0x95 at byte 48. It
            // would be 0 only where the low byte of i is 165, and the ranges used here end at 163.
            junk[i] = static_cast<uint8_t>(0xA5 ^ i);
        }
    }
    EXPECT_EQ(c.reencoded(junk), clean) << c.record;
}

// The ranges are offset and length pairs in the layout of the record. The last argument names the
// tests after the record string, which must therefore be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, ReservedBytesOfRecords,
    ::testing::Values(
        ReservedBytes{
            "Player", aPlayer, reencode<Player, encodePlayer, decodePlayer>, {{48, 4}, {80, 4}, {127, 1}}},
        ReservedBytes{
            "Flags", someFlags, reencode<GameFlagsBlock, encodeGameFlags, decodeGameFlags>, {{24, 16}}},
        ReservedBytes{
            "State", aState, reencode<GameStateBlock, encodeGameState, decodeGameState>, {{64, 4}, {76, 4}}},
        ReservedBytes{"Rules",
                      someRules,
                      reencode<RuleSettingsBlock, encodeRuleSettings, decodeRuleSettings>,
                      {{0, 4}, {32, 4}, {44, 4}, {68, 12}}},
        ReservedBytes{"Start",
                      aStart,
                      reencode<StartSettingsBlock, encodeStartSettings, decodeStartSettings>,
                      {{12, 4}, {20, 8}, {32, 8}}},
        ReservedBytes{"Display",
                      aDisplay,
                      reencode<DisplaySettings, encodeDisplaySettings, decodeDisplaySettings>,
                      {{4, 4}, {24, 80}, {124, 4}, {132, 8}, {152, 12}}},
        ReservedBytes{"Sounds",
                      someSounds,
                      reencode<SoundSettings, encodeSoundSettings, decodeSoundSettings>,
                      {{60, 4}}}),
    [](const auto& info) { return std::string(info.param.record); });

TEST(GameFlagsBlock, IsFortyBytes)
{
    GameFlagsBlock f;
    f.startingPlayer = 6;
    ByteWriter out;
    encodeGameFlags(out, f);
    ASSERT_EQ(out.size(), static_cast<size_t>(kGameFlagsBlockSize));
    // A default block starts with 1; startingPlayer is the fifth int32, at 4 * 4 = 16, and bytes
    // 24 to 39 are reserved.
    EXPECT_EQ(int32At(out.bytes(), 0), 1);
    EXPECT_EQ(int32At(out.bytes(), 16), 6);
}

TEST(Defaults, PlayerSlotsStartAsConfigured)
{
    // The status checks look at both sides of a change: slot 4 takes part by default and slot 5
    // does not. Slot 0 has a default record too, grey and on team 0.
    EXPECT_EQ(textOf(defaultPlayer(3).name), "Player 3");
    EXPECT_EQ(defaultPlayer(4).status, StatusActive);
    EXPECT_EQ(defaultPlayer(5).status, StatusInactive);
    EXPECT_EQ(defaultPlayer(2).kind, Aggressive);
    EXPECT_EQ(defaultPlayer(6).kind, Human);
    EXPECT_EQ(defaultPlayer(2).favorsAttacking, PrefersWeakPlayers);
    EXPECT_EQ(defaultPlayer(5).favorsAttacking, PrefersVengeance);
    EXPECT_EQ(defaultPlayer(7).team, 7);
    EXPECT_EQ(defaultPlayer(0).team, 0);
    EXPECT_EQ(defaultPlayer(0).colour, (Rgb{127, 127, 127}));
    EXPECT_EQ(defaultPlayer(8).colour, (Rgb{255, 255, 0}));
}

}  // namespace
}  // namespace orv
