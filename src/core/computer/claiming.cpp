/*
 * Picks one unowned territory for the current player, in searches of widening scope: inside a
 * chosen continent, next to own land, then anywhere on the map. The choice of continent rests on
 * the claim shares, which are stored in the continents and recomputed on each call, so
 * computeClaimShares has to run before the functions that read them. Nothing here changes an
 * owner; the result is only a territory number, or 0 when no search finds one.
 */
#include "computer/computer_turn.h"
#include "computer_context.h"

namespace orv {

namespace {

// claimShare[0]: unowned territories of the continent; claimShare[p]: player
// p's territories there as a truncated percentage.
void computeClaimShares(Game& g)
{
    for (int c = 1; c <= g.continentCount; ++c) {
        Continent& k = g.continents[c];
        k.claimShare.fill(0);
        const TerritoryRange range = territoriesOf(g, c);
        for (int t = range.first; t <= range.last; ++t) {
            const int32_t owner = g.territories[t].owner;
            // An owner number outside the slots would index past claimShare, so such a territory
            // counts for nobody.
            if (owner >= 0 && owner <= kPlayerSlots) ++k.claimShare[owner];
        }
        // Starts at 1 because slot 0 stays a plain count. With 3 of 7 territories a player gets
        // 300 / 7 = 42.
        for (int p = 1; p <= kPlayerSlots; ++p)
            k.claimShare[p] = k.memberCount >= 1 ? k.claimShare[p] * 100 / k.memberCount : 0;
    }
}

// The first continent that some player, a human especially, is building up.
int32_t contestedContinent(const Game& g)
{
    for (int c = 1; c <= g.continentCount; ++c) {
        const Continent& k = g.continents[c];
        if (k.claimShare[0] == 0) continue;
        int32_t m = 0;
        for (int p = 1; p <= kPlayerSlots; ++p) {
            if (g.playerRecords[p].status != StatusActive) continue;
            if (k.claimShare[p] > m) m = k.claimShare[p];
            // A human alone in a continent reaches the 50 needed below with a share of 35, while a
            // computer player needs the full 50.
            if (g.playerRecords[p].kind == Human) m += 15;
        }
        if (m >= 50) return c;
    }
    return 0;
}

// Starting from a random continent, the one with unowned land where this
// player already holds the largest share.
int32_t largestOwnShare(Game& g)
{
    const int32_t cp = g.state.currentPlayer;
    const int32_t count = g.continentCount;
    const int32_t start = g.rng.rand() % count + 1;
    int32_t choice = start;
    int32_t best = g.continents[start].claimShare[cp];
    for (int d = 0; d < count; ++d) {
        int32_t c = start + d;
        if (c > count) c -= count;
        const Continent& k = g.continents[c];
        // The strict comparison keeps the earlier continent on a tie. The starting continent is
        // not tested for unowned land; if it is full and stays the choice, claimInContinent
        // returns 0 and the wider searches follow.
        if (k.claimShare[0] != 0 && k.claimShare[cp] > best) {
            best = k.claimShare[cp];
            choice = c;
        }
    }
    return choice;
}

// Scans the continent circularly from a random offset: with first 5, size 4 and offset 2 it visits
// 7, 8, 5, 6. If the player already has a share here, the offset is first moved to an unowned
// neighbour of own land.
int32_t claimInContinent(Game& g, int32_t c)
{
    const int32_t cp = g.state.currentPlayer;
    const TerritoryRange range = territoriesOf(g, c);
    const int32_t size = range.size();
    if (size < 1) return 0;
    int32_t offset = g.rng.rand() % size;
    if (g.continents[c].claimShare[cp] > 0) {
        bool found = false;
        for (int i = 0; i < size && !found; ++i) {
            const int32_t t = range.first + (offset + i) % size;
            if (g.territories[t].owner != cp) continue;
            for (int32_t n : neighboursOf(g, t)) {
                if (n >= range.first && n <= range.last && g.territories[n].owner == 0) {
                    // The scan below starts at this offset, so it returns this neighbour at once.
                    offset = n - range.first;
                    found = true;
                    break;
                }
            }
        }
    }
    for (int i = 0; i < size; ++i) {
        const int32_t t = range.first + (offset + i) % size;
        if (g.territories[t].owner == 0) return t;
    }
    return 0;
}

// One subtraction is enough, since e + r stays below twice the territory count: of 10 territories,
// e = 5 and r = 7 give 12, which becomes 2.
int32_t wrapTerritory(const Game& g, int32_t t)
{
    return t > g.territoryCount ? t - g.territoryCount : t;
}

// Unlike claimInContinent, this follows neighbour lists across continent borders.
int32_t unownedNextToOwnLand(Game& g)
{
    const int32_t r = g.rng.rand() % g.territoryCount;
    for (int e = 1; e <= g.territoryCount; ++e) {
        const int32_t t = wrapTerritory(g, e + r);
        if (g.territories[t].owner != g.state.currentPlayer) continue;
        for (int32_t n : neighboursOf(g, t))
            if (g.territories[n].owner == 0) return n;
    }
    return 0;
}

int32_t anyUnowned(Game& g)
{
    const int32_t r = g.rng.rand() % g.territoryCount;
    for (int e = 1; e <= g.territoryCount; ++e) {
        const int32_t t = wrapTerritory(g, e + r);
        if (g.territories[t].owner == 0) return t;
    }
    return 0;
}

}  // namespace

int computerClaimTerritory(Game& g, GameUi&)
{
    // The counts are divisors for the random draws and the player number indexes claimShare, so
    // all three must be valid before going on.
    if (g.territoryCount < 1 || g.continentCount < 1 || !isPlayerSlot(g.state.currentPlayer)) return 0;
    computeClaimShares(g);
    int32_t c = contestedContinent(g);
    if (c == 0) c = largestOwnShare(g);
    int32_t result = claimInContinent(g, c);
    if (result == 0) result = unownedNextToOwnLand(g);
    if (result == 0) result = anyUnowned(g);
    return result;
}

}  // namespace orv
