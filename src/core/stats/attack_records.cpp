/*
 * Works out who attacked most, who was attacked most, and who had the best and worst success rate.
 * One pass over the players finds the four record holders; two further passes then split the
 * attacks of the first two by opponent, so they need the first pass finished.
 */
#include "stats/attack_records.h"

#include "stats/statistics.h"

namespace orv {
namespace {

// Exchanges that attacker fought against defender.
int32_t attacks(const Game& g, int attacker, int defender)
{
    // The count is kept with the defender, indexed by the attacker, so the argument order matters.
    return g.playerRecords[defender].attacksReceived[attacker];
}

}  // namespace

AttackRecords attackRecords(const Game& g)
{
    AttackRecords r;
    int32_t mostMade = 0;
    int32_t mostReceived = 0;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        if (!hasStatisticsRow(g, p)) continue;
        int32_t made = 0;
        int32_t received = 0;
        for (int q = 1; q <= kPlayerSlots; ++q) {
            if (!hasStatisticsRow(g, q)) continue;
            made += attacks(g, p, q);
            received += attacks(g, q, p);
        }
        // The maximum starts at 0, so a game without attacks names nobody. With totals of 7, 9 and
        // 9 the second player is kept.
        if (made > mostMade) {
            mostMade = made;
            r.mostAggressive = p;
        }
        if (received > mostReceived) {
            mostReceived = received;
            r.mostAttacked = p;
        }

        // A player without a loss is the luckiest at once, one without a win
        // the unluckiest; a player who never fought is both.
        const Player& player = g.playerRecords[p];
        const int32_t rate = successRate(player);
        // No comparison is made here, so a later player without a loss replaces an earlier one.
        // The unluckiest branch below works the same way for players without a win.
        if (player.exchangesLost < 1) {
            r.luckiest = p;
            r.luckiestPercent = 100;
        } else if (rate > r.luckiestPercent) {
            r.luckiest = p;
            r.luckiestPercent = rate;
        }
        if (player.exchangesWon < 1) {
            r.unluckiest = p;
            r.unluckiestPercent = 0;
        } else if (rate < r.unluckiestPercent) {
            r.unluckiest = p;
            r.unluckiestPercent = rate;
        }
    }

    // Slot 0 stands for nobody, so the breakdown is skipped and its fields keep their zeros.
    if (r.mostAggressive != 0) {
        int32_t most = 0;
        for (int q = 1; q <= kPlayerSlots; ++q) {
            if (!hasStatisticsRow(g, q)) continue;
            const int32_t n = attacks(g, r.mostAggressive, q);
            // With 4, 6 and 6 attacks on three opponents, attacksMade ends at 16, and the second
            // opponent is the victim with 6.
            r.attacksMade += n;
            if (n > most) {
                most = n;
                r.favoriteVictim = q;
            }
        }
        r.attacksOnVictim = most;
    }
    if (r.mostAttacked != 0) {
        int32_t most = 0;
        for (int q = 1; q <= kPlayerSlots; ++q) {
            if (!hasStatisticsRow(g, q)) continue;
            const int32_t n = attacks(g, q, r.mostAttacked);
            r.attacksReceived += n;
            if (n > most) {
                most = n;
                r.primaryFoe = q;
            }
        }
        r.attacksFromFoe = most;
    }
    return r;
}

}  // namespace orv
