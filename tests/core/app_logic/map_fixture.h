#pragma once

#include "map/map_image.h"
#include "map/palette.h"
#include "model/defaults.h"
#include "model/game.h"

namespace orv::testing {

// A 200 x 120 ocean map with three territories in one continent:
// 1 = x 10..79, y 10..100; 2 = x 81..150, same rows (a border column at
// x = 80 between them); 3 = a small island x 160..170, y 10..20.
// Player 1 (human) owns 1, player 2 (computer) owns 2 and 3.
struct SmallMap {
    Game game;
    MapImage image;

    SmallMap()
    {
        applyDefaultPlayersAndSettings(game);
        image.mapWidth = 200;
        image.mapHeight = 120;
        image.pixels.assign(200 * 120, Ocean);
        fill(10, 10, 79, 100, territorySlot(1));
        fill(80, 10, 80, 100, Border);
        fill(81, 10, 150, 100, territorySlot(2));
        fill(160, 10, 170, 20, territorySlot(3));
        image.colourTable[Ocean] = {0, 0, 160};
        image.colourTable[Hidden] = {50, 50, 50};
        image.colourTable[Flash] = {255, 255, 255};

        game.territoryCount = 3;
        game.continentCount = 1;
        game.continents[1] =
            Continent{.bonus = 5, .labelX = 40, .labelY = 50, .firstTerritory = 1, .memberCount = 3};
        setTerritory(1, 1, {2}, 10, 10, 79, 100);
        setTerritory(2, 2, {1}, 81, 10, 150, 100);
        setTerritory(3, 2, {}, 160, 10, 170, 20);
        game.state.currentPlayer = 1;
        game.state.gamePhase = GamePhase::SelectAttacker;
        game.state.roundNumber = 1;
    }

    void fill(int x0, int y0, int x1, int y1, int v)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) image.setPixel(x, y, static_cast<uint8_t>(v));
    }

    // The box as the map loader derives it: the pixels grown by 3.
    void setTerritory(int t, int owner, std::initializer_list<int> neighbours, int x0, int y0, int x1, int y1)
    {
        Territory& terr = game.territories[t];
        terr.owner = owner;
        terr.armies = 3;
        terr.continent = 1;
        int i = 0;
        for (int n : neighbours) terr.neighbours[i++] = n;
        terr.labelX = (x0 + x1) / 2;
        terr.labelY = (y0 + y1) / 2;
        terr.boxLeft = x0 - 3;
        terr.boxTop = y0 - 3;
        terr.boxRight = x1 + 3;
        terr.boxBottom = y1 + 3;
    }
};

}  // namespace orv::testing
