/*
 * Turns the difference between two settings snapshots into name and value texts, and stores such
 * texts back into a game. Both directions walk the same constant tables, which tie a text name to
 * a pointer to member, so a name the comparison writes is found again when it is stored. Player
 * slots add a "playerN." prefix, and their names and colours have text forms of their own.
 * Checking a pair and applying it share one storing routine; the check runs it on a throwaway
 * game.
 */
#include "replay_settings.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "model/text_field.h"
#include "persistence/value_ranges.h"

namespace orv {
namespace {

// One table row: a.*f.member picks the field out of a Block object, so one loop serves a whole
// block. Only int32_t members fit; a field of another type needs its own branch in both
// settingChanges and store.
template <class Block>
struct Field {
    std::string_view name;
    int32_t Block::*member;
};

// The size must equal the number of rows. Spare entries would have an empty name and a null member
// pointer, which compare would then use. The row order is also the order in which changes are
// listed.
constexpr std::array<Field<RuleSettingsBlock>, 14> kRuleFields{{
    {"randomPlagues", &RuleSettingsBlock::randomPlagues},
    {"minNewArmies", &RuleSettingsBlock::minNewArmies},
    {"maxNewArmies", &RuleSettingsBlock::maxNewArmies},
    {"maxArmiesPerTerritory", &RuleSettingsBlock::maxArmiesPerTerritory},
    {"territoriesPerArmy", &RuleSettingsBlock::territoriesPerArmy},
    {"bonusArmiesMode", &RuleSettingsBlock::bonusArmiesMode},
    {"attackScoring", &RuleSettingsBlock::attackScoring},
    {"randomRebellions", &RuleSettingsBlock::randomRebellions},
    {"freeMoveMode", &RuleSettingsBlock::freeMoveMode},
    {"hideNonAdjacent", &RuleSettingsBlock::hideNonAdjacent},
    {"blockadeMode", &RuleSettingsBlock::blockadeMode},
    {"teamPlay", &RuleSettingsBlock::teamPlay},
    {"randomPlayerOrder", &RuleSettingsBlock::randomPlayerOrder},
    {"newContinentPenalty", &RuleSettingsBlock::newContinentPenalty},
}};

// store searches the four block tables in turn and stops at the first hit, so a name must be
// unique across them.
constexpr std::array<Field<StartSettingsBlock>, 5> kStartFields{{
    {"minStartingArmies", &StartSettingsBlock::minStartingArmies},
    {"maxStartingArmies", &StartSettingsBlock::maxStartingArmies},
    {"settingsLocked", &StartSettingsBlock::settingsLocked},
    {"territorySelection", &StartSettingsBlock::territorySelection},
    {"selectStartingPlayer", &StartSettingsBlock::selectStartingPlayer},
}};

constexpr std::array<Field<DisplaySettings>, 9> kDisplayFields{{
    {"zoomPercent", &DisplaySettings::zoomPercent},
    {"eraseOnRefresh", &DisplaySettings::eraseOnRefresh},
    {"showContinentValues", &DisplaySettings::showContinentValues},
    {"stepIntervalMs", &DisplaySettings::stepIntervalMs},
    {"pauseWhenMinimized", &DisplaySettings::pauseWhenMinimized},
    {"selectionWarningsOff", &DisplaySettings::selectionWarningsOff},
    {"thickBorders", &DisplaySettings::thickBorders},
    {"selectionCirclesOff", &DisplaySettings::selectionCirclesOff},
    {"placementBoxType", &DisplaySettings::placementBoxType},
}};

constexpr std::array<Field<SoundSettings>, 17> kSoundFields{{
    {"soundEnabled", &SoundSettings::soundEnabled},
    {"soundCaptureContinent", &SoundSettings::soundCaptureContinent},
    {"soundBlockadeWarning", &SoundSettings::soundBlockadeWarning},
    {"soundHumanGameWon", &SoundSettings::soundHumanGameWon},
    {"soundComputerGameWon", &SoundSettings::soundComputerGameWon},
    {"soundPlayerEliminated", &SoundSettings::soundPlayerEliminated},
    {"soundErrorBeep", &SoundSettings::soundErrorBeep},
    {"soundFarewell", &SoundSettings::soundFarewell},
    {"soundHumanBattleWon", &SoundSettings::soundHumanBattleWon},
    {"soundComputerBattleWon", &SoundSettings::soundComputerBattleWon},
    {"soundHumanBattleLost", &SoundSettings::soundHumanBattleLost},
    {"soundComputerBattleLost", &SoundSettings::soundComputerBattleLost},
    {"soundPlagueWarning", &SoundSettings::soundPlagueWarning},
    {"soundRebellionWarning", &SoundSettings::soundRebellionWarning},
    {"soundCaptureTerritory", &SoundSettings::soundCaptureTerritory},
    {"soundWelcome", &SoundSettings::soundWelcome},
    {"soundNewRound", &SoundSettings::soundNewRound},
}};

// A player's name and colour have no row because they are not int32_t; settingChanges and store
// handle them separately.
constexpr std::array<Field<Player>, 8> kPlayerFields{{
    {"status", &Player::status},
    {"kind", &Player::kind},
    {"intelligence", &Player::intelligence},
    {"favorsAttacking", &Player::favorsAttacking},
    {"strategy", &Player::strategy},
    {"team", &Player::team},
    {"dislikesHumans", &Player::dislikesHumans},
    {"cheats", &Player::cheats},
}};

template <class Block, size_t N>
void compare(const std::array<Field<Block>, N>& fields, const Block& a, const Block& b,
             const std::string& prefix, std::vector<SettingChange>& out)
{
    // The value written is b's, the later one: attackScoring going from 0 to 2 adds
    // "attackScoring" with "2".
    for (const auto& f : fields)
        if (a.*f.member != b.*f.member)
            out.push_back({prefix + std::string(f.name), std::to_string(b.*f.member)});
}

std::optional<int32_t> number(std::string_view text)
{
    int32_t v = 0;
    if (text.empty() || text.size() > 11) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 and is refused
    // only by the end test. A number too large for int32_t sets ec, as does a leading plus or
    // space.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

template <class Block, size_t N>
int32_t* find(const std::array<Field<Block>, N>& fields, Block& block, std::string_view name)
{
    for (const auto& f : fields)
        if (f.name == name) return &(block.*f.member);
    return nullptr;
}

std::string colourText(Rgb c)
{
    // Six digits and the terminator take seven bytes. Zero padding keeps the length store insists
    // on: 255, 128, 0 gives "ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// "player3.kind" -> slot 3 and "kind"; slot 0 when name is no player field.
int playerSlotOf(std::string_view name, std::string_view& field)
{
    constexpr std::string_view kPrefix = "player";
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() < kPrefix.size() + 3) return 0;
    const char digit = name[kPrefix.size()];
    // The slot number is a single character, so this form works only while kPlayerSlots is at most
    // nine. "player10.kind" fails because a '0' stands where the dot belongs.
    if (digit < '1' || digit > '0' + kPlayerSlots || name[kPrefix.size() + 1] != '.') return 0;
    field = name.substr(kPrefix.size() + 2);
    return digit - '0';
}

// Applies the change to g's copy in place; false for an unknown name or bad value.
bool store(Game& g, std::string_view name, std::string_view value)
{
    std::string_view field;
    // A name with a valid player prefix is settled in this branch: an unknown field fails here and
    // does not reach the block tables.
    if (const int p = playerSlotOf(name, field); p != 0) {
        Player& player = g.playerRecords[p];
        if (field == "name") {
            std::string text;
            // The unescaped text must be shorter than the name field, which leaves at least one
            // byte over.
            if (!unescapeWord(value, text) || text.size() >= player.name.size()) return false;
            setText(player.name, text);
        } else if (field == "colour") {
            unsigned rgb = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), rgb, 16);
            if (value.size() != 6 || ec != std::errc{} || end != value.data() + value.size()) return false;
            // For "ff8000" the shifts give 0xff, 0xff80 and 0xff8000; the casts keep the low bytes
            // 255, 128 and 0.
            player.colour = Rgb{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                static_cast<uint8_t>(rgb)};
        } else {
            int32_t* target = find(kPlayerFields, player, field);
            const auto v = number(value);
            if (!target || !v) return false;
            *target = *v;
        }
        // A number that parses but is out of range is not refused: it is stored, passed to the
        // clamp, and the call still returns true.
        clampPlayer(player, p);
        return true;
    }
    const auto v = number(value);
    if (!v) return false;
    if (int32_t* t = find(kRuleFields, g.settings.rules, name)) {
        *t = *v;
        clampRuleSettings(g.settings.rules);
    } else if (int32_t* s = find(kStartFields, g.settings.start, name)) {
        *s = *v;
        clampStartSettings(g.settings.start);
    } else if (int32_t* d = find(kDisplayFields, g.display, name)) {
        *d = *v;
        clampDisplaySettings(g.display);
    } else if (int32_t* o = find(kSoundFields, g.sounds, name)) {
        *o = *v;
        clampSoundSettings(g.sounds);
    } else {
        return false;
    }
    return true;
}

}  // namespace

