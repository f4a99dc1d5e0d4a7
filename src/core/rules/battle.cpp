/*
 * Carries one attack from the selected pair of territories to its consequences. The exchanges are
 * first scored into a list, some entries are then turned to the other side, and only after that
 * does the list take armies away, so the adjustments change who wins an exchange but not how many
 * were scored. A captured territory is left with no army, and the human's attack moves armies in
 * afterwards. An elimination leaves a pending flag in the game, which the bonus step picks up
 * later. The steps share one random generator, so their order decides which draw each of them
 * gets.
 */
#include "rules/battle.h"

#include "model/model_ops.h"
#include "model/saturating.h"
#include "rules/battle_outcomes.h"
#include "rules/end_of_game.h"
#include "rules/phase_entry.h"
#include "rules/selection.h"

namespace orv {

namespace {

inline constexpr int32_t kAttacksReceivedLimit = 100000;

void turnSome(Game& g, ExchangeList& list, Exchange from, Exchange to)
{
    // The comparison comes before the draw, so only matching entries use up a random number: three
    // attacker wins among five exchanges cost three draws. Swapping the tests would shift the
    // draws that follow.
    for (int i = 0; i < list.count; ++i)
        if (list.items[i] == from && g.rng.rand() % 3 == 0) list.items[i] = to;
}

// The new-continent penalty, the cheat and the handicap of a weak computer,
// in this order; each draws once per exchange it may turn.
void adjustExchanges(Game& g, ExchangeList& list, int from, int to, int defender)
{
    const Player& attacker = g.playerRecords[g.state.currentPlayer];
    if (g.settings.rules.newContinentPenalty == 1 &&
        g.territories[from].continent != g.territories[to].continent)
        turnSome(g, list, Exchange::AttackerWins, Exchange::DefenderWins);

    // The coin is tossed in every battle, whoever fights.
    const int coin = g.rng.rand() % 2;
    if (isHuman(g.playerRecords[defender]) && attacker.cheats == 1 && coin == 0)
        turnSome(g, list, Exchange::DefenderWins, Exchange::AttackerWins);

    // Each step works on the list the previous one left. With the penalty and this handicap but no
    // cheat, nine attacker wins shrink to about six and then to about four.
    if (!isHuman(attacker) && attacker.intelligence < 4)
        turnSome(g, list, Exchange::AttackerWins, Exchange::DefenderWins);
}

void applyExchanges(Game& g, const ExchangeList& list, int from, int to, int defender)
{
    const int attackerSlot = g.state.currentPlayer;
    Player& attacker = g.playerRecords[attackerSlot];
    Player& def = g.playerRecords[defender];
    Territory& src = g.territories[from];
    Territory& dst = g.territories[to];
    for (int i = 0; i < list.count; ++i) {
        // Tested before each exchange, so surplus entries cost no army and enter no statistics.
        // With 3 armies against 5 and two defender wins first, the attacker is down to 1 and a
        // third entry is ignored.
        if (dst.armies < 1 || src.armies < 2) break;
        // Counts exchanges, not battles: a battle with three fought exchanges adds 3.
        if (def.attacksReceived[attackerSlot] < kAttacksReceivedLimit) ++def.attacksReceived[attackerSlot];
        if (list.items[i] == Exchange::AttackerWins) {
            --dst.armies;
            countUp(def.exchangesLost);
            countUp(attacker.exchangesWon);
        } else {
            --src.armies;
            countUp(attacker.exchangesLost);
            countUp(def.exchangesWon);
        }
    }
}

void capture(Game& g, GameUi& ui, int to, int defender, int soleOwnerBefore)
{
    GameStateBlock& s = g.state;
    Territory& dst = g.territories[to];
    g.flags.capturedThisTurn = 1;
    if (s.roundNumber >= 0 && s.roundNumber < kHistoryRounds) countUp(g.capturesByRound[s.roundNumber]);
    countUp(dst.ownershipChanges);
    dst.owner = s.currentPlayer;
    dst.armies = 0;
    // The new colour shows while the capture sound plays.
    if (g.sounds.soundEnabled != 0) ui.refreshTerritoryColors(to);

    // Must follow the change of owner, and the label and sound choices below depend on its result.
    // soleOwnerBefore was taken before the battle, so a difference means this capture changed who
    // holds the continent.
    computeSoleOwners(g);
    const bool inContinent = isContinent(g, dst.continent);
    const int soleOwnerAfter = inContinent ? g.continents[dst.continent].soleOwner : 0;
    if (inContinent && soleOwnerAfter != soleOwnerBefore) ui.invalidateContinentLabel(dst.continent);

    // Hidden territories around a human change with the owner.
    if (g.settings.rules.hideNonAdjacent == 1 &&
        (isHuman(g.playerRecords[s.currentPlayer]) || isHuman(g.playerRecords[defender])))
        for (int32_t n : neighboursOf(g, to)) ui.refreshTerritoryColors(n);

    ui.playSound(inContinent && soleOwnerAfter == s.currentPlayer ? SoundEvent::CaptureContinent
                                                                  : SoundEvent::CaptureTerritory);
}

}  // namespace

BattleResult resolveBattle(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    const int from = s.fromTerritory;
    const int to = s.toTerritory;
    // These tests come first because the slot and territory numbers are used as array indices
    // below.
    if (!isPlayerSlot(s.currentPlayer) || !ownedBy(g, from, s.currentPlayer) || !isTerritory(g, to))
        return BattleResult::Refused;
    const int defender = g.territories[to].owner;
    if (defender == s.currentPlayer || !isPlayerSlot(defender)) return BattleResult::Refused;

    const int a = g.territories[from].armies;
    const int d = g.territories[to].armies;
    s.lastDefender = defender;
    const int32_t marginBefore = a - d;
    computeSoleOwners(g);
    const int continent = g.territories[to].continent;
    const int soleOwnerBefore = isContinent(g, continent) ? g.continents[continent].soleOwner : 0;

    ExchangeList list = scoreBattle(g, g.settings.rules.attackScoring, a, d);
    adjustExchanges(g, list, from, to, defender);
    applyExchanges(g, list, from, to, defender);

    const bool human = isHuman(g.playerRecords[s.currentPlayer]);
    if (g.territories[to].armies >= 1) {
        // Compares the lead before and after: 10 against 6 leads by 4, 8 against 5 by 3, so the
        // attacker lost more. Equal losses keep the lead and count as won.
        const bool lostMore = marginBefore > g.territories[from].armies - g.territories[to].armies;
        if (human)
            ui.playSound(lostMore ? SoundEvent::HumanBattleLost : SoundEvent::HumanBattleWon);
        else
            ui.playSound(lostMore ? SoundEvent::ComputerBattleLost : SoundEvent::ComputerBattleWon);
        return BattleResult::Fought;
    }

    capture(g, ui, to, defender, soleOwnerBefore);
    // The owner has just changed, so the counts must be renewed before ownedTerritories is tested
    // below.
    recountPlayers(g);
    // A winning capture returns here, so the elimination steps below are not run for the last
    // opponent.
    if (checkForWinner(g, ui)) return BattleResult::Won;
    if (g.playerRecords[defender].ownedTerritories != 0) return BattleResult::Captured;
    passThroughPhase(g, GamePhase::Eliminating, [&] {
        ui.playSound(SoundEvent::PlayerEliminated);
        g.flags.eliminationBonusPending = 1;
        g.playerRecords[defender].status = StatusDead;
    });
    return BattleResult::Eliminated;
}

bool awardEliminationBonus(Game& g)
{
    const int32_t mode = g.settings.rules.bonusArmiesMode;
    if (g.flags.eliminationBonusPending != 1 || mode == BonusNone) return false;
    g.flags.eliminationBonusPending = 0;
    // Replaces armiesToPlace instead of adding to it, and uses the multiplier before it is raised:
    // at 1 this bonus is 5, and the next is 10 or 15 depending on the mode.
    g.state.armiesToPlace = saturatingProduct(5, g.state.bonusMultiplier);
    if (mode == BonusEscalating5) countUp(g.state.bonusMultiplier, 1);
    if (mode == BonusEscalating10) countUp(g.state.bonusMultiplier, 2);
    return true;
}

HumanAttack humanAttack(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    const BattleResult battle = resolveBattle(g, ui);
    if (battle == BattleResult::Refused) return HumanAttack::Refused;
    if (battle == BattleResult::Won) return HumanAttack::Won;
    // The indices are known to be valid here because resolveBattle refuses a pair outside the map.
    Territory& src = g.territories[s.fromTerritory];
    Territory& dst = g.territories[s.toTerritory];
    ui.refreshTerritoryColors(s.fromTerritory);
    ui.refreshTerritoryColors(s.toTerritory);

    if (dst.armies < 1) {
        // One army must stay behind, so with 5 armies the player may move 1 to 4. With 2 there is
        // nothing to choose, and each territory gets one.
        if (src.armies > 2) {
            const int moved = askArmies(g, ui, 1, src.armies - 1);
            src.armies -= moved;
            dst.armies += moved;
            s.armiesToPlace = 0;
        } else {
            src.armies = 1;
            dst.armies = 1;
        }
        clearFromTerritory(g, ui);
        clearToTerritory(g, ui);
        if (awardEliminationBonus(g)) {
            s.armyBoxMinimum = 0;
            return HumanAttack::BonusToPlace;
        }
    } else if (src.armies >= 2) {
        return HumanAttack::MayContinue;
    }
    // Reached after a capture without a bonus, or when the attacker is down to one army; in the
    // second case the selection has not been cleared here.
    return HumanAttack::Over;
}

}  // namespace orv
