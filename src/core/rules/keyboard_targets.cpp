/*
 * Lists the territories that the current phase would accept, reading the game without changing it.
 * acceptedTerritories picks one test per phase and territoriesWhere runs it over the whole map.
 * The tests build on each other: a donor is a territory from which canReceive finds at least one
 * target, so a change to the receiver rule alters both lists.
 */
#include "rules/keyboard_targets.h"

#include "model/model_ops.h"
#include "rules/blockade.h"
#include "rules/free_moves.h"
#include "rules/selection.h"

namespace orv {
namespace {

bool own(const Game& g, int t)
{
    return ownedBy(g, t, g.state.currentPlayer);
}

bool canAttackFrom(const Game& g, int t)
{
    return own(g, t) && g.territories[t].armies >= 2 && enemyNeighbourCount(g, t) > 0;
}

bool canAttack(const Game& g, int from, int to)
{
    // The range check stands first because the tests after it look the territory up.
    return isTerritory(g, to) && !own(g, to) && isAdjacent(g, from, to) && !blockedByBlockade(g, from, to);
}

bool canReceive(const Game& g, int from, int to)
{
    if (to == from || !own(g, to)) return false;
    return freeMovesAnywhere(g) || (isAdjacent(g, from, to) && !blockedByBlockade(g, from, to));
}

bool canDonate(const Game& g, int t)
{
    if (!own(g, t) || g.territories[t].armies < 2) return false;
    // The whole map is searched, not just the neighbours: under freeMovesAnywhere a territory
    // ringed by enemies can still donate to a distant one of its owner.
    for (int u = 1; u <= g.territoryCount; ++u)
        if (canReceive(g, t, u)) return true;
    return false;
}

template <class Accept>
std::vector<int> territoriesWhere(const Game& g, Accept accept)
{
    std::vector<int> out;
    for (int t = 1; t <= g.territoryCount; ++t)
        if (accept(t)) out.push_back(t);
    return out;
}

}  // namespace

std::vector<int> acceptedTerritories(const Game& g)
{
    const GameStateBlock& s = g.state;
    const bool manual = g.settings.start.territorySelection == SelectionManual;
    switch (s.gamePhase) {
        case GamePhase::SetUp:
        case GamePhase::Claiming:
            // Manual comes before the check for a human, so the full list is returned whoever is
            // to move, owned territories included.
            if (manual) return territoriesWhere(g, [](int) { return true; });
            if (!isCurrentHuman(g)) return {};
            return territoriesWhere(g, [&](int t) { return g.territories[t].owner == 0; });
        default:
            break;
    }
    // The set-up phases had to be settled first; from here on a computer's turn gives an empty
    // list.
    if (!isCurrentHuman(g)) return {};
    switch (s.gamePhase) {
        case GamePhase::ArmiesComputed:
        case GamePhase::PlaceSelect:
        case GamePhase::PlaceAmount:
            return territoriesWhere(g, [&](int t) { return own(g, t); });
        case GamePhase::SelectAttacker:
            return territoriesWhere(g, [&](int t) { return canAttackFrom(g, t); });
        case GamePhase::SelectDefender:
            return territoriesWhere(g, [&](int t) { return canAttack(g, s.fromTerritory, t); });
        // Both sides of the running attack are accepted without a further test, even an attacker
        // down to one army.
        case GamePhase::ContinueAttack:
            // Go on against the defender, pick another target, or another attacker.
            return territoriesWhere(
                g, [&](int t) { return t == s.toTerritory || t == s.fromTerritory || canAttackFrom(g, t); });
        case GamePhase::SelectDonor:
            return territoriesWhere(g, [&](int t) { return canDonate(g, t); });
        case GamePhase::SelectReceiver:
            return territoriesWhere(g, [&](int t) { return canReceive(g, s.fromTerritory, t); });
        default:
            return {};
    }
}

std::vector<int> reachableNeighbours(const Game& g, int t)
{
    std::vector<int> out;
    if (!isTerritory(g, t)) return out;
    // Ownership plays no part here; friend and enemy are listed alike.
    for (const int u : neighboursOf(g, t))
        if (!blockedByBlockade(g, t, u)) out.push_back(u);
    return out;
}

}  // namespace orv