SettingsSnapshot settingsOf(const Game& g)
{
    // The order must match the member order of SettingsSnapshot.
    return {g.settings, g.display, g.sounds, g.playerRecords};
}

std::vector<SettingChange> settingChanges(const SettingsSnapshot& before, const SettingsSnapshot& after)
{
    std::vector<SettingChange> out;
    compare(kRuleFields, before.settings.rules, after.settings.rules, "", out);
    compare(kStartFields, before.settings.start, after.settings.start, "", out);
    compare(kDisplayFields, before.display, after.display, "", out);
    compare(kSoundFields, before.sounds, after.sounds, "", out);
    // Slot 0 is copied with the array but not compared; playerSlotOf uses 0 to say that a name is
    // no player field.
    for (int p = 1; p <= kPlayerSlots; ++p) {
        const Player& a = before.players[p];
        const Player& b = after.players[p];
        const std::string prefix = "player" + std::to_string(p) + '.';
        compare(kPlayerFields, a, b, prefix, out);
        if (a.name != b.name) out.push_back({prefix + "name", escapeWord(textOf(b.name))});
        if (!(a.colour == b.colour)) out.push_back({prefix + "colour", colourText(b.colour)});
    }
    return out;
}

bool isReplaySetting(std::string_view name, std::string_view value)
{
    // store accepts or refuses by the name and value alone, not by what the game holds, so the
    // answer for a new game holds for a running one.
    const auto scratch = std::make_unique<Game>();
    return store(*scratch, name, value);
}

