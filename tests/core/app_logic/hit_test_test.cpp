/*
 * Checks how a click in the window becomes a territory and a kind of feedback, and which points
 * the selection rings around a click consist of. Each test changes a fresh SmallMap, so the
 * expected numbers come from its layout: territory 1 at x 10..79, a border at 80, territory 2 from
 * 81, and boxes 3 pixels larger than the land.
 */
#include "map/hit_test.h"

#include <gtest/gtest.h>

#include "map_fixture.h"

namespace orv {
namespace {

using testing::SmallMap;

TEST(HitTest, ZoomAndScrollGoThroughTheTransform)
{
    SmallMap m;
    const MapView view{.zoomPercent = 200, .scrollX = 100, .scrollY = 50};
    // Scroll is added first, then the zoom divided out: (30 + 100) / 2 = 65 and (20 + 50) / 2 =
    // 35, which lies in territory 1.
    const HitResult hit = hitTestTerritory(m.game, m.image, view, 30, 20);
    EXPECT_EQ(hit.mapX, 65);
    EXPECT_EQ(hit.mapY, 35);
    EXPECT_EQ(hit.territory, 1);
}

struct MissCase {
    int x, y;
    const char* what;
};

class HitTestMisses : public ::testing::TestWithParam<MissCase> {};

TEST_P(HitTestMisses, GiveNoTerritoryAndNoFeedback)
{
    SmallMap m;
    // Negative scroll puts the map's corner at window point (20, 10). So (25, 15) is map point (5,
    // 5), (100, 50) is (80, 40) on the border, and (60, 130) is row 120, one past the last.
    const MapView view{.zoomPercent = 100, .scrollX = -20, .scrollY = -10};
    const HitResult hit = hitTestTerritory(m.game, m.image, view, GetParam().x, GetParam().y);
    EXPECT_EQ(hit.territory, 0) << GetParam().what;
    EXPECT_EQ(hit.feedback, HitFeedback::None) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Points, HitTestMisses,
                         ::testing::Values(MissCase{25, 15, "ocean"}, MissCase{100, 50, "border"},
                                           MissCase{5, 5, "margin left of a centred map"},
                                           MissCase{219, 50, "just right of the map"},
                                           MissCase{60, 130, "just below the map"}));

TEST(HitTest, ComputerTurnIgnoresClicksButClaimingAcceptsThem)
{
    SmallMap m;
    const MapView view;
    // The point lies on territory 2 throughout; only the player and then the phase change the
    // answer.
    m.game.state.currentPlayer = 2;
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 100, 50).territory, 0);
    m.game.state.gamePhase = GamePhase::Claiming;
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 100, 50).territory, 2);
}

TEST(HitTest, FeedbackDependsOnSelectionAndRoom)
{
    SmallMap m;
    const MapView view;
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 40, 50).feedback, HitFeedback::Circles);
    // The island's box is 157..173 by 7..23, so this point is 8 from each side; the point before
    // it is 33 from the nearest side of its box.
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 165, 15).feedback, HitFeedback::Flash)
        << "closer than 20 to every side of the box";

    // Each cause is undone before the next is set, so each Flash below has one cause only.
    m.game.state.fromTerritory = 1;
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 40, 50).feedback, HitFeedback::Flash);
    m.game.state.fromTerritory = 0;
    m.game.state.toTerritory = 1;
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 40, 50).feedback, HitFeedback::Flash);
    m.game.state.toTerritory = 0;
    m.game.display.selectionCirclesOff = 1;
    EXPECT_EQ(hitTestTerritory(m.game, m.image, view, 40, 50).feedback, HitFeedback::Flash);
}

TEST(HitTest, PointOnTheBoxEdgeGetsNoFeedback)
{
    SmallMap m;
    // The left side now equals the click's x. The territory is still found, because it is read
    // from the pixel and not from the box.
    m.game.territories[1].boxLeft = 40;  // a box that does not cover its own pixel
    const HitResult hit = hitTestTerritory(m.game, m.image, MapView{}, 40, 50);
    EXPECT_EQ(hit.territory, 1);
    EXPECT_EQ(hit.feedback, HitFeedback::None);
}

TEST(SelectionRing, StaysOnTheClickedTerritory)
{
    SmallMap m;
    for (int k = 1; k <= kSelectionRings; ++k) {
        // Rings lie 5 pixels apart, so around (70, 50) ring 2 already touches the border at x = 80
        // and the further ones must lose points there.
        const auto ring = selectionRing(m.game, m.image, 1, 70, 50, k);
        for (MapPoint p : ring) {
            ASSERT_EQ(m.image.pixel(p.x, p.y), territorySlot(1)) << p.x << "," << p.y;
        }
    }
    EXPECT_GT(selectionRing(m.game, m.image, 1, 40, 50, 1).size(), 20u) << "a whole ring inland";
    // Ring 4 (radius 20) around (70, 50) crosses the border at x = 80: a broken arc.
    const auto coastal = selectionRing(m.game, m.image, 1, 70, 50, 4);
    bool reachesRight = false;
    // A full ring 4 would reach x = 90; 79 is the last column of territory 1.
    for (MapPoint p : coastal) reachesRight = reachesRight || p.x > 79;
    EXPECT_FALSE(reachesRight);
    EXPECT_FALSE(coastal.empty());
}

TEST(SelectionRing, RingIsClosedWhereItRunsSteeply)
{
    SmallMap m;
    // All land, with the box one pixel outside the map: ring 9 (radius 45) spans x 55..145 and y
    // 15..105, so nothing is clipped and a gap can only come from how the ring is traced.
    m.fill(0, 0, 199, 119, territorySlot(1));
    m.game.territories[1].boxLeft = -1;
    m.game.territories[1].boxTop = -1;
    m.game.territories[1].boxRight = 200;
    m.game.territories[1].boxBottom = 120;
    const auto ring = selectionRing(m.game, m.image, 1, 100, 60, 9);
    // Every column and every row the ring crosses on the right half holds a point.
    for (int dy = -44; dy <= 44; ++dy) {
        // Near x = 145 the circle is almost upright: one column further in it is already about 9
        // rows up or down. Stepping by columns alone would leave those rows empty.
        bool found = false;
        for (MapPoint p : ring) found = found || (p.y == 60 + dy && p.x >= 100);
        EXPECT_TRUE(found) << "row " << 60 + dy;
    }
    EXPECT_EQ(selectionRing(m.game, m.image, 1, 100, 60, 0).size(), 1u);
}

}  // namespace
}  // namespace orv
