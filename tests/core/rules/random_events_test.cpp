#include <gtest/gtest.h>

#include "rules/blockade.h"
#include "rules/random_events.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;

TEST(Blockade, EveryOtherRoundAndConnectorsOnlyOnChange)
{
    auto g = makeGame({2, 2});
    g->settings.rules.blockadeMode = BlockadeEverySecond;
    RecordingUi ui;
    std::vector<int> active;
    for (int round = 1; round <= 5; ++round) {
        g->state.roundNumber = round;
        const BlockadeDraw draw = drawBlockade(*g, ui);
        announceBlockade(ui, draw);
        active.push_back(g->state.blockadeActive);
        EXPECT_EQ(draw, round % 2 == 0 ? BlockadeDraw::Begins : BlockadeDraw::None);
    }
    EXPECT_EQ(active, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(ui.count("updateConnectorColour"), 4);
    EXPECT_EQ(ui.sounds(), (std::vector<SoundEvent>{SoundEvent::Blockade, SoundEvent::Blockade}));

    // Two blockade rounds in a row recolour the lines once.
    g->settings.rules.blockadeMode = BlockadeEveryTenth;
    ui.clear();
    for (int round : {10, 20}) {
        g->state.roundNumber = round;
        announceBlockade(ui, drawBlockade(*g, ui));
    }
    EXPECT_EQ(ui.count("updateConnectorColour"), 1);
}

TEST(Blockade, RandomModesDrawOnceAndNoneDrawsNothing)
{
    const std::pair<int, int> modes[] = {
        {BlockadeRandomLow, 12}, {BlockadeRandomMedium, 8}, {BlockadeRandomHigh, 4}};
    for (auto [mode, k] : modes) {
        auto g = makeGame({2}, 21);
        g->settings.rules.blockadeMode = mode;
        Rng copy = g->rng;
        const bool expected = copy.rand() % k == 0;
        RecordingUi ui;
        drawBlockade(*g, ui);
        EXPECT_EQ(g->rng.state, copy.state);
        EXPECT_EQ(g->state.blockadeActive, expected ? 1 : 0);
    }
    for (int mode : {0, 7, -1}) {
        auto g = makeGame({2});
        g->settings.rules.blockadeMode = mode;
        const uint32_t before = g->rng.state;
        RecordingUi ui;
        drawBlockade(*g, ui);
        EXPECT_EQ(g->rng.state, before);
        EXPECT_EQ(g->state.blockadeActive, 0);
    }
}

// 3 players on a ring-free strip: slot 1 holds 1..8, slot 2 holds 9..10,
// slot 3 holds 11..12. Territories 1..8 form a chain; 8-9 and 10-11 cross.
std::unique_ptr<Game> rebellionGame(int value, uint32_t seed)
{
    auto g = makeGame({12}, seed);
    testing::linkChain(*g);
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    for (int t = 1; t <= 12; ++t) {
        g->territories[t].owner = t <= 8 ? 1 : t <= 10 ? 2 : 3;
        g->territories[t].armies = t <= 8 ? 5 : 1;
    }
    g->settings.rules.randomRebellions = value;
    g->state.gamePhase = GamePhase::TurnStart;
    g->state.currentPlayer = 2;
    return g;
}

// A seed for which the frequency draw of a 3-player game lets the rebellion
// happen (rand() % 6 == 0 after the draws given).
uint32_t seedPassing(int modulus, int drawsBefore)
{
    for (uint32_t seed = 1;; ++seed) {
        Rng r{seed};
        for (int i = 0; i < drawsBefore; ++i) r.rand();
        if (r.rand() % modulus == 0) return seed;
    }
}

TEST(Rebellion, StrongestLosesAnInteriorTerritoryAndNeighboursToTheWeakest)
{
    const uint32_t seed = seedPassing(6, 0);  // H 1: one chance in 2n
    auto g = rebellionGame(111, seed);        // H 1, T 1 (2 or 3 territories), U 1
    RecordingUi ui;
    ui.watched = g.get();
    rebellionCheck(*g, ui);
    int gained = 0;
    for (int t = 1; t <= 8; ++t) gained += g->territories[t].owner != 1;
    // The first territory is interior (1..7), its chain neighbours follow.
    EXPECT_GE(gained, 1);
    EXPECT_LE(gained, 3);
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::Rebellion});
    EXPECT_EQ(ui.count("flashTerritoryAndPause"), gained);
    EXPECT_EQ(g->state.currentPlayer, 2);
    EXPECT_EQ(ui.phasesAtSounds, std::vector<GamePhase>{GamePhase::Rebellion});
    EXPECT_EQ(g->state.gamePhase, GamePhase::TurnStart);
}

