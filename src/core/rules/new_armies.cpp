/*
 * Works out how many armies a turn brings and lets a human put them on the map. computeNewArmies
 * changes nothing and returns the number; placeArmiesOn draws on armiesToPlace, which holds what
 * is left between calls.
 */
#include "rules/new_armies.h"

#include "model/model_ops.h"
#include "rules/selection.h"

namespace orv {

namespace {

bool countsFor(const Game& g, int owner, int player)
{
    // An unowned territory fails the slot check below, so it counts for no team.
    if (owner == player) return true;
    return g.settings.rules.teamPlay == 1 && isPlayerSlot(owner) &&
           g.playerRecords[owner].team == g.playerRecords[player].team;
}

}  // namespace

int computeNewArmies(const Game& g, int player)
{
    if (g.territoryCount < 1 || g.flags.noGame == 1 || !isPlayerSlot(player)) return 0;
    const RuleSettingsBlock& rules = g.settings.rules;

    int32_t held = 0;
    int32_t bonuses = 0;
    int32_t inContinent = 0;
    int c = 1;
    // Continents are runs of consecutive territories, the first starting at 1.
    for (int t = 1; t <= g.territoryCount; ++t) {
        if (countsFor(g, g.territories[t].owner, player)) {
            ++held;
            ++inContinent;
        }
        // Territories beyond the last continent still count as held, but earn no bonus.
        if (!isContinent(g, c)) continue;
        const Continent& cont = g.continents[c];
        // A continent starting at 10 with 4 members closes at 13, where the tally restarts for the
        // next one.
        if (t >= cont.firstTerritory + cont.memberCount - 1) {
            if (inContinent == cont.memberCount) bonuses += cont.bonus;
            inContinent = 0;
            ++c;
        }
    }

    // A file may hold 0 here; no dialog allows it, and it must not divide by 0.
    const int32_t perArmy = rules.territoriesPerArmy >= 1 ? rules.territoriesPerArmy : 1;
    // With 3 territories per army, 14 held and a bonus of 5 give 4 + 5 = 9; a team of two active
    // members then gets 4 each.
    int32_t armies = bonuses + held / perArmy;

    const Player& p = g.playerRecords[player];
    if (rules.teamPlay == 1) {
        int32_t members = 0;
        for (int q = 1; q <= kPlayerSlots; ++q)
            if (g.playerRecords[q].status == StatusActive && g.playerRecords[q].team == p.team) ++members;
        if (members < 1) members = 1;
        armies /= members;
    }
    // The minimum is for active players, so others can get 0. The maximum comes last and wins if
    // the two conflict.
    if (armies < rules.minNewArmies && p.status == StatusActive) armies = rules.minNewArmies;
    if (armies > rules.maxNewArmies) armies = rules.maxNewArmies;
    return armies;
}

void placeArmiesOn(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    if (!ownedBy(g, s.markedTerritory, s.currentPlayer)) {
        ui.playSound(SoundEvent::Error);
        return;
    }
    const int32_t available = s.armiesToPlace;
    const int chosen = askArmies(g, ui, 0, available);
    g.territories[s.markedTerritory].armies += chosen;
    // What was not placed stays available for another territory.
    s.armiesToPlace = available - chosen;
}

}  // namespace orv
