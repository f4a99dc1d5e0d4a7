/*
 * Rolls for a rebellion, which moves land between the strongest and the weakest player, and for a
 * plague, which shrinks one large army. Each check tests its setting and its chance first and
 * recounts the players before comparing them, since the stored counts may be out of date. A roll
 * that fails or finds no fitting target leaves the map alone. The change itself runs inside
 * passThroughPhase, so the earlier phase returns afterwards.
 */
#include "rules/random_events.h"

#include <algorithm>

#include "model/model_ops.h"
#include "rules/phase_entry.h"

namespace orv {

namespace {

int activePlayerCount(const Game& g)
{
    int n = 0;
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status == StatusActive) ++n;
    return n;
}

int32_t measureOf(const Player& p, int measure)
{
    return measure == 0 ? p.ownedTerritories : p.ownedArmies;
}

// The first territory to rebel: from a random start, the first the loser owns
// and, when the strongest loses, that lies wholly inside the loser's land.
int firstRebel(Game& g, int loser, bool interiorOnly)
{
    const int n = g.territoryCount;
    const int start = g.rng.rand() % n;
    // Visits each territory once: with n = 10 and start = 8 the order is 9, 10, 1 and on to 8.
    for (int i = 1; i <= n; ++i) {
        int t = i + start;
        if (t > n) t -= n;
        if (g.territories[t].owner != loser) continue;
        if (interiorOnly && enemyNeighbourCount(g, t) != 0) continue;
        return t;
    }
    return 0;
}

void passOver(Game& g, GameUi& ui, int t, int gainer)
{
    // The armies go over with the territory; the owners' counts are not adjusted here.
    g.territories[t].owner = gainer;
    ui.flashTerritoryAndPause(t);
}

}  // namespace

void rebellionCheck(Game& g, GameUi& ui)
{
    // The setting packs three digits: hundreds for the chance, tens for the size, units for who
    // loses (1 the strongest, 2 the weakest, 3 drawn by lot). So 112 means the higher chance, two
    // or three territories, and the weakest losing.
    const int32_t value = g.settings.rules.randomRebellions;
    const int32_t hundreds = value / 100;
    const int32_t tens = (value - 100 * hundreds) / 10;
    int32_t units = value - 100 * hundreds - 10 * tens;

    // Units other than 1..3 (only a file gives them) mean no rebellions.
    if (units < 1 || units > 3) return;
    if (units == 3) units = g.rng.rand() % 2 + 1;
    const int n = activePlayerCount(g);
    if (n < 2) return;
    // With 4 active players the chance is 1 in 8 here and 1 in 24 otherwise.
    if (hundreds != 0) {
        if (g.rng.rand() % (2 * n) != 0) return;
    } else if (g.rng.rand() % (6 * n) != 0) {
        return;
    }
    recountPlayers(g);

    // Both start as the first active player, even when the weakest-loses
    // rule passes that player over below.
    int first = 1;
    while (g.playerRecords[first].status != StatusActive) ++first;
    int strongest = first;
    int weakest = first;
    const int measure = g.rng.rand() % 2;
    for (int p = first; p <= kPlayerSlots; ++p) {
        const Player& q = g.playerRecords[p];
        if (q.status != StatusActive) continue;
        // A loser needs at least four territories, so smaller players are passed over when the
        // weakest is to lose.
        if (units == 2 && q.ownedTerritories < 4) continue;
        if (measureOf(q, measure) > measureOf(g.playerRecords[strongest], measure)) strongest = p;
        if (measureOf(q, measure) < measureOf(g.playerRecords[weakest], measure)) weakest = p;
    }
    if (strongest == weakest) return;

    int size = 1;
    if (tens == 1) size = g.rng.rand() % 2 + 2;
    // Sixteen is the first rebel plus the fifteen neighbour slots walked below.
    if (tens >= 2) size = 16;

    const int loser = units == 1 ? strongest : weakest;
    const int gainer = units == 1 ? weakest : strongest;
    const int32_t loserTerritories = g.playerRecords[loser].ownedTerritories;
    if (loserTerritories < 4) return;

    GameStateBlock& s = g.state;
    size = std::min(size, loserTerritories - 1);  // the loser keeps one territory
    passThroughPhase(g, GamePhase::Rebellion, [&] {
        // Interior territories are found with the loser as the current player.
        const int32_t current = s.currentPlayer;
        s.currentPlayer = loser;
        const int t = firstRebel(g, loser, units == 1);
        if (t != 0) {
            ui.playSound(SoundEvent::Rebellion);
            passOver(g, ui, t, gainer);
            --size;
            // One walk over the first fifteen neighbour slots.
            const auto neighbours = neighboursOf(g, t);
            const std::size_t slots = std::min<std::size_t>(neighbours.size(), 15);
            // Neighbours of other owners are skipped, so fewer territories than size may change
            // hands.
            for (std::size_t i = 0; i < slots && size >= 1; ++i) {
                const int u = neighbours[i];
                if (g.territories[u].owner != loser) continue;
                passOver(g, ui, u, gainer);
                --size;
            }
        }
        // The borrowed current player must be put back before the turn goes on.
        s.currentPlayer = current;
    });
}

void plagueCheck(Game& g, GameUi& ui)
{
    if (g.settings.rules.randomPlagues == 0) return;
    const int n = activePlayerCount(g);
    if (n < 2) return;
    // The chance is 1 in n + 1, so 1 in 4 with three active players.
    if (g.rng.rand() % (n + 1) != 0) return;
    recountPlayers(g);
    // Two times in three the leader by armies is struck, otherwise the leader by territories.
    const int victim = g.rng.rand() % 3 != 0 ? g.leaderByArmies() : g.leaderByTerritories();

    int struck = 0;
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (ter.owner != victim || ter.armies <= 1) continue;
        // The strict comparison keeps the lowest number when armies are equal.
        if (struck == 0 || ter.armies > g.territories[struck].armies) struck = t;
    }
    // If even the victim's largest army is below 10, nothing happens; an army of 25 would fall to
    // 1.
    if (struck == 0 || g.territories[struck].armies < 10) return;
    passThroughPhase(g, GamePhase::Plague, [&] {
        g.territories[struck].armies = 1;
        ui.playSound(SoundEvent::Plague);
        ui.flashTerritoryAndPause(struck);
    });
}

}  // namespace orv
