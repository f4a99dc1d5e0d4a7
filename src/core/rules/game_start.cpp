/*
 * Builds the opening position of a game and can bring it back later. dealTerritories wipes the
 * previous game, hands out land through one of the two deals and sets the armies; startFirstRound
 * then counts holdings from the finished map, chooses who begins and takes the snapshot that
 * restoreStartPosition copies back. dealRandom gives land to currentPlayer as it stands, so that
 * must name a participant first. Draws from g.rng come in a fixed order, and an added or dropped
 * one shifts the results of those after it.
 */
#include "rules/game_start.h"

#include <cstdint>

#include "model/model_ops.h"
#include "rules/end_of_game.h"

namespace orv {

namespace {

int nextSlot(int p)
{
    return p >= kPlayerSlots ? 1 : p + 1;
}

// The slot after p (cyclic) that takes part in the game.
int nextTakingPart(const Game& g, int p)
{
    // One full circle at most, ending on p itself: a sole participant follows itself, and with no
    // participant p comes back unchanged.
    for (int i = 0; i < kPlayerSlots; ++i) {
        p = nextSlot(p);
        if (g.playerRecords[p].status != StatusInactive) return p;
    }
    return p;
}

int nextTerritory(const Game& g, int t)
{
    return t >= g.territoryCount ? 1 : t + 1;
}

void resetPlayersAndStatistics(Game& g)
{
    for (int p = 0; p <= kPlayerSlots; ++p) {
        Player& q = g.playerRecords[p];
        q.exchangesWon = 0;
        q.exchangesLost = 0;
        q.hadTurnThisRound = 0;
        for (int k = 1; k <= kPlayerSlots; ++k) q.attacksReceived[k] = 0;
        // Dead players rejoin here; inactive slots stay out.
        if (q.status != StatusInactive) q.status = StatusActive;
    }
    for (int p = 1; p <= kPlayerSlots; ++p) g.playerHistory[p] = PlayerHistory{};
    for (int r = 0; r < kHistoryRounds; ++r) g.capturesByRound[r] = 0;

    static constexpr int32_t kInitialMultiplier[] = {0, 1, 2, 3, 1, 2};
    const int32_t mode = g.settings.rules.bonusArmiesMode;
    // A mode outside 0..5 starts at 0; mode 3 starts at 3 and mode 4 at 1.
    g.state.bonusMultiplier = (mode >= 0 && mode <= 5) ? kInitialMultiplier[mode] : 0;
}

// 32-bit product, wrapping as the original arithmetic does.
int32_t product32(int32_t a, int32_t b)
{
    // Signed overflow would be undefined behaviour, so the multiplication is done unsigned: 65536
    // times 65536 gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

void recordHistory(Game& g)
{
    const int32_t round = g.state.roundNumber;
    // Later rounds go unrecorded rather than being written past the end of the arrays.
    if (round < 0 || round >= kHistoryRounds) return;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        g.playerHistory[p].armiesByRound[round] = g.playerRecords[p].ownedArmies;
        g.playerHistory[p].territoriesByRound[round] = g.playerRecords[p].ownedTerritories;
    }
}

void dealStartingArmies(Game& g)
{
    const StartSettingsBlock& start = g.settings.start;
    // Both limits are inclusive: 2 to 4 gives a span of 3, and the remainder 0..2 yields 2, 3 or 4
    // armies.
    const int32_t span = start.maxStartingArmies - start.minStartingArmies + 1;
    for (int t = 1; t <= g.territoryCount; ++t) {
        // A span below 1 only comes from a damaged file; the draw is still made.
        const int drawn = g.rng.rand();
        int32_t armies = start.minStartingArmies + (span >= 1 ? drawn % span : 0);
        // This draw is made for each territory, even when it cannot apply. One time in six it
        // takes an army away, but not the last one.
        const int r = g.rng.rand() % 6;
        if (armies > 1 && r == 0) armies -= 1;
        g.territories[t].armies = armies;
    }
}

}  // namespace

void dealRandom(Game& g)
{
    GameStateBlock& s = g.state;
    // Every territory is unowned when a game is dealt; counting them keeps a
    // call on a partly owned map from searching forever.
    int unowned = 0;
    for (int u = 1; u <= g.territoryCount; ++u)
        if (g.territories[u].owner == 0) ++unowned;
    int placed = 0;
    bool probing = false;
    int t = 1;
    // Each placement costs one draw. When the drawn territory is taken, probing walks on to the
    // next unowned one without drawing again: on a map of 10, a draw of 9 with 9 and 10 taken ends
    // at 1.
    while (placed < unowned) {
        if (!probing) t = g.rng.rand() % g.territoryCount + 1;
        if (g.territories[t].owner != 0) {
            t = nextTerritory(g, t);
            probing = true;
            continue;
        }
        probing = false;
        g.territories[t].owner = s.currentPlayer;
        ++placed;
        s.currentPlayer = nextTakingPart(g, s.currentPlayer);
    }
}

void dealSemiRandom(Game& g)
{
    GameStateBlock& s = g.state;
    int n = 0;
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status == StatusActive) ++n;
    // A pass of the loop below uses 3n territories and needs 4n left to begin, so it cannot run
    // over land already dealt. With 42 territories and 6 players, two passes leave 6 to deal
    // singly.
    if (n < 1 || g.territoryCount / n < 4) {
        dealRandom(g);
        return;
    }
    int remaining = g.territoryCount;
    int t = g.rng.rand() % g.territoryCount + 1;
    // Consecutive numbers usually lie close together: runs of three.
    do {
        for (int p = 1; p <= kPlayerSlots; ++p) {
            if (g.playerRecords[p].status == StatusInactive) continue;
            for (int i = 0; i < 3; ++i) {
                g.territories[t].owner = p;
                t = nextTerritory(g, t);
                --remaining;
            }
        }
    } while (remaining / n > 3);

