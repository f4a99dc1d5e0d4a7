// The two line graphs: scales, the window of six rounds and its scroll bar,
// and the points of every line.
#include <gtest/gtest.h>

#include "midgame_fixture.h"
#include "stats/graphs.h"
#include "support/test_map.h"

namespace orv {
namespace {

// Only slots 1 and 2 are in play. The tests fill in the history themselves, as setting the round
// number records nothing.
std::unique_ptr<Game> gameInRound(int round)
{
    auto g = testing::makeGame({4});
    testing::setPlayers(*g, {Human, Balanced});
    g->state.roundNumber = round;
    return g;
}

// The top of a scale lies above the largest value, so no line touches the upper edge: 41 gives 42,
// but 42 gives 45. Captures never go below 6, even when there are none.
TEST(GraphScales, RaisedByAtLeastOneToAMultipleOfThree)
{
    auto g = gameInRound(3);
    struct Case {
        int armies, territories, captures;
        GraphScales expected;
    };
    for (const Case& c : {Case{41, 42, 0, {42, 45, 6}}, Case{0, 1, 4, {3, 3, 6}}, Case{2, 3, 6, {3, 6, 9}},
                          Case{7, 8, 13, {9, 9, 15}}}) {
        // The three values sit in different slots and rounds, so the search has to cover both.
        // Territories are in round 3, which shows that the current round counts.
        g->playerHistory[2].armiesByRound[2] = c.armies;
        g->playerHistory[1].territoriesByRound[3] = c.territories;
        g->capturesByRound[1] = c.captures;
        const GraphScales s = graphScales(*g);
        EXPECT_EQ(s.armies, c.expected.armies) << c.armies;
        EXPECT_EQ(s.territories, c.expected.territories) << c.territories;
        EXPECT_EQ(s.captures, c.expected.captures) << c.captures;
    }
    // Only the rounds played so far count, whatever the history holds beyond.
    g->playerHistory[2].armiesByRound[4] = 300;
    g->playerHistory[5].armiesByRound[3] = 60;  // any of the eight slots counts
    EXPECT_EQ(graphScales(*g).armies, 63);
}

TEST(GraphScales, SavedMidGame)
{
    const auto mid = testing::loadMidGame();
    ASSERT_TRUE(mid.loaded);
    const GraphScales s = graphScales(*mid.game);
    EXPECT_EQ(s.armies, 54);  // largest 51
    EXPECT_EQ(s.territories, 24);
    EXPECT_EQ(s.captures, 15);  // 13 captures in round 11
}

// The last round is the current one, at most 999, and the first is five earlier but not below 1.
// The scroll maximum equals that first round, so scrolling is possible only from round 7 on.
TEST(GraphWindow, SixRoundsEndingAtTheCurrentOne)
{
    struct Case {
        int round, first, last, scrollMaximum;
        bool enabled;
    };
    for (const Case& c : {Case{2, 1, 2, 1, false}, Case{6, 1, 6, 1, false}, Case{7, 2, 7, 2, true},
                          Case{15, 10, 15, 10, true}, Case{998, 993, 998, 993, true},
                          // Past round 998 the last six recorded rounds.
                          Case{999, 994, 999, 994, true}, Case{1500, 994, 999, 994, true}}) {
        const GraphWindow w = openGraphWindow(*gameInRound(c.round));
        EXPECT_EQ(w.firstRound, c.first) << c.round;
        EXPECT_EQ(w.lastRound, c.last) << c.round;
        EXPECT_EQ(w.scrollMaximum, c.scrollMaximum) << c.round;
        EXPECT_EQ(w.scrollEnabled, c.enabled) << c.round;
    }
    // The first round is held between 1 and the scroll maximum: 16 becomes 10 in round 15, and 2
    // becomes 1 in round 3, where nothing can be scrolled.
    const GraphWindow w = openGraphWindow(*gameInRound(15));
    EXPECT_EQ(clampFirstRound(w, 9), 9);
    EXPECT_EQ(clampFirstRound(w, -5), 1);
    EXPECT_EQ(clampFirstRound(w, 16), 10);
    EXPECT_EQ(clampFirstRound(openGraphWindow(*gameInRound(3)), 2), 1);
}

// Six rounds leave five gaps, so points are 500 / 5 = 100 apart. Height is measured from the top:
// 3 armies on a scale of 9 lie at 1 + 297 * 6 / 9 = 199. Label positions without a round give 0.
TEST(GraphLines, RoundsOneAndTwoOnly)
{
    auto g = gameInRound(2);
    for (int p = 1; p <= 2; ++p)
        for (int r = 1; r <= 2; ++r) {
            g->playerHistory[p].armiesByRound[r] = 3 * r;
            g->playerHistory[p].territoriesByRound[r] = 2;
        }
    const GraphRect area{1, 1, 501, 298};
    EXPECT_EQ(graphLine(*g, GraphMode::Armies, 1, 1, 9, area),
              (std::vector<GraphPoint>{{1, 1 + 297 * 6 / 9}, {101, 1 + 297 * 3 / 9}}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(horizontalLabelRound(*g, 1, i), i < 2 ? i + 1 : 0) << i;
    EXPECT_TRUE(graphLine(*g, GraphMode::Armies, 3, 1, 9, area).empty());  // an inactive slot
}

// The territory history decides where the line ends, even in the graph of armies. Round 8, the
// first without territory, is still drawn so that the line comes down to zero.
TEST(GraphLines, AnEliminatedPlayersLineEndsAtItsFirstRoundWithoutTerritory)
{
    auto g = gameInRound(20);
    for (int r = 1; r <= 20; ++r) {
        g->playerHistory[2].armiesByRound[r] = r < 8 ? 21 : 0;
        g->playerHistory[2].territoriesByRound[r] = r < 8 ? 5 : 0;
    }
    g->playerRecords[2].status = StatusDead;
    const GraphRect area{1, 1, 501, 298};
    const std::vector<GraphPoint> shown = graphLine(*g, GraphMode::Armies, 2, 5, 42, area);
    ASSERT_EQ(shown.size(), size_t{4});  // rounds 5, 6, 7 and 8
    // 21 is half of 42, and 297 * 21 / 42 is cut to 148, which puts the point at 1 + 148 = 149.
    EXPECT_EQ(shown[0], (GraphPoint{1, 149}));
    EXPECT_EQ(shown[3], (GraphPoint{301, 298}));  // value 0 on the bottom line
    EXPECT_EQ(graphLine(*g, GraphMode::Territories, 2, 9, 42, area).size(), size_t{1});  // no line drawn
}

// Captures belong to no player. Slot 1 carries the line even when it is inactive, and the other
// slot checked returns nothing, though it is active.
TEST(GraphLines, CapturesAreOneLineThatNeverEnds)
{
    auto g = gameInRound(8);
    for (int r = 1; r <= 8; ++r) g->capturesByRound[r] = r;
    g->playerRecords[1].status = StatusInactive;
    const GraphRect area{1, 1, 101, 61};
    const auto line = graphLine(*g, GraphMode::Captures, 1, 3, 12, area);
    ASSERT_EQ(line.size(), size_t{6});
    EXPECT_EQ(line.front(), (GraphPoint{1, 1 + 60 * 9 / 12}));
    EXPECT_EQ(line.back(), (GraphPoint{101, 1 + 60 * 4 / 12}));
    EXPECT_TRUE(graphLine(*g, GraphMode::Captures, 2, 3, 12, area).empty());
}

TEST(GraphLines, LateInTheGameTheLastRecordedRounds)
{
    auto g = gameInRound(1200);
    // Each round gets some territory, because a round without any could end the line before its
    // sixth point.
    for (int r = 990; r <= kLastRecordedRound; ++r) g->playerHistory[1].territoriesByRound[r] = 3;
    const GraphWindow w = openGraphWindow(*g);
    EXPECT_EQ(graphLine(*g, GraphMode::Territories, 1, w.firstRound, 6, GraphRect{0, 0, 50, 30}).size(),
              size_t{6});
    EXPECT_EQ(horizontalLabelRound(*g, w.firstRound, 5), 999);
    EXPECT_EQ(graphValue(*g, GraphMode::Armies, 1, 1000), 0);  // never read outside the history
}

}  // namespace
}  // namespace orv
