// The continent and ownership views of the map: their colours, figures and
// the labels and settings they borrow and give back.
#include <gtest/gtest.h>

#include "map/palette.h"
#include "midgame_fixture.h"
#include "stats/map_views.h"
#include "support/test_map.h"

namespace orv {
namespace {

TEST(ContinentColours, FifteenColoursThenRoundAgain)
{
    struct Case {
        int c;
        Rgb colour;
    };
    // Fifteen colours repeat by continent number: 16 gives the colour of 1 and 17 starts the
    // second round at 2. Number 0 is pinned as well and shares the colour of 15.
    for (const Case& c : {Case{1, {0, 255, 255}}, Case{4, {0, 127, 127}}, Case{9, {64, 64, 255}},
                          Case{14, {96, 96, 96}}, Case{15, {64, 127, 127}}, Case{16, {0, 255, 255}},
                          Case{17, {255, 255, 0}}, Case{0, {64, 127, 127}}})
        EXPECT_EQ(continentColour(c.c), c.colour) << c.c;
}

TEST(ContinentColours, SeventeenContinentsOnTheMap)
{
    // Sixteen continents of one territory and a seventeenth of two make 18 territories. Slots 17
    // and 18 therefore share one colour, and slot 19 is the first past the end.
    auto g = testing::makeGame({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    MapImage image;
    colourByContinent(*g, image);
    EXPECT_EQ(image.colourTable[territorySlot(16)], continentColour(1));
    EXPECT_EQ(image.colourTable[territorySlot(17)], continentColour(2));
    EXPECT_EQ(image.colourTable[territorySlot(18)], continentColour(2));
    EXPECT_EQ(image.colourTable[territorySlot(19)], Rgb{});  // not a territory: untouched
    // 18 territories over 17 continents is 1.05, cut to one decimal.
    EXPECT_EQ(continentFigures(*g).averagePerContinent, "1.0");
}

TEST(OwnershipShades, GreyFrom64Up)
{
    struct Case {
        int changes, most, grey;
    };
    // The expected greys fit 64 + 191 * changes / most in whole numbers: 2 of 4 gives 64 + 95 =
    // 159, and 1 of 3 gives 64 + 63 = 127. A most of 0 must give the darkest grey and not divide
    // by zero.
    for (const Case& c : {Case{0, 0, 64}, Case{0, 4, 64}, Case{4, 4, 255}, Case{2, 4, 159}, Case{1, 3, 127}})
        EXPECT_EQ(ownershipShade(c.changes, c.most), c.grey) << c.changes << "/" << c.most;
}

TEST(OwnershipFigures, NoCapturesAtAll)
{
    auto g = testing::makeGame({3, 2});
    g->state.roundNumber = 4;
    MapImage image;
    shadeByOwnershipChanges(*g, image);
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(image.colourTable[territorySlot(t)], (Rgb{64, 64, 64}));
    const OwnershipFigures f = ownershipFigures(*g);
    EXPECT_EQ(f.unchanged, 5);
    EXPECT_EQ(f.mostChanges, 0);
    EXPECT_EQ(f.averagePerRound, "0.0");
    g->state.roundNumber = 0;  // while the territories are dealt
    EXPECT_EQ(ownershipFigures(*g).averagePerRound, "0.0");
}

TEST(OwnershipFigures, CapturesOfTheFinishedRoundsPerRound)
{
    auto g = testing::makeGame({3, 2});
    // Rounds 1 and 2 are finished, with 4 + 3 = 7 captures. The divisor is the round number
    // itself, 3, so 7 / 3 shows as 2.3.
    g->state.roundNumber = 3;
    g->capturesByRound[1] = 4;
    g->capturesByRound[2] = 3;
    g->capturesByRound[3] = 50;  // the current round is not counted yet
    g->territories[2].ownershipChanges = 3;
    g->territories[5].ownershipChanges = 1;
    const OwnershipFigures f = ownershipFigures(*g);
    // Territories 1, 3 and 4 never changed hands.
    EXPECT_EQ(f.unchanged, 3);
    EXPECT_EQ(f.mostChanges, 3);
    EXPECT_EQ(f.averagePerRound, "2.3");

    const auto mid = testing::loadMidGame();
    ASSERT_TRUE(mid.loaded);
    EXPECT_EQ(ownershipFigures(*mid.game).averagePerRound, "4.3");  // 65 captures in 15 rounds
    // 48 territories in 8 continents.
    EXPECT_EQ(continentFigures(*mid.game).averagePerContinent, "6.0");
}

TEST(ContinentFigures, NoContinent)
{
    auto g = testing::makeGame({});
    const ContinentFigures f = continentFigures(*g);
    EXPECT_EQ(f.continents, 0);
    EXPECT_EQ(f.averagePerContinent, "0.0");
}

TEST(BorrowedLabels, BothViewsGiveBackWhatTheyBorrowed)
{
    auto g = testing::makeGame({2, 1});
    testing::setBoard(*g, {{1, 7}, {2, 3}, {1, 12}});
    // Differs from the continent's size of 2, so a label showing the size by mistake would fail
    // below.
    g->continents[1].bonus = 5;
    g->territories[3].ownershipChanges = 2;
    g->settings.rules.hideNonAdjacent = 1;
    g->display.showContinentValues = 1;
    const auto before = g->territories;

    BorrowedMapState lent = lendLabelsToContinentBonuses(*g);
    EXPECT_EQ(g->territories[1].armies, 5);
    // Territory 3 is alone in continent 2, whose bonus is still the size that makeGame gave it, 1.
    EXPECT_EQ(g->territories[3].armies, 1);
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 1);  // the continent view hides as before
    restoreBorrowedMapState(*g, lent);
    EXPECT_EQ(g->territories, before);

    // Lending again comes after the restore; otherwise the borrowed bonuses would be taken for the
    // real armies.
    lent = lendLabelsToOwnershipChanges(*g);
    EXPECT_EQ(g->territories[1].armies, 0);
    EXPECT_EQ(g->territories[3].armies, 2);
    // Unlike the continent view, this one also switches off two settings, so the restore has to
    // bring back more than the labels.
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 0);
    EXPECT_EQ(g->display.showContinentValues, 0);
    restoreBorrowedMapState(*g, lent);
    EXPECT_EQ(g->territories, before);
    EXPECT_EQ(g->settings.rules.hideNonAdjacent, 1);
    EXPECT_EQ(g->display.showContinentValues, 1);
}

}  // namespace
}  // namespace orv
