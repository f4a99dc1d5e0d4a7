/*
 * Works out which colours the map's colour table should hold and stores them there. A territory's
 * colour comes from its owner, unless the rules hide it from the human players;
 * recolourTerritories writes the result and tells the caller whether anything differs. The running
 * lights are stepped separately by nextMarqueeStep, which only names territories to light and
 * restore and keeps its position in g.state between calls.
 */
#include "map/palette_ops.h"

#include "model/model_ops.h"

namespace orv {
namespace {

bool ownedByHuman(const Game& g, int t)
{
    const int owner = g.territories[t].owner;
    return isPlayerSlot(owner) && isHuman(g.playerRecords[owner]);
}

// Human-owned territories among t and its neighbours; 0 before the first round.
int humanPresenceOf(const Game& g, int t)
{
    // With a count of 0 before the first round, hideNonAdjacent hides every territory, whoever
    // owns it.
    if (g.state.roundNumber < 1 || !isTerritory(g, t)) return 0;
    int count = ownedByHuman(g, t) ? 1 : 0;
    for (int32_t n : neighboursOf(g, t))
        if (ownedByHuman(g, n)) ++count;
    return count;
}

Rgb ownerColour(const Game& g, int t)
{
    const int owner = g.territories[t].owner;
    return g.playerRecords[isPlayerSlot(owner) ? owner : 0].colour;
}

}  // namespace

bool territoryHidden(const Game& g, int t)
{
    return g.settings.rules.hideNonAdjacent == 1 && humanPresenceOf(g, t) == 0;
}

Rgb territoryColour(const Game& g, const MapImage& image, int t)
{
    if (!isTerritory(g, t)) return Rgb{};
    if (territoryHidden(g, t)) return image.colourTable[Hidden];
    return ownerColour(g, t);
}

void pushPaletteToImage(MapImage& image, const Palette& palette, int mode)
{
    if (image.empty()) return;
    const int last = mode == 1 ? 19 : 255;
    for (int i = 0; i <= last; ++i) image.colourTable[i] = palette[i];
}

Rgb paletteColor(const Game& g, int index)
{
    return (index >= 0 && index <= 255) ? g.palette[index] : Rgb{};
}

bool recolourTerritories(const Game& g, MapImage& image, int t)
{
    int first = t;
    int last = t;
    // Both -1 and 0 select 1..territoryCount; on a map without territories the loop does not run
    // and the result is false.
    if (t == -1 || t == 0) {
        first = 1;
        last = g.territoryCount;
    } else if (!isTerritory(g, t)) {
        return false;
    }
    bool changed = false;
    for (int u = first; u <= last; ++u) {
        const Rgb colour = territoryColour(g, image, u);
        Rgb& entry = image.colourTable[territorySlot(u)];
        if (!(entry == colour)) {
            entry = colour;
            changed = true;
        }
    }
    return changed;
}

void applyConnectorColour(const Game& g, MapImage& image)
{
    image.colourTable[Connector] =
        g.state.blockadeActive == 1 ? image.colourTable[Ocean] : Rgb{255, 255, 255};
}

MarqueeStep nextMarqueeStep(Game& g)
{
    const int n = g.territoryCount;
    auto wrap = [n](int t) { return t > n ? 1 : t; };
    auto orNone = [&g](int t) { return isTerritory(g, t) ? t : 0; };
    MarqueeStep step;
    // A nonzero markedTerritory means the lights have not started. Clearing it makes later calls
    // take the last branch, or idle while another screen is shown.
    if (g.state.markedTerritory != 0) {
        if (g.display.screenMode != ScreenMode::Map) {
            g.display.screenMode = ScreenMode::Map;
            step.backToMap = true;
        }
        g.state.markedTerritory = 0;
        g.state.fromTerritory = 1;
        g.state.toTerritory = n / 2;
        // The lights start half the map apart, and the ones restored are those just behind them.
        // With 42 territories the first step lights 1 and 21 and restores 42 and 20; the next
        // restores 1 and 21 and lights 2 and 22.
        step.restored[0] = orNone(n);
        step.restored[1] = orNone(n / 2 - 1);
    } else if (g.display.screenMode != ScreenMode::Map) {
        step.idle = true;
        return step;
    } else {
        step.restored[0] = orNone(g.state.fromTerritory);
        step.restored[1] = orNone(g.state.toTerritory);
        g.state.fromTerritory = wrap(g.state.fromTerritory + 1);
        g.state.toTerritory = wrap(g.state.toTerritory + 1);
    }
    step.lit[0] = orNone(g.state.fromTerritory);
    step.lit[1] = orNone(g.state.toTerritory);
    // Restoring comes after lighting, so on a tiny map it could put out a light just lit. With one
    // territory the light moves from 1 back to 1, and the restore is dropped.
    if (n < 4)
        for (int& r : step.restored)
            if (r == step.lit[0] || r == step.lit[1]) r = 0;
    return step;
}

}  // namespace orv
