/*
 * Converts whole records to and from their fixed byte layouts. Each record has one field list, a
 * template run with a FieldWriter to encode and with a FieldReader to decode, and the public
 * functions only pick the list and the direction. The order of calls in a list is the file layout,
 * so moving, adding or removing one changes the format for both directions at once. Values are not
 * range-checked on reading; a decode fails only when bytes run out.
 */
#include "record_codec.h"

#include "field_codec.h"

namespace orv {
namespace {

// The calls must add up to kPlayerRecordSize: 28 for the name, 20 for five fields, 4 reserved, 28
// for seven fields, 4 reserved, 4 for hadTurnThisRound, 36 for nine attack counts and 4 for the
// colour with its padding byte, 128 in all.
template <class P, class F>
void playerFields(P& p, F& f)
{
    f.text(p.name);
    f.i32(p.status);
    f.i32(p.kind);
    f.i32(p.intelligence);
    f.i32(p.favorsAttacking);
    f.i32(p.strategy);
    f.constant32(0);
    f.i32(p.team);
    f.i32(p.dislikesHumans);
    f.i32(p.cheats);
    f.i32(p.ownedTerritories);
    f.i32(p.ownedArmies);
    f.i32(p.exchangesWon);
    f.i32(p.exchangesLost);
    f.constant32(0);
    f.i32(p.hadTurnThisRound);
    // By reference, because the reader stores into the element; a copy would lose the value.
    for (auto& a : p.attacksReceived) f.i32(a);
    f.u8(p.colour.red);
    f.u8(p.colour.green);
    f.u8(p.colour.blue);
    f.constant8(0);
}

// Six 32-bit fields and 16 reserved bytes make 40 bytes.
template <class B, class F>
void flagsFields(B& b, F& f)
{
    f.i32(b.noGame);
    f.i32(b.busy);
    f.i32(b.allHumansDead);
    f.i32(b.eliminationBonusPending);
    f.i32(b.startingPlayer);
    f.i32(b.capturedThisTurn);
    f.zeros(16);
}

// Twenty 32-bit words, two of them reserved, come before the two paths, which are stored at the
// full size of their arrays. A gamePhase outside the enumeration passes through unchanged, so
// callers that need a known one have to test it with isKnownPhase.
template <class B, class F>
void stateFields(B& b, F& f)
{
    f.i32(b.currentPlayer);
    f.i32(b.gamePhase);
    f.i32(b.gameEndedMark);
    f.i32(b.armiesToPlace);
    f.i32(b.candidatePairCount);
    f.i32(b.armyBoxMinimum);
    f.i32(b.fromTerritory);
    f.i32(b.toTerritory);
    f.i32(b.markedTerritory);
    f.i32(b.roundNumber);
    f.i32(b.bonusMultiplier);
    f.i32(b.freeMovesLeft);
    f.i32(b.blockadeActive);
    f.i32(b.lastDefender);
    f.i32(b.weakestPlayer);
    f.i32(b.mapType);
    f.constant32(0);
    f.i32(b.mapSource);
    f.i32(b.campaignActive);
    f.constant32(0);
    f.text(b.savedGamePath);
    f.text(b.mapPath);
}

// Seventeen words, four of them reserved, and 12 trailing bytes make 80 bytes. The reserved words
// sit between live fields, so dropping one would shift every field after it.
template <class B, class F>
void ruleFields(B& b, F& f)
{
    f.constant32(0);
    f.i32(b.randomPlagues);
    f.i32(b.minNewArmies);
    f.i32(b.maxNewArmies);
    f.i32(b.maxArmiesPerTerritory);
    f.i32(b.territoriesPerArmy);
    f.i32(b.bonusArmiesMode);
    f.i32(b.attackScoring);
    f.constant32(0);
    f.i32(b.randomRebellions);
    f.i32(b.freeMoveMode);
    f.constant32(0);
    f.i32(b.hideNonAdjacent);
    f.i32(b.blockadeMode);
    f.i32(b.teamPlay);
    f.i32(b.randomPlayerOrder);
    f.i32(b.newContinentPenalty);
    f.zeros(12);
}

template <class B, class F>
void startFields(B& b, F& f)
{
    f.i32(b.minStartingArmies);
    f.i32(b.maxStartingArmies);
    f.i32(b.settingsLocked);
    // Decoding clears this field whatever the file holds, so a value set before the call does not
    // survive it.
    f.heldAsZero(b.campaignScenarioStarted);
    f.i32(b.territorySelection);
    f.constant32(0);
    f.constant32(0);
    f.i32(b.selectStartingPlayer);
    f.zeros(8);
}

// screenMode is stored but not read back: start-up shows the title screen.
template <class D, class F>
void displayFields(D& d, F& f)
{
    f.i32(d.displayReserved);
    f.writtenNotRead(d.screenMode);
    f.i32(d.scrollMaxX);
    f.i32(d.scrollMaxY);
    f.i32(d.scrollX);
    f.i32(d.scrollY);
    // Keeps zoomPercent at offset 104: the six words above take 24 bytes and this gap 80. The rest
    // adds 60, which gives the block its 164 bytes.
    f.zeros(64 + 16);
    f.i32(d.zoomPercent);
    f.i32(d.eraseOnRefresh);
    f.i32(d.showContinentValues);
    f.i32(d.stepIntervalMs);
    f.i32(d.pauseWhenMinimized);
    f.constant32(0);
    f.i32(d.selectionWarningsOff);
    f.zeros(8);
    f.i32(d.thickBorders);
    f.i32(d.selectionCirclesOff);
    f.i32(d.placementBoxType);
    f.zeros(12);
}

template <class S, class F>
void soundFields(S& s, F& f)
{
    f.i32(s.soundEnabled);
    f.i32(s.soundCaptureContinent);
    f.i32(s.soundBlockadeWarning);
    f.i32(s.soundHumanGameWon);
    f.i32(s.soundComputerGameWon);
    f.i32(s.soundPlayerEliminated);
    f.i32(s.soundErrorBeep);
    f.i32(s.soundFarewell);
    f.i32(s.soundHumanBattleWon);
    f.i32(s.soundComputerBattleWon);
    f.i32(s.soundHumanBattleLost);
    f.i32(s.soundComputerBattleLost);
    f.i32(s.soundPlagueWarning);
    f.i32(s.soundRebellionWarning);
    f.i32(s.soundCaptureTerritory);
    // Reserved switch; without it soundWelcome and soundNewRound would each be read from the word
    // before their own.
    f.constant32(0);
    f.i32(s.soundWelcome);
    f.i32(s.soundNewRound);
}

}  // namespace

void encodePlayer(ByteWriter& out, const Player& p)
{
    // The record type is const for the writer and plain for the reader, so one list can both read
    // from a const record and fill a mutable one.
    encodeWith(out, p, playerFields<const Player, FieldWriter>);
}
bool decodePlayer(ByteReader& in, Player& p)
{
    return decodeWith(in, p, playerFields<Player, FieldReader>);
}

void encodeGameFlags(ByteWriter& out, const GameFlagsBlock& b)
{
    encodeWith(out, b, flagsFields<const GameFlagsBlock, FieldWriter>);
}
bool decodeGameFlags(ByteReader& in, GameFlagsBlock& b)
{
    return decodeWith(in, b, flagsFields<GameFlagsBlock, FieldReader>);
}

void encodeGameState(ByteWriter& out, const GameStateBlock& b)
{
    encodeWith(out, b, stateFields<const GameStateBlock, FieldWriter>);
}
bool decodeGameState(ByteReader& in, GameStateBlock& b)
{
    return decodeWith(in, b, stateFields<GameStateBlock, FieldReader>);
}

void encodeRuleSettings(ByteWriter& out, const RuleSettingsBlock& b)
{
    encodeWith(out, b, ruleFields<const RuleSettingsBlock, FieldWriter>);
}
bool decodeRuleSettings(ByteReader& in, RuleSettingsBlock& b)
{
    return decodeWith(in, b, ruleFields<RuleSettingsBlock, FieldReader>);
}

void encodeStartSettings(ByteWriter& out, const StartSettingsBlock& b)
{
    encodeWith(out, b, startFields<const StartSettingsBlock, FieldWriter>);
}
bool decodeStartSettings(ByteReader& in, StartSettingsBlock& b)
{
    return decodeWith(in, b, startFields<StartSettingsBlock, FieldReader>);
}

void encodeDisplaySettings(ByteWriter& out, const DisplaySettings& d)
{
    encodeWith(out, d, displayFields<const DisplaySettings, FieldWriter>);
}
bool decodeDisplaySettings(ByteReader& in, DisplaySettings& d)
{
    return decodeWith(in, d, displayFields<DisplaySettings, FieldReader>);
}

void encodeSoundSettings(ByteWriter& out, const SoundSettings& s)
{
    encodeWith(out, s, soundFields<const SoundSettings, FieldWriter>);
}
bool decodeSoundSettings(ByteReader& in, SoundSettings& s)
{
    return decodeWith(in, s, soundFields<SoundSettings, FieldReader>);
}

}  // namespace orv
