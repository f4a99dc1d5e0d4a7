/*
 * Lays out a repeatable set of rule combinations. Each varied setting gets a column with one value
 * per combination, balanced and then shuffled on its own, and combination i takes entry i of every
 * column. The players are drawn separately for each combination. All draws come from one generator
 * with a fixed seed, so adding, removing or moving a draw changes what the later ones give.
 */
#include "soak_plan.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/rng.h"
#include "persistence/defaults.h"

namespace orv::soak {

namespace {

// The values of one setting laid out over all combinations: each value
// count / size times (the first ones once more), then shuffled.
std::vector<int32_t> column(int count, const std::vector<int32_t>& values, Rng& rng)
{
    // With count 84 and five values, each value gets 16 places and the four left over go to the
    // first four values, which then have 17.
    std::vector<int32_t> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = values[static_cast<size_t>(i) % values.size()];
    // Swaps each place, from the last down, with a random one at or before it. This changes only
    // the order, so the balance made above holds.
    for (int i = count - 1; i > 0; --i)
        std::swap(out[static_cast<size_t>(i)], out[static_cast<size_t>(rng.rand() % (i + 1))]);
    return out;
}

// Both ends are included: range(2, 5) gives 2, 3, 4, 5.
std::vector<int32_t> range(int32_t first, int32_t last)
{
    std::vector<int32_t> v(static_cast<size_t>(last - first + 1));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// A random set of n slots, each a computer of random personality and
// skill; with team play the players are dealt into 2..n/2+1 teams.
std::string setPlayers(Game& g, int n, bool teams, Rng& rng)
{
    // Shuffling all slots and keeping the first n gives n different slots. They are sorted
    // afterwards so that the description lists them in ascending order.
    std::vector<int> slots(kPlayerSlots);
    std::iota(slots.begin(), slots.end(), 1);
    for (int i = kPlayerSlots - 1; i > 0; --i) std::swap(slots[i], slots[rng.rand() % (i + 1)]);
    slots.resize(static_cast<size_t>(n));
    std::sort(slots.begin(), slots.end());
    // For n = 6 this is 2 plus 0..2, so 2 to 4 teams; for n = 2 or 3 it is 2. The draw is made
    // even without team play, so that switch does not shift the draws after it.
    const int teamCount = 2 + rng.rand() % std::max(1, n / 2);
    // Clears the active players the defaults may have set, so that exactly the n chosen slots take
    // part.
    for (int p = 1; p <= kPlayerSlots; ++p) g.playerRecords[p].status = StatusInactive;
    std::string text;
    for (int i = 0; i < n; ++i) {
        Player& player = g.playerRecords[slots[i]];
        player.status = StatusActive;
        // Needs the three computer personalities to be consecutive values from Aggressive on; the
        // letter lookup below rests on the same order.
        player.kind = Aggressive + rng.rand() % 3;
        player.intelligence = rng.rand() % 11;
        player.favorsAttacking = rng.rand() % 6;
        player.strategy = rng.rand() % 3;
        player.cheats = rng.rand() % 2;
        // Dealt in turn: five players in 2 teams get 1, 2, 1, 2, 1. As teamCount is not above n,
        // no team is empty. Without team play each player has its own slot number as team, so no
        // two share one.
        player.team = teams ? 1 + i % teamCount : slots[i];
        if (i > 0) text += ',';
        text += std::to_string(slots[i]);
        // One player reads as slot, letter, intelligence and team: "3A7t2" is slot 3, Aggressive,
        // intelligence 7, team 2.
        text += "ADB"[player.kind - Aggressive];
        text += std::to_string(player.intelligence);
        if (teams) {
            text += 't';
            text += std::to_string(player.team);
        }
    }
    return text;
}

}  // namespace

std::vector<SoakConfig> makeSoakPlan(int count)
{
    Rng rng;
    rng.seed(20240611);
    // Columns are drawn one after another, before any players. A value listed twice gets a double
    // share, as 0 does among the rebellions, so about half the combinations have none.
    const auto scoring = column(count, range(ScoringWeighted, ScoringPureLogic), rng);
    const auto freeMoves = column(count, range(FreeMovesNone, FreeMovesUnlimitedIfCaptured), rng);
    const auto blockade = column(count, range(BlockadeNone, BlockadeEveryTenth), rng);
    const auto bonus = column(count, range(BonusNone, BonusEscalating10), rng);
    // 121 is what the set-up dialog stores; 223 rebels often, many at a time.
    const auto rebellions = column(count, {0, 121, 0, 223}, rng);
    const auto plagues = column(count, {0, 1}, rng);
    const auto teams = column(count, {0, 1}, rng);
    const auto order = column(count, {0, 1}, rng);
    const auto players = column(count, range(2, kPlayerSlots), rng);
    const auto map = column(count, {0, 1}, rng);
    const auto selection = column(count, {SelectionRandom, SelectionSemiRandom, SelectionEachPlayer}, rng);
    const auto penalty = column(count, {0, 1}, rng);
    const auto cap = column(count, {999, 40}, rng);

    std::vector<SoakConfig> plan;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(i);
        SoakConfig c;
        c.game = std::make_unique<Game>();
        Game& g = *c.game;
        applyDefaultPalette(g);
        applyDefaults(g);
        RuleSettingsBlock& r = g.settings.rules;
        r.attackScoring = scoring[at];
        r.freeMoveMode = freeMoves[at];
        r.blockadeMode = blockade[at];
        r.bonusArmiesMode = bonus[at];
        r.randomRebellions = rebellions[at];
        r.randomPlagues = plagues[at];
        r.teamPlay = teams[at];
        r.randomPlayerOrder = order[at];
        r.newContinentPenalty = penalty[at];
        r.maxArmiesPerTerritory = cap[at];
        g.settings.start.territorySelection = selection[at];
        // Continues the generator where the columns left off, so the players of one combination
        // depend on the draws made for those before it.
        const std::string who = setPlayers(g, players[at], teams[at] == 1, rng);
        c.map = map[at] == 0 ? "orvantis" : "australia";
        // Built from the stored settings, not from the columns, so the text tells what the game
        // record holds.
        c.description =
            "scoring " + std::to_string(r.attackScoring) + ", free moves " + std::to_string(r.freeMoveMode) +
            ", blockade " + std::to_string(r.blockadeMode) + ", bonus " + std::to_string(r.bonusArmiesMode) +
            ", rebellions " + std::to_string(r.randomRebellions) + ", plagues " +
            std::to_string(r.randomPlagues) + ", teams " + std::to_string(r.teamPlay) + ", random order " +
            std::to_string(r.randomPlayerOrder) + ", selection " +
            std::to_string(g.settings.start.territorySelection) + ", penalty " +
            std::to_string(r.newContinentPenalty) + ", cap " + std::to_string(r.maxArmiesPerTerritory) +
            ", players " + std::to_string(players[at]) + " [" + who + "]";
        // Must be moved, because the unique_ptr inside cannot be copied.
        plan.push_back(std::move(c));
    }
    return plan;
}

}  // namespace orv::soak
