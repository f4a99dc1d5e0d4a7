/*
 * Works on the ranked candidate pairs for two purposes: finding an opponent who can be wiped out,
 * and singling out targets enclosed by own land. Both need a list that a ranking has already
 * filled. The search for a victim only reorders the list, using pairScratch as working space, and
 * reports how many leading pairs matter; the other drops pairs and shortens candidatePairCount.
 */
#include <array>
#include <utility>

#include "candidate_pairs.h"
#include "computer_context.h"

namespace orv {

namespace {

// The victim is chosen by the stored ownedTerritories, but the targets are collected from the
// owners on the map, so this bound protects the array should the two disagree.
inline constexpr int kMaxEliminationTargets = 5;

// Within reach means being the target of a listed pair, so the answer depends on the list as it
// stands now.
bool isAttacked(const Game& g, int t)
{
    for (int i = 1; i <= g.state.candidatePairCount; ++i)
        if (g.computer.candidatePairs[i].to == t) return true;
    return false;
}

bool hasNeighbourOwnedBy(const Game& g, int t, int32_t player)
{
    for (int32_t n : neighboursOf(g, t))
        if (g.territories[n].owner == player) return true;
    return false;
}

// The pairs attacking the targets, target by target, lead; the strongest
// source of each target goes first among its pairs. Returns how many lead.
int32_t bringTargetsForward(Game& g, const std::array<int32_t, kMaxEliminationTargets>& targets,
                            int targetCount)
{
    ComputerMemory& mem = g.computer;
    const int32_t count = g.state.candidatePairCount;
    for (int i = 1; i <= count; ++i) mem.pairScratch[i] = mem.candidatePairs[i];

    int32_t out = 0;
    std::array<int32_t, kMaxEliminationTargets> groupStart{};
    for (int k = 0; k < targetCount; ++k) {
        groupStart[k] = out + 1;
        for (int i = 1; i <= count; ++i) {
            CandidatePair& p = mem.pairScratch[i];
            // A source of 0 marks a scratch pair as already taken. The pair must be copied out
            // before it is marked, and the loop after the groups uses the mark to append the
            // remaining pairs in their old order.
            if (p.from != 0 && p.to == targets[k]) {
                mem.candidatePairs[++out] = p;
                p.from = 0;
            }
        }
    }
    const int32_t leading = out;
    for (int i = 1; i <= count; ++i)
        if (mem.pairScratch[i].from != 0) mem.candidatePairs[++out] = mem.pairScratch[i];

    for (int k = 0; k < targetCount; ++k) {
        const int32_t first = groupStart[k];
        int32_t strongest = 0;
        int32_t most = 0;
        for (int i = first; i <= leading && mem.candidatePairs[i].to == targets[k]; ++i) {
            const int32_t armies = armiesOf(g, mem.candidatePairs[i].from);
            // Only a larger count replaces the choice, so the earlier pair wins a tie. Sources
            // with 3, 8 and 5 armies end up as 8, 3, 5.
            if (strongest == 0 || armies > most) {
                strongest = i;
                most = armies;
            }
        }
        if (strongest != 0) std::swap(mem.candidatePairs[first], mem.candidatePairs[strongest]);
    }
    return leading;
}

}  // namespace

int32_t findEliminationTarget(Game& g)
{
    if (g.settings.rules.bonusArmiesMode == BonusNone) return 0;

    for (int x = 1; x <= kPlayerSlots; ++x) {
        const Player& victim = g.playerRecords[x];
        if (victim.status != StatusActive || x == g.state.currentPlayer || victim.ownedTerritories > 3)
            continue;
        // Set before the victim is known to qualify; a later candidate overwrites it, and the end
        // of the loop resets it to 0.
        g.state.weakestPlayer = x;

        std::array<int32_t, kMaxTerritories> held{};
        int heldCount = 0;
        int32_t unreachable = 0;
        int unreachableCount = 0;
        for (int t = 1; t <= g.territoryCount; ++t) {
            if (g.territories[t].owner != x) continue;
            held[heldCount++] = t;
            if (!isAttacked(g, t)) {
                unreachable = t;
                ++unreachableCount;
            }
        }
        // At most one territory may be out of reach and at least one must be attackable. A victim
        // with 3 territories, 2 of them attacked, passes here; with only 1 attacked it does not.
        if (unreachableCount > 1 || heldCount - unreachableCount < 1) continue;
        // The one territory out of reach must fall right after one of its
        // neighbours does, so it needs a neighbour of the same owner.
        if (unreachableCount == 1 && !hasNeighbourOwnedBy(g, unreachable, x)) continue;

        std::array<int32_t, kMaxEliminationTargets> targets{};
        int targetCount = 0;
        // When everything is within reach, unreachable is still 0, which matches no territory, so
        // nothing is left out.
        for (int i = 0; i < heldCount && targetCount < kMaxEliminationTargets; ++i)
            if (held[i] != unreachable) targets[targetCount++] = held[i];
        return bringTargetsForward(g, targets, targetCount);
    }
    g.state.weakestPlayer = 0;
    return 0;
}

// Compacts the list in place: kept never runs ahead of i, so no unread pair is overwritten.
int32_t keepIsolatedTargets(Game& g)
{
    ComputerMemory& mem = g.computer;
    int32_t kept = 0;
    for (int i = 1; i <= g.state.candidatePairCount; ++i)
        if (allNeighboursOwn(g, mem.candidatePairs[i].to)) mem.candidatePairs[++kept] = mem.candidatePairs[i];
    g.state.candidatePairCount = kept;
    if (kept >= 2) {
        // Bubble sort by the enemy neighbours of the source, fewest first: 3, 1, 2 becomes 1, 2,
        // 3. Equal pairs are not swapped and so keep their ranking order.
        for (int pass = 1; pass <= kept; ++pass) {
            for (int i = 1; i <= kept - 1; ++i) {
                if (enemyNeighbourCount(g, mem.candidatePairs[i + 1].from) <
                    enemyNeighbourCount(g, mem.candidatePairs[i].from))
                    std::swap(mem.candidatePairs[i], mem.candidatePairs[i + 1]);
            }
        }
    }
    return kept;
}

}  // namespace orv
