/*
 * Turns a game's player, display, sound, rule and start settings and its ocean colour into the
 * bytes of the configuration file and back. encodeConfiguration and decodeConfiguration walk the
 * same fields in the same order with no lengths or tags between them, so a change to one needs the
 * same change in the other. Decoding fills local copies and assigns them to g together at the end.
 */
#include "configuration.h"

#include <filesystem>
#include <system_error>

#include "map/palette.h"
#include "model/record_codec.h"
#include "value_ranges.h"

namespace orv {
namespace {

// Each copy takes 4 bytes, 36 in all; another number would move the closing magic and change the
// size of the file.
constexpr int kOceanCopies = 9;

}  // namespace

std::string configurationPath(std::string_view xdgConfigHome, std::string_view home)
{
    namespace fs = std::filesystem;
    const fs::path name{std::string(kConfigurationName)};
    if (!xdgConfigHome.empty() && fs::path(xdgConfigHome).is_absolute())
        return (fs::path(xdgConfigHome) / "orvantis" / name).string();
    if (!home.empty()) return (fs::path(home) / ".config" / "orvantis" / name).string();
    return name.string();
}

std::vector<uint8_t> encodeConfiguration(const Game& g)
{
    ByteWriter out;
    out.magic(kConfigurationMagic);
    for (int p = 1; p <= kPlayerSlots; ++p) encodePlayer(out, g.playerRecords[p]);
    encodeDisplaySettings(out, g.display);
    encodeSoundSettings(out, g.sounds);
    encodeRuleSettings(out, g.settings.rules);
    encodeStartSettings(out, g.settings.start);
    const Rgb ocean = g.palette[Ocean];
    for (int i = 0; i < kOceanCopies; ++i) {
        // Blue comes first and a 0 fills the fourth byte: Rgb{1, 2, 3} is written as 3, 2, 1, 0.
        out.uint8(ocean.blue);
        out.uint8(ocean.green);
        out.uint8(ocean.red);
        out.uint8(0);
    }
    out.magic(kConfigurationMagic);
    return std::move(out.bytes());
}

bool decodeConfiguration(std::span<const uint8_t> bytes, Game& g)
{
    ByteReader in(bytes);
    if (!in.magic(kConfigurationMagic)) return false;

    // Slot 0 is not in the file, so it keeps the record it has in g.
    std::array<Player, kPlayerSlots + 1> players = g.playerRecords;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = players[p];
        if (!decodePlayer(in, player)) return false;
        clampPlayer(player, p);
        // Holdings and counters belong to a running game, so they start at 0 whatever the file
        // says; the scroll position below is treated alike.
        player.ownedTerritories = 0;
        player.ownedArmies = 0;
        player.exchangesWon = 0;
        player.exchangesLost = 0;
        player.hadTurnThisRound = 0;
    }

    DisplaySettings display = g.display;
    if (!decodeDisplaySettings(in, display)) return false;
    clampDisplaySettings(display);
    display.scrollX = 0;
    display.scrollY = 0;

    SoundSettings sounds = g.sounds;
    if (!decodeSoundSettings(in, sounds)) return false;
    clampSoundSettings(sounds);

    // Starts from a fresh GameSettings, unlike the display and sounds, which start from the values
    // in g.
    GameSettings settings;
    if (!decodeRuleSettings(in, settings.rules) || !decodeStartSettings(in, settings.start)) return false;
    clampRuleSettings(settings.rules);
    clampStartSettings(settings.start);

    Rgb ocean = g.palette[Ocean];
    for (int i = 0; i < kOceanCopies; ++i) {
        const auto blue = in.uint8(), green = in.uint8(), red = in.uint8(), unused = in.uint8();
        if (!blue || !green || !red || !unused) return false;
        // Each copy replaces the one before, so the ninth decides the colour.
        ocean = Rgb{*red, *green, *blue};
    }
    // The last test before g is written: a file whose fields have slipped out of step fails here.
    if (!in.magic(kConfigurationMagic)) return false;

    g.playerRecords = players;
    g.display = display;
    g.sounds = sounds;
    g.settings = settings;
    g.palette[Ocean] = ocean;
    return true;
}

int readConfiguration(Game& g, const std::string& path)
{
    const auto bytes = readFileStart(path, kConfigurationSize);
    return bytes && decodeConfiguration(*bytes, g) ? 1 : 0;
}

int writeConfiguration(const Game& g, const std::string& path, MessagePort& messages, const WriteCall& write)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;  // a folder that cannot be made shows up as a file that cannot be created
    // A bare file name has an empty parent path, and then there is no folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

    if (!writeFileReporting(path, encodeConfiguration(g), messages, fillIn("Unable to open file '%s'", path),
                            "Configuration Save Error", write))
        return 0;
    messages.showMessage("Game settings have been saved", kConfigurationName, MessageIcon::None);
    return 1;
}

}  // namespace orv
