/*
 * Forces numeric fields of records read from files into ranges the rest of the program can work
 * with, changing the records in place and reporting nothing. Defaults come from a freshly built
 * record, or for players from the one belonging to their slot. Where one field bounds another, the
 * bounding field is repaired first, so the order of the lines matters there.
 */
#include "value_ranges.h"

#include <algorithm>

#include "defaults.h"
#include "file_checks.h"
#include "model/defaults.h"

namespace orv {
namespace {

// Needs low <= high, as std::clamp is undefined otherwise. A caller whose bound is itself a field
// must repair that field first.
void limit(int32_t& v, int32_t low, int32_t high)
{
    v = std::clamp(v, low, high);
}

// A choice among low..high; anything else becomes fallback.
void choice(int32_t& v, int32_t low, int32_t high, int32_t fallback)
{
    if (v < low || v > high) v = fallback;
}

void onOff(int32_t& v, int32_t fallback)
{
    choice(v, 0, 1, fallback);
}

}  // namespace

void clampPlayer(Player& p, int slot)
{
    const Player d = defaultPlayer(slot);
    choice(p.status, StatusInactive, StatusDead, d.status);
    choice(p.kind, Human, Balanced, Balanced);
    limit(p.intelligence, 0, 10);
    choice(p.favorsAttacking, NoPreference, PrefersVengeance, d.favorsAttacking);
    choice(p.strategy, StrategyStandard, StrategyMaginotLine, d.strategy);
    choice(p.team, 0, 32, d.team);
    onOff(p.dislikesHumans, d.dislikesHumans);
    onOff(p.cheats, d.cheats);
    limit(p.ownedTerritories, 0, kMaxTerritories);
    // The product is 2 000 000 000, which still fits below the int32_t maximum of 2 147 483 647.
    limit(p.ownedArmies, 0, kMaxTerritories * kMaxTerritoryArmies);
    limit(p.exchangesWon, 0, kMaxFileCount);
    limit(p.exchangesLost, 0, kMaxFileCount);
    onOff(p.hadTurnThisRound, d.hadTurnThisRound);
    for (int32_t& a : p.attacksReceived) limit(a, 0, kMaxAttacksCounted);
}

void clampRuleSettings(RuleSettingsBlock& r)
{
    const RuleSettingsBlock d;
    onOff(r.randomPlagues, d.randomPlagues);
    limit(r.minNewArmies, 0, 100);
    // The repaired minimum is the lower bound here: a stored minimum of 50 with a maximum of 20
    // gives 50 and 50. As the minimum is at most 100 by now, the range cannot turn over.
    limit(r.maxNewArmies, r.minNewArmies, 9999);
    limit(r.maxArmiesPerTerritory, 1, kMaxTerritoryArmies);
    limit(r.territoriesPerArmy, 1, 100);
    choice(r.bonusArmiesMode, BonusNone, BonusEscalating10, d.bonusArmiesMode);
    choice(r.attackScoring, ScoringWeighted, ScoringPureLogic, d.attackScoring);
    // Treated as a choice although it spans many numbers: 1500 becomes the default, not 999.
    choice(r.randomRebellions, 0, 999, d.randomRebellions);
    choice(r.freeMoveMode, FreeMovesNone, FreeMovesUnlimitedIfCaptured, d.freeMoveMode);
    choice(r.hideNonAdjacent, 0, 2, d.hideNonAdjacent);
    choice(r.blockadeMode, BlockadeNone, BlockadeEveryTenth, d.blockadeMode);
    onOff(r.teamPlay, d.teamPlay);
    onOff(r.randomPlayerOrder, d.randomPlayerOrder);
    onOff(r.newContinentPenalty, d.newContinentPenalty);
}

void clampStartSettings(StartSettingsBlock& s)
{
    const StartSettingsBlock d;
    limit(s.maxStartingArmies, 1, 8);
    limit(s.minStartingArmies, 1, 6);
    // The two ranges overlap, so the pair can still be the wrong way round: a stored maximum of 3
    // and minimum of 9 become 3 and 6, and then the minimum drops to 1.
    if (s.minStartingArmies > s.maxStartingArmies) s.minStartingArmies = 1;
    onOff(s.settingsLocked, d.settingsLocked);
    choice(s.territorySelection, SelectionRandom, SelectionManual, d.territorySelection);
    onOff(s.selectStartingPlayer, d.selectStartingPlayer);
}

void clampDisplaySettings(DisplaySettings& d)
{
    const DisplaySettings fresh;
    // The scroll limits go first because they bound the positions below. With scrollMaxX read as
    // -5 and scrollX as 40, both end at 0.
    limit(d.scrollMaxX, 0, INT32_MAX);
    limit(d.scrollMaxY, 0, INT32_MAX);
    limit(d.scrollX, 0, d.scrollMaxX);
    limit(d.scrollY, 0, d.scrollMaxY);
    limit(d.zoomPercent, 20, 1000);
    limit(d.stepIntervalMs, 100, 1000);
    onOff(d.eraseOnRefresh, fresh.eraseOnRefresh);
    onOff(d.showContinentValues, fresh.showContinentValues);
    onOff(d.pauseWhenMinimized, fresh.pauseWhenMinimized);
    onOff(d.selectionWarningsOff, fresh.selectionWarningsOff);
    onOff(d.thickBorders, fresh.thickBorders);
    onOff(d.selectionCirclesOff, fresh.selectionCirclesOff);
    choice(d.placementBoxType, 0, 2, fresh.placementBoxType);
}

void clampGameState(GameStateBlock& s)
{
    limit(s.roundNumber, 0, kMaxFileCount);
    limit(s.bonusMultiplier, 0, kMaxBonusMultiplier);
    limit(s.armiesToPlace, 0, kMaxTerritoryArmies);
}

void clampHistory(PlayerHistory& h)
{
    for (int32_t& a : h.armiesByRound) limit(a, 0, kMaxTerritories * kMaxTerritoryArmies);
    for (int32_t& t : h.territoriesByRound) limit(t, 0, kMaxTerritories);
}

void clampSoundSettings(SoundSettings& s)
{
    const SoundSettings d = defaultSoundSettings();
    // Walks the switches by pointer to member, so that each is paired with its own default. A new
    // switch is checked only once it is listed here.
    for (auto field :
         {&SoundSettings::soundEnabled, &SoundSettings::soundCaptureContinent,
          &SoundSettings::soundBlockadeWarning, &SoundSettings::soundHumanGameWon,
          &SoundSettings::soundComputerGameWon, &SoundSettings::soundPlayerEliminated,
          &SoundSettings::soundErrorBeep, &SoundSettings::soundFarewell, &SoundSettings::soundHumanBattleWon,
          &SoundSettings::soundComputerBattleWon, &SoundSettings::soundHumanBattleLost,
          &SoundSettings::soundComputerBattleLost, &SoundSettings::soundPlagueWarning,
          &SoundSettings::soundRebellionWarning, &SoundSettings::soundCaptureTerritory,
          &SoundSettings::soundWelcome, &SoundSettings::soundNewRound})
        onOff(s.*field, d.*field);
}

}  // namespace orv
