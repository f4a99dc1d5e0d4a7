/*
 * Checks which attacks the computer player considers and in what order. A pair joins an own
 * territory to an adjacent target; the list starts at index 1 and its length is
 * state.candidatePairCount, which is what pairsOf reads. rankCandidatePairs collects and orders
 * the pairs by itself, while findEliminationTarget and keepIsolatedTargets rework a list that
 * buildCandidatePairs must have made before. Several tests also compare the random generator's
 * state before and after, because an extra or missing draw would change every later random result
 * of the same seed.
 */
#include <gtest/gtest.h>

#include <array>

#include "computer/candidate_pairs.h"
#include "model/model_ops.h"
#include "pairs_fixture.h"
#include "support/named_states_io.h"

namespace orv {
namespace {

using testing::link;
using testing::makeGame;
using testing::Pairs;
using testing::pairsOf;
using testing::setComputer;
using testing::setPlayers;

// One continent of five: player 1 holds 1 (three enemy neighbours) and 2 (one).
struct SingleContinentCase {
    const char* name;
    int intelligence;
    // The same intelligence sorts in opposite directions depending on the phase.
    GamePhase phase;
    Pairs expected;
};

class SingleContinentOrder : public ::testing::TestWithParam<SingleContinentCase> {};

TEST_P(SingleContinentOrder, OnlyExposureOrdersTheList)
{
    const auto& c = GetParam();
    auto g = makeGame({5});
    setPlayers(*g, {Balanced, Aggressive});
    setComputer(*g, 1, Balanced, c.intelligence, PrefersHumanPlayers, StrategyBlitzkrieg);
    // The targets 3, 4 and 5 have 9, 1 and 5 armies, so putting weak targets first would give 4,
    // 5, 3. The expected lists keep 3, 4, 5, which shows that the Blitzkrieg setting has no effect
    // on a map of one continent.
    testing::setBoard(*g, {{1, 3}, {1, 3}, {2, 9}, {2, 1}, {2, 5}});
    link(*g, 1, 3);
    link(*g, 1, 4);
    link(*g, 1, 5);
    link(*g, 2, 3);
    g->state.gamePhase = c.phase;
    const uint32_t before = g->rng.state;

    rankCandidatePairs(*g);

    EXPECT_EQ(pairsOf(*g), c.expected);
    EXPECT_EQ(g->rng.state, before) << "a one-continent map draws nothing";
}

// At intelligence 2 the pairs stay as collected. At 8, source 2 with one enemy neighbour leads
// during the attack, and source 1 with three leads during placement. The lambda makes each name
// part of the test's name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleContinentOrder,
    ::testing::Values(
        SingleContinentCase{"TerritoryOrderAtTwo", 2, GamePhase::Attack, {{1, 3}, {1, 4}, {1, 5}, {2, 3}}},
        SingleContinentCase{
            "FewestEnemiesFirstWhenAttacking", 8, GamePhase::Attack, {{2, 3}, {1, 3}, {1, 4}, {1, 5}}},
        SingleContinentCase{
            "MostEnemiesFirstWhilePlacing", 8, GamePhase::ArmiesComputed, {{1, 3}, {1, 4}, {1, 5}, {2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ranking, GroupsByTargetContinentOwnContinentPairsFirst)
{
    auto g = makeGame({3, 3});
    setPlayers(*g, {Balanced, Aggressive});
    // Intelligence 2 keeps the strategy and the preference out of the result, leaving the grouping
    // by continent alone.
    setComputer(*g, 1, Balanced, 2, PrefersHumanPlayers, StrategyMaginotLine);
    testing::setBoard(*g, {{1, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 2, 3);
    link(*g, 3, 4);
    link(*g, 4, 5);
    link(*g, 5, 6);
    // This link adds the pair {1, 5}, which crosses into continent 2. It is collected first, as
    // its source has the lowest number, but must end up last: continent 2 comes second, and there
    // {4, 5} starts from inside the continent.
    link(*g, 1, 5);
    const uint32_t before = g->rng.state;

    rankCandidatePairs(*g);

    // Continent 1 (two thirds own) ranks before continent 2 (one third).
    EXPECT_EQ(pairsOf(*g), (Pairs{{2, 3}, {4, 3}, {4, 5}, {1, 5}}));
    EXPECT_EQ(g->rng.state, before);
}

TEST(Ranking, PairsOfAContinentThatNeverComesUpInTheOrderAreDropped)
{
    auto g = makeGame({2, 2});
    setPlayers(*g, {Aggressive, Defensive});
    setComputer(*g, 1, Aggressive, 5);
    // The 10000 armies make the army term of continent 1's score (1 - 10000) / 5 = -1999, which
    // pulls the whole score below the marker value.
    testing::setBoard(*g, {{1, 1}, {2, 10000}, {1, 1}, {2, 1}});
    link(*g, 1, 2);
    link(*g, 3, 4);
    link(*g, 2, 3);

    rankCandidatePairs(*g);

    // Continent 1 scores -1944, below the -900 that marks continent 2 as
    // chosen, so continent 2 is chosen twice and continent 1 never.
    EXPECT_EQ(g->continents[1].aiOrder, 2);
    EXPECT_EQ(g->continents[2].aiOrder, 2);
    // The pairs {1, 2} and {3, 2} aim at continent 1 and disappear. Continent 2 fills both places
    // of the order, yet its pair is listed once.
    EXPECT_EQ(pairsOf(*g), (Pairs{{3, 4}}));
}

// The scores add up the own share in percent, the continent's bonus and smaller terms in integer
// arithmetic: 50 + 1 + 2 + 7 + 0 = 60 and 33 + 1 + 3 + 10 - 1 = 46. aiOrder is indexed by place,
// not by continent: continents[1].aiOrder names the continent that comes first.
TEST(Ranking, ContinentScoresAndOrder)
{
    auto g = makeGame({2, 3});
    setPlayers(*g, {Balanced, Human, Defensive});
    setComputer(*g, 1, Balanced, 8, PrefersHumanPlayers);
    testing::setBoard(*g, {{1, 5}, {2, 1}, {1, 2}, {2, 4}, {3, 5}});

    scoreContinents(*g);
    // 50 + 1 human-held + bonus 2 + 2*6*3/5 + (5-1)/5
    EXPECT_EQ(g->continents[1].aiScore, 60);
    // 33 + 1 + 3 + 3*6*3/5 + (2-4-5)/5, the last truncated toward zero to -1
    EXPECT_EQ(g->continents[2].aiScore, 46);
    EXPECT_EQ(g->continents[1].aiOrder, 1);
    EXPECT_EQ(g->continents[2].aiOrder, 2);

    // Continent 1 now belongs wholly to player 1 and offers nothing to attack. Its score becomes a
    // flat 1000, which would win a plain sort, so the order has to treat it separately.
    g->territories[2].owner = 1;
    scoreContinents(*g);
    EXPECT_EQ(g->continents[1].aiScore, 1000);
    EXPECT_EQ(g->continents[1].aiOrder, 2) << "a whole own continent comes last";
    EXPECT_EQ(g->continents[2].aiOrder, 1);
}

TEST(Ranking, TeammatesAreNeverTargetsButCountAsEnemyNeighbours)
{
    auto g = makeGame({3});
    setPlayers(*g, {Balanced, Aggressive, Defensive});
    g->settings.rules.teamPlay = 1;
    g->playerRecords[2].team = g->playerRecords[1].team;
    testing::setBoard(*g, {{1, 3}, {2, 3}, {3, 3}});
    link(*g, 1, 2);
    link(*g, 1, 3);

    rankCandidatePairs(*g);

    EXPECT_EQ(pairsOf(*g), (Pairs{{1, 3}}));
    // The count includes the teammate on 2, so a territory can have more enemy neighbours than
    // pairs: here 2 against 1.
    EXPECT_EQ(enemyNeighbourCount(*g, 1), 2);
}

TEST(Ranking, StopsCollectingAtAThousandPairs)
{
    auto g = makeGame({200});
    setPlayers(*g, {Balanced, Aggressive});
    // Odd territories are player 1's, each with 16 even neighbours: 1600 pairs.
    for (int t = 1; t <= 200; ++t) {
        g->territories[t].owner = t % 2 ? 1 : 2;
        g->territories[t].armies = 1;
        // Adding an even step to t and then 1 flips odd to even, so every neighbour belongs to the
        // other player. For t = 199 the list wraps round: 200, 2, 4 and so on. The entries are
        // written directly and need not be symmetric, since collecting starts from the own
        // territory.
        for (int i = 0; i < 16; ++i) g->territories[t].neighbours[i] = (t + 2 * i) % 200 + 1;
    }
    buildCandidatePairs(*g);
    EXPECT_EQ(g->state.candidatePairCount, 1000);
    // Index 1000 is a valid entry because the lists count from 1; both must agree up to the last
    // pair kept.
    EXPECT_EQ(g->computer.candidatePairs[1000], g->computer.pairScratch[1000]);
}

// Player 1 on territory 1 faces 2..6 in one group; player 2 also holds all of
// continent 2 and so would get the most new armies.
struct PreferenceCase {
    const char* name;
    int intelligence;
    int favors;
    int strategy;
    std::array<int, 5> owners;  // of territories 2..6
    int humanPlayer;            // 0: none
    // Stored in player 1's attacksReceived[3], which the vengeance preference reads.
    int attacksByPlayer3;
    // The target of each pair in final order; the source is territory 1 in all of them.
    std::array<int, 5> expectedTargets;
};

class PreferenceOrder : public ::testing::TestWithParam<PreferenceCase> {};

// All five pairs share their source and their target continent, so neither exposure nor continent
// order can move them. What changes the list is the strategy or the preference. The army counts
// are all different, which leaves one possible order for a sort by strength.
TEST_P(PreferenceOrder, ReordersInsideTheGroup)
{
    const auto& c = GetParam();
    auto g = makeGame({6, 6});
    setPlayers(*g, {Balanced, Aggressive, Defensive});
    setComputer(*g, 1, Balanced, c.intelligence, c.favors, c.strategy);
    if (c.humanPlayer != 0) g->playerRecords[c.humanPlayer].kind = Human;
    const std::array<int, 5> armies{5, 1, 4, 2, 3};
    // Clears the whole record, so the continent has to be set again and the links must come
    // afterwards.
    g->territories[1] = {};
    g->territories[1].continent = 1;
    g->territories[1].owner = 1;
    g->territories[1].armies = 9;
    for (int i = 0; i < 5; ++i) {
        g->territories[i + 2].owner = c.owners[i];
        g->territories[i + 2].armies = armies[i];
        link(*g, 1, i + 2);
    }
    for (int t = 7; t <= 12; ++t) g->territories[t].owner = 2, g->territories[t].armies = 1;
    g->playerRecords[1].attacksReceived[3] = c.attacksByPlayer3;
    const uint32_t before = g->rng.state;

    rankCandidatePairs(*g);

    std::array<int, 5> targets{};
    ASSERT_EQ(g->state.candidatePairCount, 5);
    for (int i = 0; i < 5; ++i) targets[i] = g->computer.candidatePairs[i + 1].to;
    EXPECT_EQ(targets, c.expectedTargets);
    EXPECT_EQ(g->rng.state, before) << "none of these settings draws";
    if (c.favors == PrefersVengeance) {
        // Entry 0 is no player's count: ranking with this preference leaves the number of the
        // chosen foe there, or 0 if nobody has attacked.
        EXPECT_EQ(g->playerRecords[1].attacksReceived[0], c.attacksByPlayer3 > 0 ? 3 : 0);
    }
}

// The strategy cases use vengeance without attacks, a preference that moves nothing, to show the
// strategy alone. In the preference cases a pass lifts a target by one place, and the passes run
// up to the intelligence. For vengeance at 5, territory 6 climbs two places: 2, 3, 4, 6, 5 and
// then 2, 3, 6, 4, 5. For computer players at 4 there is one pass, so it stops at 2, 3, 4, 6, 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceOrder,
    ::testing::Values(PreferenceCase{"IntelligenceTwoIgnoresStrategyAndPreference",
                                     2,
                                     PrefersHumanPlayers,
                                     StrategyBlitzkrieg,
                                     {2, 2, 2, 2, 3},
                                     3,
                                     0,
                                     {2, 3, 4, 5, 6}},
                      PreferenceCase{"BlitzkriegWeakTargetsFirst",
                                     3,
                                     PrefersVengeance,
                                     StrategyBlitzkrieg,
                                     {2, 2, 2, 2, 3},
                                     0,
                                     0,
                                     {3, 5, 6, 4, 2}},
                      PreferenceCase{"MaginotStrongTargetsFirst",
                                     3,
                                     PrefersVengeance,
                                     StrategyMaginotLine,
                                     {2, 2, 2, 2, 3},
                                     0,
                                     0,
                                     {2, 4, 6, 5, 3}},
                      // Passes 3, 4 and 5: the one other target climbs three places.
                      PreferenceCase{"StrongPlayersThreePassesAtFive",
                                     5,
                                     PrefersStrongPlayers,
                                     StrategyStandard,
                                     {2, 2, 2, 2, 3},
                                     0,
                                     0,
                                     {2, 6, 3, 4, 5}},
                      PreferenceCase{"VengeanceWithoutAttacksChangesNothing",
                                     5,
                                     PrefersVengeance,
                                     StrategyStandard,
                                     {2, 2, 2, 2, 3},
                                     0,
                                     0,
                                     {2, 3, 4, 5, 6}},
                      PreferenceCase{"VengeanceMovesTheFoeForward",
                                     5,
                                     PrefersVengeance,
                                     StrategyStandard,
                                     {2, 2, 2, 2, 3},
                                     0,
                                     5,
                                     {2, 3, 6, 4, 5}},
                      // Without a condition on position i, two human targets trade places too.
                      PreferenceCase{"HumanPlayersOnePassAtThree",
                                     3,
                                     PrefersHumanPlayers,
                                     StrategyStandard,
                                     {3, 3, 2, 2, 2},
                                     3,
                                     0,
                                     {3, 2, 4, 5, 6}},
                      PreferenceCase{"ComputerPlayersFromPassFour",
                                     4,
                                     PrefersComputerPlayers,
                                     StrategyStandard,
                                     {2, 2, 2, 2, 3},
                                     2,
                                     0,
                                     {2, 3, 4, 6, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ranking, HighIntelligenceDrawsToReplaceThePreference)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        auto g = makeGame({2, 2}, seed);
        setPlayers(*g, {Balanced, Aggressive});
        setComputer(*g, 1, Balanced, 8, PrefersStrongPlayers);
        // Two continents are needed here, since a map with one draws nothing.
        testing::setBoard(*g, {{1, 2}, {2, 2}, {2, 2}, {2, 2}});
        link(*g, 1, 2);

        // The copy must be taken before ranking, which advances the game's own generator. It then
        // repeats the expected draws: one for the new preference and, for two of the seven
        // results, one more. Equal states at the end mean an equal number of draws.
        Rng expected = g->rng;
        const int r = expected.rand() % 7;
        if (r == 2 || r == 3) expected.rand();  // "No Preference" tosses for vengeance
        rankCandidatePairs(*g);
        EXPECT_EQ(g->rng.state, expected.state) << "seed " << seed;
    }
}

// Player 2 holds 4, 5 and 6; 6 touches only 4 and 5, which player 1 can reach.
std::unique_ptr<Game> eliminationMap(bool pocketTouchesItsOwner)
{
    auto g = makeGame({8});
    setPlayers(*g, {Balanced, Aggressive, Defensive});
    testing::setBoard(*g, {{1, 3}, {1, 7}, {1, 5}, {2, 2}, {2, 2}, {2, 2}, {3, 1}, {3, 1}});
    link(*g, 1, 4);
    link(*g, 2, 4);
    link(*g, 3, 5);
    if (pocketTouchesItsOwner) {
        link(*g, 4, 6);
        link(*g, 5, 6);
    } else {
        // Territory 6 now borders only player 3's territory 7, so no path through player 2's land
        // leads to it.
        link(*g, 6, 7);
    }
    link(*g, 7, 8);
    recountPlayers(*g);
    // Built last, because the list depends on the owners and links set above.
    buildCandidatePairs(*g);
    return g;
}

TEST(EliminationTarget, ReachableTerritoriesLeadWithTheStrongestSourceFirst)
{
    auto g = eliminationMap(true);
    EXPECT_EQ(findEliminationTarget(*g), 3);
    EXPECT_EQ(g->state.weakestPlayer, 2);
    // The pairs stay together by target, and the armies decide within a target: 2 with 7 comes
    // before 1 with 3. Source 3 has 5 armies but still follows, as it aims at 5. Territory 6 has
    // no pair of its own and does not prevent the elimination, because it can be reached through 4
    // or 5.
    EXPECT_EQ(pairsOf(*g), (Pairs{{2, 4}, {1, 4}, {3, 5}}));
}

TEST(EliminationTarget, APocketCutOffFromItsOwnerIsNoTarget)
{
    auto g = eliminationMap(false);
    EXPECT_EQ(findEliminationTarget(*g), 0);
    EXPECT_EQ(g->state.weakestPlayer, 0);
    // Without a target the list stays exactly as it was collected. Player 3 does not qualify
    // either, as it has no border with player 1.
    EXPECT_EQ(pairsOf(*g), (Pairs{{1, 4}, {2, 4}, {3, 5}}));
}

TEST(EliminationTarget, NoSearchWithoutAnEliminationBonus)
{
    auto g = eliminationMap(true);
    g->settings.rules.bonusArmiesMode = BonusNone;
    // An arbitrary value that shows whether the field is written. A search without success sets it
    // to 0, but without the bonus it keeps its old content, so the return value is what tells a
    // caller that there is no target.
    g->state.weakestPlayer = 7;
    EXPECT_EQ(findEliminationTarget(*g), 0);
    EXPECT_EQ(g->state.weakestPlayer, 7);
    EXPECT_EQ(pairsOf(*g), (Pairs{{1, 4}, {2, 4}, {3, 5}}));
}

TEST(IsolatedTargets, KeepsEnclosedPocketsSourcesWithFewerEnemiesFirst)
{
    auto g = makeGame({6});
    setPlayers(*g, {Balanced, Aggressive});
    testing::setBoard(*g, {{1, 3}, {1, 3}, {1, 3}, {2, 1}, {2, 1}, {2, 1}});
    link(*g, 1, 4);
    link(*g, 2, 4);
    link(*g, 3, 5);
    link(*g, 5, 6);
    link(*g, 1, 6);
    buildCandidatePairs(*g);
    // The starting list must hold pairs for all three targets, or the check below would not show
    // that any were removed.
    ASSERT_EQ(pairsOf(*g), (Pairs{{1, 4}, {1, 6}, {2, 4}, {3, 5}}));

    EXPECT_EQ(keepIsolatedTargets(*g), 2);
    // Territory 4 touches only player 1's land, while 5 and 6 support each other and are dropped.
    // Source 2 has one enemy neighbour and source 1 has two, 4 and 6, so {2, 4} moves to the
    // front.
    EXPECT_EQ(pairsOf(*g), (Pairs{{2, 4}, {1, 4}}));
}

}  // namespace
}  // namespace orv
