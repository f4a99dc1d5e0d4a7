// Saved games and campaign scenarios with one field at an extreme: the value
// is brought into its range on reading, and the game then plays on without a
// hang or an overflow (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "computer/pairs_fixture.h"
#include "computer/synthetic_map.h"
#include "persistence/saved_game.h"
#include "persistence/value_ranges.h"
#include "recording_ports.h"
#include "rules/game_step.h"
#include "support/recording_ui.h"

namespace orv {
namespace {

using testing::putInt32At;

// The 60 territories of the 10 x 6 grid. Their 8-byte entries come before the blocks below, so
// each of those offsets moves by 480; another grid size needs another value here.
constexpr int kT = 60;
// Player 1 starts at byte 12 and a player takes 8128 bytes: a record of 128, then the history.
constexpr size_t kPlayer2 = 12 + 8128;
constexpr size_t kState = 65080 + 8 * kT;
constexpr size_t kRules = 65672 + 8 * kT;
constexpr size_t kStart = 65752 + 8 * kT;
constexpr size_t kCaptures = 65792 + 8 * kT;
constexpr int kPlaySteps = 3000;

// Four computer players well into a game on a 10 x 6 grid, with rules that
// draw and escalating bonus armies.
std::unique_ptr<Game> gameUnderWay()
{
    // The seed is fixed, so each case starts from the same position after 300 steps.
    auto g = testing::syntheticGame(10, 6, 5, 5);
    for (int p = 1; p <= 4; ++p) testing::setComputer(*g, p, Aggressive + (p - 1) % 3, 4 + p, p % 6, p % 3);
    g->settings.rules.bonusArmiesMode = BonusEscalating10;
    g->settings.rules.blockadeMode = BlockadeRandomMedium;
    g->settings.rules.freeMoveMode = FreeMovesUnlimited;
    g->settings.rules.randomRebellions = 121;
    testing::RecordingUi ui;
    for (int i = 0; i < 300; ++i) {
        gameStep(*g, ui, 0);
        ui.calls.clear();
    }
    return g;
}

// One damaged field: value is written at offset into the encoded game, and read fetches the same
// field from the decoded game for comparison with expected. Offset and read must name the same
// field, or the case tests nothing.
struct Hostile {
    const char* what;
    size_t offset;
    int32_t value;
    int32_t (*read)(const Game&);
    int32_t expected;
};

class HostileSavedGame : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSavedGame, IsBroughtIntoRangeAndPlaysOn)
{
    const Hostile& h = GetParam();
    auto g = gameUnderWay();
    auto bytes = encodeSavedGame(*g, g->palette);
    // Overwrites four bytes of an otherwise valid file, so the range check of this one field is
    // all that stands between the value and the game.
    putInt32At(bytes, h.offset, h.value);

