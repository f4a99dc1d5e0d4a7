/*
 * Boils the loaded map down to one number, by feeding its counts, links and bonuses into a
 * byte-wise hash in a fixed order.
 */
#include "map_fingerprint.h"

namespace orv {
namespace {

struct Fnv {
    uint64_t hash = 14695981039346656037ull;
    void add(int32_t v)
    {
        // The value goes in low byte first by shifting, so the result doesn't depend on the
        // machine's byte order.
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            hash ^= (u >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
};

}  // namespace

uint64_t mapFingerprint(const Game& g)
{
    Fnv f;
    f.add(g.territoryCount);
    f.add(g.continentCount);
    for (int t = 1; t <= g.territoryCount && t <= kMaxTerritories; ++t) {
        f.add(g.territories[t].continent);
        for (const int32_t n : g.territories[t].neighbours) f.add(n);
    }
    for (int c = 1; c <= g.continentCount && c <= kMaxContinents; ++c) {
        f.add(g.continents[c].bonus);
        f.add(g.continents[c].firstTerritory);
        f.add(g.continents[c].memberCount);
    }
    return f.hash;
}

}  // namespace orv
