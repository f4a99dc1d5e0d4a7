/*
 * Fills a Game and its MapImage for tests in two ways. One draws a plain grid pixel by pixel and
 * writes the matching territory records by hand; the other sends a built-in map through the
 * program's loader and then deals out owners and armies. In both, owner and armies follow from the
 * territory number alone, so a test can work out what to expect.
 */
#include "support/test_map.h"

#include "map/map_files.h"
#include "map/palette.h"
#include "model/defaults.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"

namespace orv::testing {

int gridCentreX(int t)
{
    // Territories count from 1, four to a row, in cells 160 wide and 150 high. Number 7 stands in
    // column 6 % 4 = 2 and row 6 / 4 = 1, so its centre is (400, 225).
    return ((t - 1) % 4) * 160 + 80;
}
int gridCentreY(int t)
{
    return ((t - 1) / 4) * 150 + 75;
}

void buildGridMap(Game& g, MapImage& image)
{
    applyDefaultPlayersAndSettings(g);
    image.mapWidth = 640;
    image.mapHeight = 480;
    image.pixels.assign(640 * 480, Ocean);
    image.colourTable = Palette{};
    image.colourTable[Ocean] = {0, 0, 255};
    image.colourTable[ArmyNumbers] = {0, 0, 0};
    image.colourTable[Border] = {0, 0, 0};
    image.colourTable[Highlight] = {255, 255, 255};
    image.colourTable[ContinentValue] = {191, 191, 191};
    image.colourTable[Connector] = {255, 255, 255};
    image.colourTable[Flash] = {255, 255, 255};
    image.colourTable[Hidden] = {127, 127, 127};
    for (int i = 20; i < 256; ++i) image.colourTable[i] = {127, 127, 127};

    g.territoryCount = 12;
    g.continentCount = 2;
    for (int t = 1; t <= 12; ++t) {
        const int x0 = ((t - 1) % 4) * 160;
        const int y0 = ((t - 1) / 4) * 150;
        for (int y = y0; y < y0 + 150; ++y)
            for (int x = x0; x < x0 + 160; ++x) {
                const bool edge = x == x0 || y == y0 || x == x0 + 159 || y == y0 + 149;
                image.setPixel(x, y, edge ? Border : territorySlot(t));
            }
        Territory& terr = g.territories[t];
        terr = Territory{};
        terr.owner = t % 2 == 1 ? 1 : 2;
        terr.armies = 3;
        terr.continent = t <= 6 ? 1 : 2;
        terr.labelX = gridCentreX(t);
        terr.labelY = gridCentreY(t);
        // The box is the cell without its border, grown by 3: territory 2 spans x 158..321.
        // Territory 1 would start at -2 and is cut to 0 below.
        terr.boxLeft = x0 + 1 - 3;
        terr.boxTop = y0 + 1 - 3;
        terr.boxRight = x0 + 158 + 3;
        terr.boxBottom = y0 + 148 + 3;
        if (terr.boxLeft < 0) terr.boxLeft = 0;
        if (terr.boxTop < 0) terr.boxTop = 0;
        int n = 0;
        // Left, right, up, down, without gaps in the array: 6 gets 5, 7, 2, 10, and the corner 1
        // gets 2, 5.
        if ((t - 1) % 4 > 0) terr.neighbours[n++] = t - 1;
        if ((t - 1) % 4 < 3) terr.neighbours[n++] = t + 1;
        if (t > 4) terr.neighbours[n++] = t - 4;
        if (t <= 8) terr.neighbours[n++] = t + 4;
    }
    g.continents[1] =
        Continent{.bonus = 3, .labelX = 320, .labelY = 150, .firstTerritory = 1, .memberCount = 6};
    g.continents[2] =
        Continent{.bonus = 10, .labelX = 320, .labelY = 300, .firstTerritory = 7, .memberCount = 6};
    for (int t = 1; t <= 12; ++t)
        image.colourTable[territorySlot(t)] = g.playerRecords[g.territories[t].owner].colour;
    g.flags.noGame = 0;
    g.state.currentPlayer = 1;
    g.state.gamePhase = GamePhase::SelectAttacker;
    g.state.roundNumber = 1;
    g.display.screenMode = ScreenMode::Map;
}

bool loadDealtOrvantis(Game& g, MapImage& image)
{
    applyDefaultPalette(g);
    applyDefaults(g);
    g.state.mapSource = MapSource::Orvantis;
    QuietUi ui;
    if (!loadMap(g, image, ui)) return false;
    deriveMapTables(g, image);
    for (int t = 1; t <= g.territoryCount; ++t) {
        // Owners run 4, 3, 2, 1 and repeat; the first four army counts are 38, 75, 112 and 9.
        g.territories[t].owner = 1 + (t * 7) % 4;
        g.territories[t].armies = 1 + (t * 37) % 140;
    }
    return true;
}

}  // namespace orv::testing
