// The figures of the Statistics menu: guards, number formats, the player
// tables and the attack records, on a saved mid-game position and on
// made-up records.
#include <gtest/gtest.h>

#include <string>

#include "midgame_fixture.h"
#include "stats/attack_records.h"
#include "stats/statistics.h"
#include "support/test_map.h"

namespace orv {
namespace {

TEST(StatisticsRefusal, NeedsAGameAndForSomeViewsAFinishedRound)
{
    auto g = testing::makeGame({3});
    // Kept in a named string because the cases below hold pointers into it through c_str().
    const std::string roundOne = "These statistics are not available\n until after round one is complete";
    struct Case {
        int noGame, round;
        bool needsRound;
        const char* text;  // nullptr: shown
    };
    // The missing game is reported before the round is looked at, so both noGame rows expect the
    // same text. Round 1 is still being played and counts as unfinished; round 2 is the first that
    // passes. A view that needs no finished round is shown in round 1 too.
    for (const Case& c :
         {Case{1, 5, false, "Please start a game first"}, Case{1, 5, true, "Please start a game first"},
          Case{0, 1, true, roundOne.c_str()}, Case{0, 0, true, roundOne.c_str()}, Case{0, 1, false, nullptr},
          Case{0, 2, true, nullptr}}) {
        g->flags.noGame = c.noGame;
        g->state.roundNumber = c.round;
        const auto refusal = statisticsRefusal(*g, c.needsRound);
        SCOPED_TRACE(std::to_string(c.noGame) + " " + std::to_string(c.round));
        if (!c.text) {
            EXPECT_FALSE(refusal);
            continue;
        }
        // Stops the test here if there is no refusal, since the next lines dereference it.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(std::string(refusal->text), c.text);
        EXPECT_EQ(std::string(refusal->caption), "No Statistics Available");
    }
}

TEST(NumberFormats, OneDecimalTruncatesBothParts)
{
    struct Case {
        int x, y;
        const char* text;
    };
    // Nothing is rounded up: 47 / 21 is 2 with 5 left over, and 50 / 21 gives the digit 2, hence
    // 2.2. 44 / 21 leaves 2, and 20 / 21 gives 0, hence 2.0. In the same way 2 / 3 is 0.6, not
    // 0.7. A divisor of 0 yields 0.0.
    for (const Case& c :
         {Case{16, 10, "1.6"}, Case{44, 21, "2.0"}, Case{47, 21, "2.2"}, Case{65, 15, "4.3"},
          Case{2, 3, "0.6"}, Case{0, 7, "0.0"}, Case{48, 0, "0.0"}, Case{199800, 200, "999.0"}})
        EXPECT_EQ(oneDecimal(c.x, c.y), c.text) << c.x << "/" << c.y;
}

TEST(NumberFormats, SuccessRateIsZeroBeforeTheFirstWin)
{
    struct Case {
        int won, lost, rate;
    };
    // The rate is won * 100 / (won + lost), cut to a whole percent: 1 of 3 gives 33, and 75 of 140
    // gives 53. With no exchanges at all the sum is 0, and the rate must still be 0.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 9, 0}, Case{5, 0, 100}, Case{1, 2, 33}, Case{75, 65, 53}}) {
        Player p;
        p.exchangesWon = c.won;
        p.exchangesLost = c.lost;
        EXPECT_EQ(successRate(p), c.rate) << c.won << "/" << c.lost;
    }
}

// The saved game: four computer players in round 15, player 3 eliminated.
class SavedMidGameFigures : public ::testing::Test {
protected:
    // Each test loads its own copy of the saved game. A failed load is a fatal failure here, so
    // GoogleTest skips the test body and the figures are not read from a half-loaded game.
    void SetUp() override
    {
        mid = testing::loadMidGame();
        ASSERT_TRUE(mid.loaded);
    }
    const Game& g() const { return *mid.game; }
    testing::SavedMidGame mid;
};

TEST_F(SavedMidGameFigures, MapInformation)
{
    EXPECT_EQ(mapInformationText(g(), mid.image.mapWidth, mid.image.mapHeight),
              "Name: Orvantis\nTerritories: 48\nContinents: 8\nWidth: 640\nHeight: 480\nZoom: 100 percent\n"
              "Current Round: 15");
}

TEST_F(SavedMidGameFigures, PlayerTables)
{
    struct Row {
        int p;
        EstimatedNewArmies estimate;
        int armies, territories;
        const char* density;
    };
    // The territories add up to the map's 48 (6 + 21 + 21). Each three territories give one army,
    // so 21 give 7 and 6 give 2. Player 4 adds 7 for continents to reach 14. The eliminated player
    // 3 still has a row, with zeros and an empty density instead of 0.0.
    for (const Row& r : {Row{1, {2, 0, 2}, 10, 6, "1.6"}, Row{2, {7, 4, 11}, 44, 21, "2.0"},
                         Row{3, {0, 0, 0}, 0, 0, ""}, Row{4, {7, 7, 14}, 47, 21, "2.2"}}) {
        SCOPED_TRACE(r.p);
        EXPECT_TRUE(hasStatisticsRow(g(), r.p));
        const EstimatedNewArmies e = estimatedNewArmies(g(), r.p);
        EXPECT_EQ(e.fromTerritories, r.estimate.fromTerritories);
        EXPECT_EQ(e.fromContinents, r.estimate.fromContinents);
        EXPECT_EQ(e.total, r.estimate.total);
        const PlayerStanding s = playerStanding(g(), r.p);
        EXPECT_EQ(s.armies, r.armies);
        EXPECT_EQ(s.territories, r.territories);
        EXPECT_EQ(s.density, r.density);
    }
    EXPECT_EQ(g().playerRecords[3].status, StatusDead);
    for (int p = 5; p <= 8; ++p) EXPECT_FALSE(hasStatisticsRow(g(), p));
}

// Load Game leaves every continent's stored sole owner at 0 until the next
// capture; the column counts the continents held whole now.
TEST_F(SavedMidGameFigures, ContinentsCountedAsHeldNowNotAsLastStored)
{
    // Guards the premise: with no stored owner anywhere, the 7 below can come only from counting
    // the territories held now.
    for (int c = 1; c <= g().continentCount; ++c) ASSERT_EQ(g().continents[c].soleOwner, 0);
    EXPECT_EQ(estimatedNewArmies(g(), 4).fromContinents, 7);
}

TEST_F(SavedMidGameFigures, AttackRecords)
{
    // The two halves mirror each other here: 65 of player 4's 136 attacks hit player 2, and the
    // same 65 are part of the 103 that player 2 received. On another position the aggressor's
    // victim need not be the most attacked player.
    const AttackRecords r = attackRecords(g());
    EXPECT_EQ(r.mostAggressive, 4);
    EXPECT_EQ(r.favoriteVictim, 2);
    EXPECT_EQ(r.attacksMade, 136);
    EXPECT_EQ(r.attacksOnVictim, 65);
    EXPECT_EQ(r.mostAttacked, 2);
    EXPECT_EQ(r.primaryFoe, 4);
    EXPECT_EQ(r.attacksReceived, 103);
    EXPECT_EQ(r.attacksFromFoe, 65);
    EXPECT_EQ(r.luckiest, 2);
    EXPECT_EQ(r.luckiestPercent, 57);
    EXPECT_EQ(r.unluckiest, 3);  // the eliminated player keeps its record
    EXPECT_EQ(r.unluckiestPercent, 32);
    // The attacker comes first and the defender second. A player against itself, or a slot without
    // a player, has no cell at all, which differs from a count of 0.
    EXPECT_EQ(attackMatrixCell(g(), 4, 2), 65);
    EXPECT_EQ(attackMatrixCell(g(), 2, 3), 28);
    EXPECT_EQ(attackMatrixCell(g(), 2, 2), std::nullopt);
    EXPECT_EQ(attackMatrixCell(g(), 1, 5), std::nullopt);
}

// Made-up records: players 1..n with won/lost exchanges and attack counts.
struct Fighter {
    // The status is given as its stored number: 0 is an inactive slot, 1 a player in the game and
    // 2 an eliminated one.
    int status, won, lost;
};

// Builds a game whose players come from the list, in slot order from 1. The slots are all made
// inactive first, so the default players do not enter the records; those past the end of the list
// stay inactive.
std::unique_ptr<Game> fighters(std::initializer_list<Fighter> list)
{
    auto g = testing::makeGame({4});
    for (int p = 1; p <= kPlayerSlots; ++p) g->playerRecords[p].status = StatusInactive;
    int p = 0;
    for (const Fighter& f : list) {
        Player& player = g->playerRecords[++p];
        player.status = f.status;
        player.exchangesWon = f.won;
        player.exchangesLost = f.lost;
    }
    return g;
}

TEST(AttackRecords, LuckRecordsAndTheirTieRules)
{
    struct Case {
        const char* what;
        std::initializer_list<Fighter> players;
        int luckiest, luckiestPercent, unluckiest, unluckiestPercent;
    };
    // No losses counts as 100 percent luck and no wins as 0, so a player with neither can hold
    // both records. Among players without losses the later one takes the luck, and among those
    // without wins the later one takes the bad luck. Otherwise a rate must be strictly better or
    // worse to replace the holder: 50 against 50 keeps player 1. In the fifth row the rates are
    // 25, 75 and 20, and the eliminated player 3 is the unluckiest.
    const Case cases[] = {
        {"a player who never fought is both", {{1, 0, 0}, {1, 10, 5}}, 1, 100, 1, 0},
        {"a later player without losses takes the luck", {{1, 0, 0}, {1, 3, 0}}, 2, 100, 1, 0},
        {"a later player without wins takes the bad luck", {{1, 0, 0}, {1, 0, 4}}, 1, 100, 2, 0},
        {"equal rates keep the earlier player", {{1, 1, 1}, {1, 2, 2}}, 1, 50, 1, 50},
        {"strictly better and worse", {{1, 1, 3}, {1, 3, 1}, {2, 1, 4}}, 2, 75, 3, 20},
        {"an inactive slot is skipped", {{1, 1, 1}, {0, 0, 0}}, 1, 50, 1, 50},
        {"nobody lucky with only losses", {{1, 0, 2}}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The made-up game lasts until the end of this statement, so the records are kept as a
        // value of their own for the checks below.
        const AttackRecords r = attackRecords(*fighters(c.players));
        EXPECT_EQ(r.luckiest, c.luckiest);
        EXPECT_EQ(r.luckiestPercent, c.luckiestPercent);
        EXPECT_EQ(r.unluckiest, c.unluckiest);
        EXPECT_EQ(r.unluckiestPercent, c.unluckiestPercent);
    }
}

TEST(AttackRecords, AggressorAndVictimKeepTheEarlierPlayerOnTies)
{
    auto g = fighters({{1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {0, 0, 0}});
    // Attacks are stored with the defender, indexed by the attacker: attack(1, 2, 5) writes into
    // player 2's record. What an attacker made has to be summed across the defenders.
    auto attack = [&](int attacker, int defender, int n) {
        g->playerRecords[defender].attacksReceived[attacker] = n;
    };
    // Slot 0 stands for nobody, as slots are numbered from 1.
    EXPECT_EQ(attackRecords(*g).mostAggressive, 0);  // nobody attacked yet
    EXPECT_EQ(attackRecords(*g).mostAttacked, 0);
    attack(1, 2, 5);
    attack(1, 3, 5);
    attack(2, 3, 10);
    attack(4, 1, 50);  // an inactive slot's attacks count for nobody
    attack(3, 1, 2);
    // Made: player 1 has 5 + 5 = 10, player 2 has 10 and player 3 has 2. Received: player 1 has 2,
    // since the 50 from slot 4 are left out, player 2 has 5 and player 3 has 5 + 10 = 15.
    const AttackRecords r = attackRecords(*g);
    EXPECT_EQ(r.mostAggressive, 1);  // 10 like player 2, and earlier
    EXPECT_EQ(r.favoriteVictim, 2);  // 5 on each of 2 and 3
    EXPECT_EQ(r.attacksMade, 10);
    EXPECT_EQ(r.attacksOnVictim, 5);
    EXPECT_EQ(r.mostAttacked, 3);  // the dead player 3 received 15
    EXPECT_EQ(r.primaryFoe, 2);
    EXPECT_EQ(r.attacksReceived, 15);
    EXPECT_EQ(r.attacksFromFoe, 10);
}

TEST(EstimatedNewArmies, TotalFollowsTheRuleNotTheSum)
{
    auto g = testing::makeGame({2, 3});
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // Player 1 holds continent 1 (bonus 2) and one more; 2 and 3 share the rest.
    testing::setBoard(*g, {{1, 3}, {1, 3}, {1, 3}, {2, 3}, {3, 3}});
    // The board was written straight into the territories, so the player records are recounted
    // before any estimate reads them.
    recountPlayers(*g);
    g->playerRecords[1].team = g->playerRecords[2].team = 1;
    g->playerRecords[3].team = 2;
    struct Case {
        int teamPlay, maxNew, p;
        EstimatedNewArmies expected;
    };
    // Player 1 has 3 territories for 1 army and a bonus of 2, in total 3. Player 2's single
    // territory earns 0, yet the total is 2. A maximum of 2 cuts player 1's total from 3 to 2 and
    // leaves the two parts as they were. With team play on, the parts are again 1 and 2 while the
    // total is 2.
    for (const Case& c : {Case{0, 9999, 1, {1, 2, 3}}, Case{0, 9999, 2, {0, 0, 2}}, Case{0, 2, 1, {1, 2, 2}},
                          Case{1, 9999, 1, {1, 2, 2}}}) {
        g->settings.rules.teamPlay = c.teamPlay;
        g->settings.rules.maxNewArmies = c.maxNew;
        const EstimatedNewArmies e = estimatedNewArmies(*g, c.p);
        EXPECT_EQ(e.fromTerritories, c.expected.fromTerritories);
        EXPECT_EQ(e.fromContinents, c.expected.fromContinents);
        EXPECT_EQ(e.total, c.expected.total) << "player " << c.p << " max " << c.maxNew;
    }
    g->settings.rules.territoriesPerArmy = 0;  // only a damaged file holds this
    // A divisor of 0 must not crash the estimate; the result is player 1's 3 territories, as a
    // divisor of 1 would give.
    EXPECT_EQ(estimatedNewArmies(*g, 1).fromTerritories, 3);
}

}  // namespace
}  // namespace orv
