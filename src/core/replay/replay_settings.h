#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"

namespace orv {

// What the settings dialogs can change while a game runs: the rules, the
// start settings, the display and sound switches and the player slots. A
// replay compares them before each event and writes what the user changed.
struct SettingsSnapshot {
    GameSettings settings;
    DisplaySettings display;
    SoundSettings sounds;
    std::array<Player, kPlayerSlots + 1> players{};
};

SettingsSnapshot settingsOf(const Game& g);

struct SettingChange {
    std::string name;   // "attackScoring", "player3.kind", "player3.name"
    std::string value;  // a decimal number; a name escaped; a colour as rrggbb
};

// The settings that differ between before and after, in a fixed order.
std::vector<SettingChange> settingChanges(const SettingsSnapshot& before, const SettingsSnapshot& after);

// True when name is a setting a replay can hold and value one of its values.
bool isReplaySetting(std::string_view name, std::string_view value);

// Stores one change in g, brought into its range as a file's value is.
// False (g untouched) for an unknown name or a value of the wrong form.
bool applySetting(Game& g, std::string_view name, std::string_view value);

// A text as one word: bytes outside '!'..'~' and '%' become %XX.
std::string escapeWord(std::string_view text);
// False for a malformed escape.
bool unescapeWord(std::string_view word, std::string& text);

}  // namespace orv
