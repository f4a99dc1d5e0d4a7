/*
 * Decides whether the computer player attacks the pair of territories set in the game state.
 * shouldAttack takes the pair's figures from matchup, settles the clear cases and then applies the
 * test of the given stage. Stages five and six have their own helpers, and stage six ends in
 * oddsAreGood, which weighs the army lead against the score of the target's continent. The pair
 * and the current player must be set beforehand. Some tests draw from the game's random generator,
 * so asking twice about the same pair can give different answers, and adding or moving a draw
 * changes the later ones.
 */
#include <cassert>

#include "attack.h"
#include "computer_context.h"

namespace orv {

namespace {

struct Matchup {
    int32_t a;  // armies of the source
    int32_t d;  // armies of the target
    int32_t from;
    int32_t to;
    bool acrossBorder;
};

// A snapshot of the pair: the army counts do not follow a fight, so shouldAttack and oddsAreGood
// each take a new one per call.
Matchup matchup(const Game& g)
{
    const int32_t from = g.state.fromTerritory;
    const int32_t to = g.state.toTerritory;
    return {armiesOf(g, from), armiesOf(g, to), from, to, !sameContinent(g, from, to)};
}

// A strong leader makes the player spare territories that are not the leader's.
bool spareForLeader(const Game& g, int t)
{
    return leaderShareTenths(g) >= 4 && me(g).intelligence > 5 && ownerOf(g, t) != leader(g);
}

// True only when both measures of leadership name the same player and that player owns t.
bool ownedByBothLeaders(const Game& g, int t)
{
    return ownerOf(g, t) == leader(g) && ownerOf(g, t) == g.leaderByArmies();
}

bool stageFive(Game& g, const Matchup& m, int32_t margin)
{
    const Player& self = me(g);
    if (self.favorsAttacking == PrefersStrongPlayers && ownedByHuman(g, m.to)) return false;
    if (g.state.roundNumber == 1 && self.kind == Aggressive) {
        // r is 0 or 1, so a lead of two armies passes on half the draws and a lead of three on
        // both: 5 against 3 passes with r = 0 (5 > 4) but not with r = 1 (5 > 5).
        const int r = g.rng.rand() % 2;
        if (m.a > m.d + r + 1) return true;
    }
    // One draw picks which leader to go for, the next whether a computer-controlled one is let
    // off; a human leader is not let off by it. The target must then belong to the picked leader.
    const int32_t target = g.rng.rand() % 2 == 1 ? leader(g) : g.leaderByArmies();
    const int spare = g.rng.rand() % 2;
    if (!isHumanPlayer(g, target) && spare == 0) return false;
    if (ownerOf(g, m.to) != target) return false;
    if (m.acrossBorder) margin += 1;
    return m.a > m.d + margin;
}

bool stageSix(Game& g, const Matchup& m)
{
    const Player& self = me(g);
    const int32_t cp = g.state.currentPlayer;
    if (ownedByHuman(g, m.to)) {
        // r runs from 10 to 18, so a human's stack of 19 or more always passes this test and one
        // of 10 or fewer never does.
        const int r = g.rng.rand() % 9 + 10;
        if (m.d > r && self.intelligence > 6) return true;
    }
    if (self.kind == Defensive && leader(g) != cp) {
        if (ownedByBothLeaders(g, m.to)) return true;
        const int r4 = g.rng.rand() % 4;
        if (ownedByHuman(g, m.to) && r4 == 0) return true;
        // A Defensive player who is not leading gives up on one draw in three; otherwise the tests
        // below still decide.
        if (g.rng.rand() % 3 == 0) return false;
    }
    if (g.state.roundNumber > 12 && self.intelligence > 5) {
        if (ownedByBothLeaders(g, m.to)) {
            // The draw is the first operand here and in the other branch, so one number is used up
            // whoever leads.
            if (g.rng.rand() % 3 == 0 && isHumanPlayer(g, leader(g))) return true;
        } else {
            if (g.rng.rand() % 3 == 0 && !isHumanPlayer(g, leader(g)) && leader(g) != cp &&
                g.leaderByArmies() != cp)
                return false;
        }
    }
    return oddsAreGood(g);
}

}  // namespace

// The order of the early exits matters. Once a source at the army limit has been let through, the
// next test leaves only pairs where the source is stronger, and the stage tests rely on that.
bool shouldAttack(Game& g, int stage)
{
    assert(isPlayerSlot(g.state.currentPlayer));
    const Matchup m = matchup(g);
    const Player& self = me(g);
    const int32_t cp = g.state.currentPlayer;
    if (m.a < 2) return false;
    if (ownerOf(g, m.to) == cp) return false;
    // A full territory can take no more armies, so it attacks even a stronger target.
    if (m.a >= g.settings.rules.maxArmiesPerTerritory) return true;
    if (m.a <= m.d) return false;
    if (self.kind == Aggressive && self.intelligence < 3) return true;
    if (m.a - m.d > 14 && stage > 5) return true;

    // Leaving a whole continent for open land: not into a stronger enemy.
    if (soleOwnerOf(g, continentOf(g, m.from)) != 0 && soleOwnerOf(g, continentOf(g, m.to)) == 0 &&
        self.kind != Aggressive && g.state.roundNumber > g.territoryCount / 15 + 6) {
        // With 45 territories the limit is 45 / 15 + 6 = 9, so this applies from round 10. A
        // single neighbour of the target that another player holds with more armies than the
        // source is enough to refuse.
        for (int32_t n : neighboursOf(g, m.to))
            if (g.territories[n].owner != cp && g.territories[n].armies > m.a) return false;
    }

    // The comparisons are strict, so a Defensive player needs a lead of three armies and the
    // others two; stage five asks for one more across a continent border.
    const int32_t margin = self.kind == Defensive ? 2 : 1;
    switch (stage) {
        case 1:
            return ownerOf(g, m.to) == g.state.weakestPlayer;
        case 2:
            if (soleOwnerOf(g, continentOf(g, m.to)) != 0 && m.a > m.d + margin)
                return !spareForLeader(g, m.to);
            return false;
        case 3:
            return true;
        case 4:
            // Looks one step beyond the target: a neighbour in a continent with a sole owner is
            // enough, and the sparing rule is applied to that neighbour, not to the target.
            for (int32_t n : neighboursOf(g, m.to))
                if (soleOwnerOf(g, continentOf(g, n)) != 0 && m.a > m.d + margin && !spareForLeader(g, n))
                    return true;
            return false;
        case 5:
            return stageFive(g, m, margin);
        default:
            return stageSix(g, m);
    }
}

// Builds up three thresholds and tests them at the end: a lead of need armies together with a
// continent score of required, or a lead of alt armies whatever the score. Clear cases return
// before that.
bool oddsAreGood(Game& g)
{
    const Matchup m = matchup(g);
    const Player& self = me(g);
    const int32_t cp = g.state.currentPlayer;
    const int32_t score = aiScoreOf(g, continentOf(g, m.to));
    int32_t need = 1;
    int32_t required = 30;
    int32_t alt = 2;

    if (m.a >= m.d + (self.kind == Defensive ? 6 : 5)) return true;
    if (m.a >= m.d + 1 && score >= 81) return true;
    if (self.strategy == StrategyMaginotLine && m.acrossBorder) need += 3, alt += 3, required += 5;
    if (m.acrossBorder) alt += 1;
    if (g.settings.rules.attackScoring != ScoringEvenChances) {
        need += 1, required += 5, alt += 1;
    } else if (g.state.roundNumber == 1) {
        if (m.d == 1 && m.a > 3 && self.intelligence > 5) return true;
    } else {
        // Other kinds have already passed the lead test above with 6 against 1, so this matters
        // only to a Defensive player with exactly 6 armies.
        if (m.d == 1 && m.a > 5 && self.intelligence > 3) return true;
    }

    const int32_t top = leader(g);
    // The guards avoid a division by zero and an index that is no player. The percentage is cut to
    // a whole number: 13 of 42 territories give 30 and reach the limit below, 12 give 28 and do
    // not.
    const int32_t leaderPercent = isPlayerSlot(top) && g.territoryCount >= 1
                                      ? g.playerRecords[top].ownedTerritories * 100 / g.territoryCount
                                      : 0;
    // The ordinary case: the player leads, is not clever enough to care, or the leader is still
    // small. Otherwise the leader's territories get milder thresholds and those of third players
    // stricter ones.
    if (cp == top || self.intelligence < 5 || leaderPercent < 30) {
        switch (self.kind) {
            case Balanced:
                need += g.rng.rand() % 2, required += 6, alt += 1;
                break;
            case Defensive:
                need += 1, required += 14, alt += 1;
                break;
            default:
                need += g.rng.rand() % 2, required += 2, alt += 1;
                break;
        }
    } else if (ownerOf(g, m.to) == top) {
        switch (self.kind) {
            case Balanced:
                required += 5;
                break;
            case Defensive:
                need += g.rng.rand() % 2, required += 7, alt += 1;
                break;
            default:
                required += 3;
                break;
        }
    } else {
        // Intelligence is at least 5 in this branch, so this always adds something: 1 at 5, 4 at
        // 8.
        required += self.intelligence - 4;
        switch (self.kind) {
            case Balanced:
                need += g.rng.rand() % 2, required += 20, alt += 1;
                break;
            case Defensive:
                need += g.rng.rand() % 3 + 1;
                required += 25;
                alt += g.rng.rand() % 2 + 1;
                break;
            default:
                need += 1, required += 15, alt += 1;
                break;
        }
    }

    // For a Balanced player in the ordinary case, in round 2 with even chances, no border and no
    // Maginot strategy, need is 1 or 2, required 36 and alt 3. Then 6 armies against 4 attack only
    // with a score of 36 or more, while 7 against 4 attack at any score.
    if (m.a >= m.d + need && score >= required) return true;
    return m.a >= m.d + alt;
}

}  // namespace orv
