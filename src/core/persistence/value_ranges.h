#pragma once

#include "model/game.h"

namespace orv {

// What the readers of saved games, the configuration and campaign scenarios
// do with a value outside its range: one function per record, so that every
// file brings a field into the same range. A number with a range is moved to
// the nearest end of it; a choice or an on/off switch outside its values
// becomes its built-in default. The ranges are those the set-up dialogs
// allow; for values no dialog sets, those within which the rules stay sound.
// docs/reliability.md lists them field by field.

// The most any counter read from a file may hold: room for a long game's
// growth without reaching the end of 32-bit arithmetic.
inline constexpr int32_t kMaxFileCount = 1'000'000'000;
// Exchanges with one attacker are counted up to this many.
inline constexpr int32_t kMaxAttacksCounted = 100'000;
// Far above what eliminations add in any game (at most 3 + 7 x 2).
inline constexpr int32_t kMaxBonusMultiplier = 100;

// Player slot 1..8; the defaults are that slot's. A kind outside 1..4 is read
// as Balanced, so that the slot still names a computer personality.
void clampPlayer(Player& p, int slot);

void clampRuleSettings(RuleSettingsBlock& r);

// The starting armies as the Game Set-up dialog stores them: a minimum above
// the maximum becomes 1.
void clampStartSettings(StartSettingsBlock& s);

void clampDisplaySettings(DisplaySettings& d);

void clampSoundSettings(SoundSettings& s);

// The saved game's counters: the round number, the bonus multiplier and the
// armies still to place. The other state fields are checked by stateUsable.
void clampGameState(GameStateBlock& s);

// Armies 0..2 000 000 000 and territories 0..200 a round.
void clampHistory(PlayerHistory& h);

}  // namespace orv
