/*
 * Colours the map and relabels its territories for two statistic views, one by continent and one
 * by ownership changes, and works out their figures. The colouring functions write one colour
 * table entry per territory. The lend functions overwrite the armies field in the game itself, so
 * the real counts then live only in the snapshot they return. The caller must keep that snapshot
 * and pass it to restoreBorrowedMapState before armies are used again or labels are lent a second
 * time.
 */
#include "stats/map_views.h"

#include <algorithm>

#include "map/palette.h"
#include "model/model_ops.h"
#include "stats/statistics.h"

namespace orv {
namespace {

constexpr std::array<Rgb, 15> kContinentColours = {{
    {0, 255, 255},
    {255, 255, 0},
    {255, 0, 255},
    {0, 127, 127},
    {127, 127, 0},
    {127, 0, 127},
    {255, 0, 0},
    {0, 255, 0},
    {64, 64, 255},
    {127, 127, 127},
    {255, 0, 127},
    {127, 0, 255},
    {0, 127, 255},
    {96, 96, 96},
    {64, 127, 127},
}};

BorrowedMapState remember(const Game& g)
{
    BorrowedMapState b;
    for (int t = 1; t <= g.territoryCount; ++t) b.armies[t] = g.territories[t].armies;
    b.hideNonAdjacent = g.settings.rules.hideNonAdjacent;
    b.showContinentValues = g.display.showContinentValues;
    return b;
}

}  // namespace

Rgb continentColour(int c)
{
    // A territory outside every continent (only a broken file) still gets a colour.
    const int n = static_cast<int>(kContinentColours.size());
    // Adding n before the last % keeps the index in range when c is below 1, as % may give a
    // negative result: c = 0 gives -1, then 14, the last colour. c = 16 wraps to index 0.
    return kContinentColours[static_cast<size_t>(((c - 1) % n + n) % n)];
}

void colourByContinent(const Game& g, MapImage& image)
{
    for (int t = 1; t <= g.territoryCount; ++t)
        image.colourTable[territorySlot(t)] = continentColour(g.territories[t].continent);
}

int ownershipShade(int32_t changes, int32_t most)
{
    // With no changes anywhere every territory gets the darkest grey, and the division below never
    // sees a zero.
    if (most <= 0) return 64;
    // Changes 3 of most 4 give 191 * 3 / 4 = 143, so grey 207. The product is 64-bit because large
    // counts would overflow 32 bits.
    return 64 + static_cast<int>(int64_t{255 - 64} * std::clamp(changes, 0, most) / most);
}

int32_t mostOwnershipChanges(const Game& g)
{
    int32_t most = 0;
    for (int t = 1; t <= g.territoryCount; ++t) most = std::max(most, g.territories[t].ownershipChanges);
    return most;
}

void shadeByOwnershipChanges(const Game& g, MapImage& image)
{
    const int32_t most = mostOwnershipChanges(g);
    for (int t = 1; t <= g.territoryCount; ++t) {
        const auto grey = static_cast<uint8_t>(ownershipShade(g.territories[t].ownershipChanges, most));
        image.colourTable[territorySlot(t)] = {grey, grey, grey};
    }
}

ContinentFigures continentFigures(const Game& g)
{
    return {g.territoryCount, g.continentCount, oneDecimal(g.territoryCount, g.continentCount)};
}

OwnershipFigures ownershipFigures(const Game& g)
{
    OwnershipFigures f;
    for (int t = 1; t <= g.territoryCount; ++t)
        if (g.territories[t].ownershipChanges == 0) ++f.unchanged;
    f.mostChanges = mostOwnershipChanges(g);
    // The current round is counted in the divisor but its captures are not yet.
    int64_t sum = 0;
    // In round 4 this sums rounds 1 to 3 and divides by 4. In round 1 the loop does not run and
    // the average is "0.0".
    const int lastFinished = std::min(g.state.roundNumber - 1, kCaptureRounds - 1);
    for (int r = 1; r <= lastFinished; ++r) sum += g.capturesByRound[r];
    const auto captured = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX / 10));
    f.averagePerRound = oneDecimal(captured, std::max(g.state.roundNumber, 0));
    return f;
}

BorrowedMapState lendLabelsToContinentBonuses(Game& g)
{
    BorrowedMapState b = remember(g);
    for (int t = 1; t <= g.territoryCount; ++t) {
        const int c = g.territories[t].continent;
        g.territories[t].armies = isContinent(g, c) ? g.continents[c].bonus : 0;
    }
    return b;
}

BorrowedMapState lendLabelsToOwnershipChanges(Game& g)
{
    BorrowedMapState b = remember(g);
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].armies = g.territories[t].ownershipChanges;
    g.settings.rules.hideNonAdjacent = 0;
    g.display.showContinentValues = 0;
    return b;
}

void restoreBorrowedMapState(Game& g, const BorrowedMapState& borrowed)
{
    // Both settings are written back after either view, so a change made to them while the labels
    // were lent is undone.
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].armies = borrowed.armies[t];
    g.settings.rules.hideNonAdjacent = borrowed.hideNonAdjacent;
    g.display.showContinentValues = borrowed.showContinentValues;
}

}  // namespace orv
