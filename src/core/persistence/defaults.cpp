/*
 * Puts a Game into its built-in settings with no game in progress, and sets the default colours.
 * applyDefaults carries each player's colour over and leaves the palette alone, while
 * applyDefaultPalette writes only colours, so the two can run in either order.
 */
#include "defaults.h"

#include "map/palette.h"
#include "model/defaults.h"
#include "model/text_field.h"

namespace orv {

SoundSettings defaultSoundSettings()
{
    SoundSettings s;
    s.soundEnabled = 1;
    s.soundBlockadeWarning = 1;
    s.soundHumanGameWon = 1;
    s.soundComputerGameWon = 1;
    s.soundFarewell = 1;
    s.soundPlagueWarning = 1;
    s.soundRebellionWarning = 1;
    s.soundWelcome = 1;

    s.soundCaptureContinent = 0;
    s.soundCaptureTerritory = 0;
    s.soundPlayerEliminated = 0;
    s.soundErrorBeep = 0;
    s.soundHumanBattleWon = 0;
    s.soundComputerBattleWon = 0;
    s.soundHumanBattleLost = 0;
    s.soundComputerBattleLost = 0;
    s.soundNewRound = 0;
    return s;
}

void applyDefaults(Game& g)
{
    // Slot 0 is reset as well, though the configuration file leaves it out.
    for (int p = 0; p <= kPlayerSlots; ++p) {
        Player fresh = defaultPlayer(p);
        // Replacing the whole record would lose the colour, so it is copied across first.
        fresh.colour = g.playerRecords[p].colour;
        g.playerRecords[p] = fresh;
    }

    // Set field by field, because assigning a fresh DisplaySettings would also overwrite
    // screenMode and placementBoxType.
    DisplaySettings& d = g.display;
    d.stepIntervalMs = 400;
    d.zoomPercent = 100;
    d.eraseOnRefresh = 1;
    d.showContinentValues = 1;
    d.pauseWhenMinimized = 0;
    d.selectionWarningsOff = 0;
    d.thickBorders = 0;
    d.selectionCirclesOff = 0;
    d.displayReserved = 10;
    d.scrollX = 0;
    d.scrollY = 0;

    g.settings = GameSettings{};
    g.sounds = defaultSoundSettings();

    g.flags.noGame = 1;
    g.state.campaignActive = 0;
    g.state.mapSource = MapSource::Orvantis;
    setText(g.state.mapPath, "");
    setText(g.state.savedGamePath, "");
    // Stays a real slot even without a game: stateUsable refuses a currentPlayer of 0.
    g.state.currentPlayer = 1;
    g.territoryCount = 0;
    g.continentCount = 0;
    g.state.fromTerritory = 0;
    g.state.toTerritory = 0;
    g.state.markedTerritory = 0;
    g.state.roundNumber = 0;
    g.state.blockadeActive = 0;
}

void applyDefaultPalette(Game& g)
{
    // Has to come first, or it would wipe the colours below; slots not named there keep this
    // value.
    g.palette.fill(Rgb{});
    const Rgb grey{127, 127, 127};
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    g.palette[Ocean] = Rgb{0, 0, 255};
    g.palette[ArmyNumbers] = black;
    g.palette[Border] = black;
    g.palette[Highlight] = white;
    g.palette[ContinentValue] = Rgb{191, 191, 191};
    g.palette[Connector] = white;
    g.palette[Flash] = white;
    g.palette[17] = black;
    g.palette[Hidden] = grey;
    // Covers the slots of all possible territories, whatever the number on the current map.
    for (int t = 1; t <= kMaxTerritories; ++t) g.palette[territorySlot(t)] = grey;

    for (int p = 0; p <= kPlayerSlots; ++p) g.playerRecords[p].colour = defaultPlayerColour(p);
}

}  // namespace orv