bool applySetting(Game& g, std::string_view name, std::string_view value)
{
    // A copy of the slot or block first, so that a refused change leaves g alone.
    const SettingsSnapshot kept = settingsOf(g);
    if (store(g, name, value)) return true;
    // These four parts are all that store writes to. A setting kept elsewhere in Game would have
    // to join SettingsSnapshot and be put back here too.
    g.settings = kept.settings;
    g.display = kept.display;
    g.sounds = kept.sounds;
    g.playerRecords = kept.players;
    return false;
}

std::string escapeWord(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Where char is signed, the byte 0xE9 would be negative and print as FFFFFFE9; as unsigned
        // it becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        // '%' is escaped as well, to "%25", so that unescapeWord can take each '%' as the start of
        // an escape.
        if (byte > ' ' && byte <= '~' && byte != '%') {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

bool unescapeWord(std::string_view word, std::string& text)
{
    // After a false return, text holds only the part decoded so far.
    text.clear();
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        unsigned byte = 0;
        // Two characters must follow the '%': in "a%4", i is 1 and i + 2 equals the size 3, so the
        // word is refused.
        if (i + 2 >= word.size()) return false;
        const auto [end, ec] = std::from_chars(word.data() + i + 1, word.data() + i + 3, byte, 16);
        // Catches "%4g", where from_chars takes the 4 and stops early.
        if (ec != std::errc{} || end != word.data() + i + 3) return false;
        text += static_cast<char>(byte);
        i += 2;
    }
    return true;
}

}  // namespace orv
