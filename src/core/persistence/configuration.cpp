#include "configuration.h"

#include <filesystem>
#include <system_error>

#include "file_checks.h"
#include "map/palette.h"
#include "model/record_codec.h"

namespace orv {
namespace {

constexpr std::string_view kMagic = "WinOrvaV01.4";
constexpr int kOceanCopies = 9;

void putMagic(ByteWriter& out)
{
    out.raw(std::span<const char>(kMagic.data(), kMagic.size()));
}

bool magicMatches(ByteReader& in)
{
    std::array<char, 12> m{};
    return in.raw(std::span<char>(m)) && std::string_view(m.data(), m.size()) == kMagic;
}

void encodeDisplay(ByteWriter& out, const DisplaySettings& d)
{
    out.int32(d.displayReserved);
    out.int32(static_cast<int32_t>(d.screenMode));
    out.int32(d.scrollMaxX);
    out.int32(d.scrollMaxY);
    out.int32(d.scrollX);
    out.int32(d.scrollY);
    out.zeros(64 + 16);
    out.int32(d.zoomPercent);
    out.int32(d.eraseOnRefresh);
    out.int32(d.showContinentValues);
    out.int32(d.stepIntervalMs);
    out.int32(d.pauseWhenMinimized);
    out.int32(0);
    out.int32(d.selectionWarningsOff);
    out.zeros(8);
    out.int32(d.thickBorders);
    out.int32(d.selectionCirclesOff);
    out.int32(d.placementBoxType);
    out.zeros(12);
}

// screenMode is not taken from the file: start-up shows the title screen.
bool decodeDisplay(ByteReader& in, DisplaySettings& d)
{
    bool ok = true;
    const auto field = [&](int32_t& v) {
        const auto r = in.int32();
        ok = ok && r.has_value();
        if (r) v = *r;
    };
    const auto skip = [&](size_t n) { ok = ok && in.skip(n); };
    field(d.displayReserved);
    skip(4);
    field(d.scrollMaxX);
    field(d.scrollMaxY);
    field(d.scrollX);
    field(d.scrollY);
    skip(64 + 16);
    field(d.zoomPercent);
    field(d.eraseOnRefresh);
    field(d.showContinentValues);
    field(d.stepIntervalMs);
    field(d.pauseWhenMinimized);
    skip(4);
    field(d.selectionWarningsOff);
    skip(8);
    field(d.thickBorders);
    field(d.selectionCirclesOff);
    field(d.placementBoxType);
    skip(12);
    return ok;
}

template <class F>
void soundFields(SoundSettings& s, F&& f)
{
    f(s.soundEnabled);
    f(s.soundCaptureContinent);
    f(s.soundBlockadeWarning);
    f(s.soundHumanGameWon);
    f(s.soundComputerGameWon);
    f(s.soundPlayerEliminated);
    f(s.soundErrorBeep);
    f(s.soundFarewell);
    f(s.soundHumanBattleWon);
    f(s.soundComputerBattleWon);
    f(s.soundHumanBattleLost);
    f(s.soundComputerBattleLost);
    f(s.soundPlagueWarning);
    f(s.soundRebellionWarning);
    f(s.soundCaptureTerritory);
    f(s.reserved);
    f(s.soundWelcome);
    f(s.soundNewRound);
}

// Values that later divide, size a window or pick a dialog.
bool displayUsable(const DisplaySettings& d)
{
    return d.zoomPercent >= 20 && d.zoomPercent <= 1000 && d.stepIntervalMs >= 100 &&
           d.stepIntervalMs <= 1000 && d.placementBoxType >= 0 && d.placementBoxType <= 2;
}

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
    putMagic(out);
    for (int p = 1; p <= kPlayerSlots; ++p) encodePlayer(out, withoutReserved(g.playerRecords[p]));
    encodeDisplay(out, g.display);
    SoundSettings sounds = g.sounds;
    sounds.reserved = 0;
    soundFields(sounds, [&](int32_t v) { out.int32(v); });
    encodeRuleSettings(out, withoutReserved(g.settings.rules));
    encodeStartSettings(out, withoutReserved(g.settings.start));
    const Rgb ocean = g.palette[Ocean];
    for (int i = 0; i < kOceanCopies; ++i) {
        out.uint8(ocean.blue);
        out.uint8(ocean.green);
        out.uint8(ocean.red);
        out.uint8(0);
    }
    putMagic(out);
    return std::move(out.bytes());
}

bool decodeConfiguration(std::span<const uint8_t> bytes, Game& g)
{
    ByteReader in(bytes);
    if (!magicMatches(in)) return false;

    std::array<Player, kPlayerSlots + 1> players = g.playerRecords;
    for (int p = 1; p <= kPlayerSlots; ++p) {
        Player& player = players[p];
        if (!decodePlayer(in, player) || !makePlayerUsable(player)) return false;
        player = withoutReserved(player);
        player.ownedTerritories = 0;
        player.ownedArmies = 0;
        player.exchangesWon = 0;
        player.exchangesLost = 0;
        player.hadTurnThisRound = 0;
    }

    DisplaySettings display = g.display;
    if (!decodeDisplay(in, display) || !displayUsable(display)) return false;
    display.scrollX = 0;
    display.scrollY = 0;

    SoundSettings sounds = g.sounds;
    bool soundsRead = true;
    soundFields(sounds, [&](int32_t& v) {
        const auto r = in.int32();
        soundsRead = soundsRead && r.has_value();
        if (r) v = *r;
    });
    if (!soundsRead) return false;
    sounds.reserved = 0;

    GameSettings settings;
    if (!decodeRuleSettings(in, settings.rules) || !decodeStartSettings(in, settings.start)) return false;
    if (!settingsUsable(settings)) return false;
    settings.rules = withoutReserved(settings.rules);
    settings.start = withoutReserved(settings.start);

    Rgb ocean = g.palette[Ocean];
    for (int i = 0; i < kOceanCopies; ++i) {
        const auto blue = in.uint8(), green = in.uint8(), red = in.uint8(), unused = in.uint8();
        if (!blue || !green || !red || !unused) return false;
        ocean = Rgb{*red, *green, *blue};
    }
    if (!magicMatches(in)) return false;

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
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

    const WriteOutcome outcome = writeFileAtomically(path, encodeConfiguration(g), write);
    if (outcome == WriteOutcome::CannotCreate) {
        messages.showMessage(fillIn("Unable to open file '%s'", path), "Configuration Save Error",
                             MessageIcon::Stop);
        return 0;
    }
    if (outcome == WriteOutcome::ShortWrite) {
        reportShortWrite(messages, outcome, path, "Configuration Save Error");
        return 0;
    }
    messages.showMessage("Game settings have been saved", kConfigurationName, MessageIcon::None);
    return 1;
}

}  // namespace orv
