/*
 * Checks the colours that stand for game state in the image's colour table: owner, hidden and
 * connector colours, copying a palette into the table, and the running lights after a win. The
 * functions read the Game and write table entries, or move the lights on by changing the Game, so
 * many tests call one several times and rely on what the call before left behind.
 */
#include "map/palette_ops.h"

#include <gtest/gtest.h>

#include "map_fixture.h"

namespace orv {
namespace {

using testing::SmallMap;

TEST(TerritoryColour, UnownedShowsSlotZeroColour)
{
    SmallMap m;
    m.game.territories[3].owner = 0;
    // The fixture's Hidden colour is 50, 50, 50, so this grey cannot be mistaken for a hidden
    // territory.
    EXPECT_EQ(territoryColour(m.game, m.image, 3), (Rgb{127, 127, 127}));
    EXPECT_EQ(territoryColour(m.game, m.image, 2), m.game.playerRecords[2].colour);
}

TEST(TerritoryColour, HiddenUntilAHumanIsNext)
{
    SmallMap m;
    m.game.settings.rules.hideNonAdjacent = 1;
    EXPECT_EQ(territoryColour(m.game, m.image, 3), (Rgb{50, 50, 50})) << "no human near the island";
    EXPECT_EQ(territoryColour(m.game, m.image, 2), m.game.playerRecords[2].colour) << "next to a human";

    // Only the island's own neighbour list gets the link, not that of territory 1; this is enough
    // to reveal it.
    m.game.territories[3].neighbours[0] = 1;
    EXPECT_EQ(territoryColour(m.game, m.image, 3), m.game.playerRecords[2].colour);

    // Territory 1 belongs to the human and is hidden all the same. Value 2 below lifts that,
    // though the round is still 0.
    m.game.state.roundNumber = 0;
    EXPECT_TRUE(territoryHidden(m.game, 1)) << "before the first round everything is hidden";

    m.game.settings.rules.hideNonAdjacent = 2;
    EXPECT_FALSE(territoryHidden(m.game, 1)) << "suspended";
}

TEST(TerritoryColour, HiddenReadsTheLiveTableEntry)
{
    SmallMap m;
    m.game.settings.rules.hideNonAdjacent = 1;
    // Differs from the fixture's value, so a colour fixed in the code would be noticed.
    m.image.colourTable[Hidden] = {1, 2, 3};
    EXPECT_EQ(territoryColour(m.game, m.image, 3), (Rgb{1, 2, 3}));
}

TEST(RecolourTerritories, ReportsWhetherAnEntryChanged)
{
    SmallMap m;
    // The fixture gives the territory entries no colours, so the first pass has something to
    // change; the second finds nothing left to do.
    EXPECT_TRUE(recolourTerritories(m.game, m.image, -1));
    EXPECT_FALSE(recolourTerritories(m.game, m.image, 0)) << "already right";
    EXPECT_EQ(m.image.colourTable[territorySlot(1)], m.game.playerRecords[1].colour);

    m.game.territories[2].owner = 1;
    // Asking for 3 must leave the outdated entry of 2 alone: the next call still finds it to
    // change. Numbers outside 1..3, here 4 and -2, change nothing.
    EXPECT_FALSE(recolourTerritories(m.game, m.image, 3));
    EXPECT_TRUE(recolourTerritories(m.game, m.image, 2));
    EXPECT_FALSE(recolourTerritories(m.game, m.image, 4)) << "not a territory";
    EXPECT_FALSE(recolourTerritories(m.game, m.image, -2));
}

TEST(ConnectorColour, OceanDuringABlockadeWhiteAfter)
{
    SmallMap m;
    // Neither the ocean colour nor white, so both results below must have been written by the
    // call.
    m.image.colourTable[Connector] = {200, 0, 0};
    m.game.state.blockadeActive = 1;
    applyConnectorColour(m.game, m.image);
    EXPECT_EQ(m.image.colourTable[Connector], m.image.colourTable[Ocean]);
    m.game.state.blockadeActive = 0;
    applyConnectorColour(m.game, m.image);
    EXPECT_EQ(m.image.colourTable[Connector], (Rgb{255, 255, 255}));
}

TEST(PushPalette, ModeOneCopiesOnlyTheFixedEntries)
{
    SmallMap m;
    Palette p{};
    p.fill(Rgb{9, 9, 9});
    pushPaletteToImage(m.image, p, 1);
    // Entry 19 is the last that mode 1 copies and 20 the first it leaves alone; mode 0 goes on to
    // 255. Index 256 is past the table and gives a default colour.
    EXPECT_EQ(m.image.colourTable[19], (Rgb{9, 9, 9}));
    EXPECT_NE(m.image.colourTable[20], (Rgb{9, 9, 9}));
    pushPaletteToImage(m.image, p, 0);
    EXPECT_EQ(m.image.colourTable[255], (Rgb{9, 9, 9}));
    EXPECT_EQ(paletteColor(m.game, 256), Rgb{});
}

TEST(Marquee, RunsTwoLightsHalfTheMapApart)
{
    Game g;
    g.territoryCount = 48;
    // The value 1 asks for a start: the step clears it and begins at territory 1.
    g.state.markedTerritory = 1;
    MarqueeStep first = nextMarqueeStep(g);
    EXPECT_EQ(g.state.markedTerritory, 0);
    EXPECT_EQ(first.lit[0], 1);
    // The second light runs 23 ahead of the first. Each step also names the two places just left,
    // so on the first step these are 48, wrapped round from 1, and 23.
    EXPECT_EQ(first.lit[1], 24);
    EXPECT_EQ(first.restored[0], 48);
    EXPECT_EQ(first.restored[1], 23);

    MarqueeStep second = nextMarqueeStep(g);
    EXPECT_EQ(second.lit[0], 2);
    EXPECT_EQ(second.lit[1], 25);
    EXPECT_EQ(second.restored[0], 1);
    EXPECT_EQ(second.restored[1], 24);

    // The first light's place is kept in fromTerritory, so setting it moves the light: after 48
    // comes 1.
    g.state.fromTerritory = 48;
    EXPECT_EQ(nextMarqueeStep(g).lit[0], 1) << "wraps";
}

TEST(Marquee, WaitsWhileAnotherScreenIsUpButTheWinBringsTheMapBack)
{
    Game g;
    g.territoryCount = 10;
    g.display.screenMode = ScreenMode::BarCharts;
    g.state.fromTerritory = 3;
    // An idle step must not move the light, or it would have jumped when the map returns.
    EXPECT_TRUE(nextMarqueeStep(g).idle);
    EXPECT_EQ(g.state.fromTerritory, 3);

    g.state.markedTerritory = 1;
    MarqueeStep step = nextMarqueeStep(g);
    EXPECT_TRUE(step.backToMap);
    EXPECT_EQ(g.display.screenMode, ScreenMode::Map);
}

TEST(Marquee, TinyMapsNeverLightOrRestoreANonTerritory)
{
    // With so few territories the two lights and the places they left can coincide; 0 means no
    // territory. Five steps take the light round each map at least once.
    for (int n = 1; n <= 3; ++n) {
        Game g;
        g.territoryCount = n;
        g.state.markedTerritory = 1;
        for (int i = 0; i < 5; ++i) {
            MarqueeStep s = nextMarqueeStep(g);
            for (int t : {s.lit[0], s.lit[1], s.restored[0], s.restored[1]}) {
                EXPECT_GE(t, 0);
                EXPECT_LE(t, n);
            }
            for (int r : s.restored) {
                if (r == 0) continue;
                // Restoring a lit territory would put its light out. With one territory the place
                // left is the place lit, so nothing may be restored.
                EXPECT_NE(r, s.lit[0]);
                EXPECT_NE(r, s.lit[1]);
            }
        }
    }
}

}  // namespace
}  // namespace orv
