#pragma once

#include "blocks.h"
#include "byte_codec.h"
#include "display_settings.h"
#include "player.h"

namespace orv {

// Field-by-field encodings of the records that files store whole. Each decode
// reads exactly the record's size and returns false, leaving the record partly
// filled, when the input runs out. Text fields always come back NUL-terminated.
// Reserved words are written as their constants and skipped on reading; the
// records do not hold them.

void encodePlayer(ByteWriter& out, const Player& p);
bool decodePlayer(ByteReader& in, Player& p);

void encodeGameFlags(ByteWriter& out, const GameFlagsBlock& b);
bool decodeGameFlags(ByteReader& in, GameFlagsBlock& b);

void encodeGameState(ByteWriter& out, const GameStateBlock& b);
bool decodeGameState(ByteReader& in, GameStateBlock& b);

void encodeRuleSettings(ByteWriter& out, const RuleSettingsBlock& b);
bool decodeRuleSettings(ByteReader& in, RuleSettingsBlock& b);

void encodeStartSettings(ByteWriter& out, const StartSettingsBlock& b);
bool decodeStartSettings(ByteReader& in, StartSettingsBlock& b);

// The configuration file's display block (164 bytes; screenMode is written
// but not read back) and its sound block (18 switches, one of them reserved).
void encodeDisplaySettings(ByteWriter& out, const DisplaySettings& d);
bool decodeDisplaySettings(ByteReader& in, DisplaySettings& d);

void encodeSoundSettings(ByteWriter& out, const SoundSettings& s);
bool decodeSoundSettings(ByteReader& in, SoundSettings& s);

}  // namespace orv