    do {
        s.currentPlayer = g.rng.rand() % 8 + 1;
    } while (g.playerRecords[s.currentPlayer].status != StatusActive);
    while (remaining >= 1) {
        g.territories[t].owner = s.currentPlayer;
        t = nextTerritory(g, t);
        s.currentPlayer = nextTakingPart(g, s.currentPlayer);
        --remaining;
    }
}

bool dealTerritories(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    resetPlayersAndStatistics(g);
    for (int t = 1; t <= g.territoryCount; ++t) {
        g.territories[t].owner = 0;
        g.territories[t].armies = 0;
        g.territories[t].ownershipChanges = 0;
    }
    int active = 0;
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status == StatusActive) ++active;
    // Slots 1 and 2 join whoever is active already, so a lone player in slot 5 ends up in a game
    // of three.
    if (active < 2) {
        g.playerRecords[1].status = StatusActive;
        g.playerRecords[2].status = StatusActive;
    }

    s.currentPlayer = g.rng.rand() % 8 + 1;
    // The search walks on from the drawn slot to an active one; giving up at the fourth wrap keeps
    // it from circling forever.
    int wraps = 0;
    while (g.playerRecords[s.currentPlayer].status != StatusActive) {
        if (s.currentPlayer == kPlayerSlots) ++wraps;
        s.currentPlayer = nextSlot(s.currentPlayer);
        if (wraps > 3) {
            ui.showMessage("Unable to process Player Setting", "Start-up Error", MessageIcon::Stop);
            endGame(g, ui);
            return false;
        }
    }

    if (g.settings.start.territorySelection == SelectionRandom) dealRandom(g);
    if (g.settings.start.territorySelection == SelectionSemiRandom) dealSemiRandom(g);
    // Armies are set whoever the owner is, so territories still to be claimed have theirs already.
    dealStartingArmies(g);
    s.roundNumber = 1;
    return true;
}

bool startFirstRound(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    // The counts are rebuilt by adding up the map, so they must start from zero; a call that fails
    // below can simply be repeated.
    for (int p = 1; p <= kPlayerSlots; ++p) {
        g.playerRecords[p].ownedArmies = 0;
        g.playerRecords[p].ownedTerritories = 0;
        g.playerRecords[p].hadTurnThisRound = 0;
    }
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        if (!isPlayerSlot(ter.owner)) return false;
        Player& owner = g.playerRecords[ter.owner];
        // Owning a territory brings a slot into the game, even one that was inactive.
        owner.status = StatusActive;
        owner.ownedArmies += ter.armies;
        owner.ownedTerritories += 1;
    }
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& q = g.playerRecords[p];
        // Absence of land shows only once the whole map is counted.
        if (q.status == StatusActive && q.ownedTerritories == 0) q.status = StatusDead;
    }

    // The weakest opening position starts; a tie keeps the lower slot.
    int starter = 1;
    for (int p = 1; p <= kPlayerSlots; ++p)
        if (g.playerRecords[p].status == StatusActive) {
            starter = p;
            break;
        }
    for (int p = 1; p <= kPlayerSlots; ++p) {
        const Player& q = g.playerRecords[p];
        if (q.status != StatusActive) continue;
        const Player& best = g.playerRecords[starter];
        // Strength is armies times territories: 13 armies on 3 territories (39) starts before 10
        // armies on 4 (40).
        if (product32(q.ownedArmies, q.ownedTerritories) < product32(best.ownedArmies, best.ownedTerritories))
            starter = p;
    }
    s.currentPlayer = starter;

    if (g.settings.start.selectStartingPlayer == 1 ||
        g.settings.start.territorySelection == SelectionManual) {
        const int chosen = ui.chooseStartingPlayer();
        // An answer outside the slots keeps the weakest player; a slot that is not active makes
        // the check below fail.
        if (isPlayerSlot(chosen)) s.currentPlayer = chosen;
    }
    g.flags.startingPlayer = s.currentPlayer;
    if (g.playerRecords[s.currentPlayer].status != StatusActive) return false;

    // Marks the starter as served, so that random player order does not pick it again in round 1.
    g.playerRecords[s.currentPlayer].hadTurnThisRound = 1;
    snapshotStartPosition(g);
    ui.redrawColourButton();
    recordHistory(g);
    return true;
}

void restoreStartPosition(Game& g, GameUi& ui)
{
    for (int t = 1; t <= g.territoryCount; ++t) {
        g.territories[t].owner = g.startSnapshot[t].owner;
        g.territories[t].armies = g.startSnapshot[t].armies;
        g.territories[t].ownershipChanges = 0;
    }
    if (isPlayerSlot(g.flags.startingPlayer)) g.state.currentPlayer = g.flags.startingPlayer;
    // Players who died during the game own land again, so they must become active. The round
    // number, the phase and the holdings counts are left as they are.
    resetPlayersAndStatistics(g);
    ui.setWindowTitle("Orvantis");
}

}  // namespace orv