TEST(Rebellion, NoChanceOrFewPlayersMeansNoDrawsBeyondTheFrequency)
{
    // U 0: nothing at all.
    auto g = rebellionGame(120, 1);
    uint32_t before = g->rng.state;
    RecordingUi ui;
    rebellionCheck(*g, ui);
    EXPECT_EQ(g->rng.state, before);
    // Units a file left out of range: nothing either.
    g = rebellionGame(127, 1);
    before = g->rng.state;
    rebellionCheck(*g, ui);
    EXPECT_EQ(g->rng.state, before);
    // One player: nothing.
    g = rebellionGame(121, 1);
    testing::setPlayers(*g, {Human});
    before = g->rng.state;
    rebellionCheck(*g, ui);
    EXPECT_EQ(g->rng.state, before);
    EXPECT_TRUE(ui.calls.empty());
}

TEST(Rebellion, SizeSixteenLeavesTheLoserOneTerritory)
{
    // Player 1 holds 5 interior-connected territories (1..5); U 1.
    const uint32_t seed = seedPassing(6, 0);
    auto g = rebellionGame(121, seed);
    g->settings.rules.randomRebellions = 121;  // H 1, T 2: size 16, U 1
    for (int t = 6; t <= 8; ++t) g->territories[t].owner = 3;
    for (int t = 1; t <= 5; ++t) g->territories[t].armies = 50;  // strongest both ways
    RecordingUi ui;
    rebellionCheck(*g, ui);
    int kept = 0;
    for (int t = 1; t <= 5; ++t) kept += g->territories[t].owner == 1;
    // The first rebel is interior (1..4) and the chain gives at most two
    // neighbours, so 2 or 3 pass over; never all five.
    EXPECT_GE(kept, 2);
    EXPECT_LE(kept, 4);
}

TEST(Rebellion, WithoutInteriorTerritoryNothingChanges)
{
    const uint32_t seed = seedPassing(6, 0);
    auto g = rebellionGame(101, seed);  // T 0, U 1
    // Interleave: every territory of player 1 borders another player.
    for (int t = 1; t <= 12; ++t) g->territories[t].owner = t % 2 ? 1 : 2;
    g->territories[1].armies = 90;
    const auto board = g->territories;
    RecordingUi ui;
    rebellionCheck(*g, ui);
    EXPECT_EQ(g->territories, board);
    EXPECT_TRUE(ui.sounds().empty());
    EXPECT_EQ(g->state.gamePhase, GamePhase::TurnStart);
}

TEST(Rebellion, WeakestLosesOnlyWhenAnotherPlayerHasFourOrMore)
{
    // U 2: players with fewer than 4 territories are passed over, so with
    // only player 1 that large, strongest and weakest are the same.
    const uint32_t seed = seedPassing(6, 0);
    auto g = rebellionGame(102, seed);
    const auto board = g->territories;
    RecordingUi ui;
    rebellionCheck(*g, ui);
    EXPECT_EQ(g->territories, board);
}

TEST(Plague, StrikesTheBiggestArmyOfTenOrMore)
{
    struct Case {
        int biggest, expected;
    };
    for (Case c : {Case{9, 9}, Case{10, 1}, Case{40, 1}}) {
        // Two players: a plague needs rand() % 3 == 0 first.
        const uint32_t seed = seedPassing(3, 0);
        auto g = makeGame({4}, seed);
        testing::setPlayers(*g, {Human, Balanced});
        testing::setBoard(*g, {{1, 3}, {1, c.biggest}, {1, c.biggest}, {2, 1}});
        g->settings.rules.randomPlagues = 1;
        g->state.gamePhase = GamePhase::TurnStart;
        RecordingUi ui;
        ui.watched = g.get();
        plagueCheck(*g, ui);
        EXPECT_EQ(g->territories[2].armies, c.expected);
        EXPECT_EQ(g->territories[3].armies, c.biggest);  // the tie goes to the lower number
        EXPECT_EQ(g->state.gamePhase, GamePhase::TurnStart);
        // "Plague..." is the phase only while it strikes.
        const auto moments =
            c.expected == 1 ? std::vector<GamePhase>{GamePhase::Plague} : std::vector<GamePhase>{};
        EXPECT_EQ(ui.phasesAtSounds, moments);
        EXPECT_EQ(ui.count("flashTerritoryAndPause"), c.expected == 1 ? 1 : 0);
    }
}

TEST(Plague, OffOrOnePlayerDrawsNothing)
{
    auto g = makeGame({4});
    testing::setBoard(*g, {{1, 30}, {2, 1}, {3, 1}, {4, 1}});
    const uint32_t before = g->rng.state;
    RecordingUi ui;
    plagueCheck(*g, ui);
    g->settings.rules.randomPlagues = 1;
    testing::setPlayers(*g, {Human});
    plagueCheck(*g, ui);
    EXPECT_EQ(g->rng.state, before);
}

}  // namespace
}  // namespace orv