    // The map stays as it was, as the map loader leaves it after a load.
    ASSERT_TRUE(decodeSavedGame(bytes, *g)) << h.what;
    EXPECT_EQ(h.read(*g), h.expected) << h.what;
    testing::RecordingUi ui;
    // Nothing is compared in this loop: a value that does harm shows as a crash, a hang or a
    // sanitizer report. The bound of 3000 steps ends games that nobody wins.
    for (int i = 0; i < kPlaySteps && g->state.gamePhase != GamePhase::GameWon; ++i) {
        gameStep(*g, ui, 0);
        ui.calls.clear();
    }
}

// INT_MAX mostly comes back as the top of the field's range and INT_MIN as the bottom, such as 10
// and 0 for intelligence. Entries of arrays are 4 bytes apart, so kCaptures + 4 * 3 is round 3,
// and the history's round 1 stands at 128 + 4 in the player's block.
INSTANTIATE_TEST_SUITE_P(
    Fields, HostileSavedGame,
    ::testing::Values(
        Hostile{"IntelligenceHuge", kPlayer2 + 36, INT_MAX,
                [](const Game& g) { return g.playerRecords[2].intelligence; }, 10},
        Hostile{"IntelligenceNegative", kPlayer2 + 36, INT_MIN,
                [](const Game& g) { return g.playerRecords[2].intelligence; }, 0},
        Hostile{"TeamHuge", kPlayer2 + 52, INT_MAX, [](const Game& g) { return g.playerRecords[2].team; }, 2},
        Hostile{"ExchangesWonHuge", kPlayer2 + 72, INT_MAX,
                [](const Game& g) { return g.playerRecords[2].exchangesWon; }, kMaxFileCount},
        Hostile{"AttacksReceivedHuge", kPlayer2 + 88 + 4, INT_MAX,
                [](const Game& g) { return g.playerRecords[2].attacksReceived[1]; }, kMaxAttacksCounted},
        Hostile{"HistoryArmiesNegative", kPlayer2 + 128 + 4, INT_MIN,
                [](const Game& g) { return g.playerHistory[2].armiesByRound[1]; }, 0},
        Hostile{"ArmiesToPlaceHuge", kState + 12, INT_MAX,
                [](const Game& g) { return g.state.armiesToPlace; }, 10'000'000},
        Hostile{"RoundHuge", kState + 36, INT_MAX, [](const Game& g) { return g.state.roundNumber; },
                kMaxFileCount},
        Hostile{"BonusMultiplierHuge", kState + 40, INT_MAX,
                [](const Game& g) { return g.state.bonusMultiplier; }, kMaxBonusMultiplier},
        Hostile{"MinNewArmiesHuge", kRules + 8, INT_MAX,
                [](const Game& g) { return g.settings.rules.minNewArmies; }, 100},
        Hostile{"MaxNewArmiesNegative", kRules + 12, INT_MIN,
                [](const Game& g) { return g.settings.rules.maxNewArmies; }, 2},
        Hostile{"ArmyCapNegative", kRules + 16, INT_MIN,
                [](const Game& g) { return g.settings.rules.maxArmiesPerTerritory; }, 1},
        Hostile{"ArmyCapHuge", kRules + 16, INT_MAX,
                [](const Game& g) { return g.settings.rules.maxArmiesPerTerritory; }, 10'000'000},
        Hostile{"TerritoriesPerArmy0", kRules + 20, 0,
                [](const Game& g) { return g.settings.rules.territoriesPerArmy; }, 1},
        Hostile{"BonusModeHuge", kRules + 24, INT_MAX,
                [](const Game& g) { return g.settings.rules.bonusArmiesMode; }, BonusEscalating5},
        Hostile{"RebellionsNegative", kRules + 36, INT_MIN,
                [](const Game& g) { return g.settings.rules.randomRebellions; }, 0},
        Hostile{"MinStartNegative", kStart, INT_MIN,
                [](const Game& g) { return g.settings.start.minStartingArmies; }, 1},
        Hostile{"MaxStartHuge", kStart + 4, INT_MAX,
                [](const Game& g) { return g.settings.start.maxStartingArmies; }, 8},
        Hostile{"CapturesHuge", kCaptures + 4 * 3, INT_MAX,
                [](const Game& g) { return g.capturesByRound[3]; }, kMaxFileCount}),
    [](const auto& info) { return std::string(info.param.what); });

// Counters at the end of their range stay there instead of wrapping.
TEST(Saturation, GrowingCountersStopAtTheEndOfTheirRange)
{
    auto g = gameUnderWay();
    for (int p = 1; p <= kPlayerSlots; ++p) {
        // Set in the game directly, because reading a file would cut the values down to their
        // ranges first.
        g->playerRecords[p].exchangesWon = INT32_MAX;
        g->playerRecords[p].exchangesLost = INT32_MAX;
    }
    // One below the end, so the next round still counts up to INT32_MAX and the rounds after it
    // have to leave the number there.
    g->state.roundNumber = INT32_MAX - 1;
    g->state.bonusMultiplier = INT32_MAX - 1;
    for (int32_t& c : g->capturesByRound) c = INT32_MAX;
    testing::RecordingUi ui;
    for (int i = 0; i < kPlaySteps && g->state.gamePhase != GamePhase::GameWon; ++i) {
        gameStep(*g, ui, 0);
        ui.calls.clear();
    }
    // Equality also shows that at least one new round began. The bonus multiplier and the captures
    // are not compared; an overflow in them is a matter for the sanitizer build.
    EXPECT_EQ(g->state.roundNumber, INT32_MAX);
    for (int p = 1; p <= kPlayerSlots; ++p) EXPECT_EQ(g->playerRecords[p].exchangesWon, INT32_MAX);
}

}  // namespace
}  // namespace orv
