/*
 * Turns a Replay into line-based text and back. formatReplay writes a magic line with the format
 * number, the header lines, the events, the final position and a closing end line; parseReplay
 * walks the same sections in that order as a state machine, one line at a time. Both directions
 * take the event words from kKeywords, so the two cannot drift apart in spelling. Parsing fills a
 * local Replay and hands it over once the end line has been seen, so a failed read leaves the
 * caller's replay as it was.
 */
#include "replay_file.h"

#include <charconv>
#include <optional>

#include "replay/base64.h"
#include "replay/replay_settings.h"

namespace orv {
namespace {

// Long blocks go on lines of this many base64 characters.
constexpr size_t kChunk = 76;

// How one event kind is spelled in the file. hasValue makes the writer append a number and the
// parser demand one. Answer and Setting have branches of their own on both sides, which is why a
// setting has false here although text follows its word.
struct Keyword {
    std::string_view word;
    ReplayEventKind kind;
    bool hasValue;
};

constexpr Keyword kKeywords[] = {
    {"step", ReplayEventKind::Step, true},        {"count", ReplayEventKind::Count, true},
    {"answer", ReplayEventKind::Answer, true},    {"first", ReplayEventKind::FirstPlayer, true},
    {"exit", ReplayEventKind::Exit, false},       {"setting", ReplayEventKind::Setting, false},
    {"pause", ReplayEventKind::Pause, false},     {"resume", ReplayEventKind::Resume, false},
    {"restart", ReplayEventKind::Restart, false},
};

// Spreads the base64 text over lines that each repeat the keyword; parseReplay joins them again
// before decoding. 200 characters become lines of 76, 76 and 48. No bytes give no line, so a New
// Game replay has no saved line.
void addBlock(std::string& out, std::string_view keyword, const std::vector<uint8_t>& bytes)
{
    const std::string text = toBase64(bytes);
    for (size_t i = 0; i < text.size(); i += kChunk) {
        out += keyword;
        out += ' ';
        out += text.substr(i, kChunk);
        out += '\n';
    }
}

std::string_view mapWord(MapSource s)
{
    return s == MapSource::Orvantis ? "orvantis" : s == MapSource::Australia ? "australia" : "file";
}

// Reads the whole text as one number or gives nothing. from_chars stops at the first character it
// cannot use and still reports success, so the end is compared too: "12x" stops after 12 and is
// refused. A number too large for T is refused through ec.
template <class T>
std::optional<T> number(std::string_view text, int base = 10)
{
    T v{};
    if (text.empty() || text.size() > 20 || text[0] == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// The line's first word and the rest after one space.
std::pair<std::string_view, std::string_view> split(std::string_view line)
{
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

std::string formatReplay(const Replay& r)
{
    std::string out = std::string(kReplayMagic) + ' ' + std::to_string(kReplayFormatVersion) + '\n';
    out += "map " + std::string(mapWord(r.mapSource));
    if (r.mapSource == MapSource::MapFile) out += ' ' + escapeWord(r.mapPath);
    out += '\n';
    // Sixteen hex digits and the terminating null. The zero padding matters, as the parser refuses
    // a hash of any other length.
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(r.mapCheck));
    out += "mapcheck " + std::to_string(r.territoryCount) + ' ' + check + '\n';
    out += "seed " + std::to_string(r.seed) + '\n';
    addBlock(out, "config", r.configuration);
    addBlock(out, "saved", r.savedGame);
    out += "events\n";
    for (const ReplayEvent& e : r.events) {
        // Each kind stands once in the table, so an event gives one line.
        for (const Keyword& k : kKeywords) {
            if (k.kind != e.kind) continue;
            out += k.word;
            if (e.kind == ReplayEventKind::Answer)
                out += e.value ? " yes" : " no";
            else if (k.hasValue)
                out += ' ' + std::to_string(e.value);
            if (e.kind == ReplayEventKind::Setting) out += ' ' + e.name + ' ' + e.text;
            out += '\n';
        }
    }
    out += "final " + r.finalPosition + '\n';
    out += "end\n";
    return out;
}

bool parseReplay(std::string_view text, Replay& replay, std::string& error)
{
    Replay r;
    std::string config64, saved64;
    enum class Part { Magic, Header, Events, Final, End, After } part = Part::Magic;
    bool sawMap = false, sawCheck = false, sawSeed = false;
    int lineNumber = 0;
    // Returns false so that a failing check can set the reason and leave in one statement. Lines
    // count from 1 in the message.
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        // The last line may lack its newline; at then lands past the end of the text and the loop
        // stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Lets a file with CRLF line ends read the same as one with plain newlines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto [word, rest] = split(line);
        switch (part) {
            case Part::Magic: {
                if (word != kReplayMagic) return bad("this is not a replay file");
                const auto version = number<int>(rest);
                if (!version) return bad("the format version is missing");
                if (*version != kReplayFormatVersion)
                    return bad("format " + std::to_string(*version) +
                               " is not one this program reads (it reads " +
                               std::to_string(kReplayFormatVersion) + ")");
                part = Part::Header;
                break;
            }
            // Header lines may come in any order. The config and saved pieces gather in file order
            // until the events line closes the section.
            case Part::Header:
                if (word == "map") {
                    const auto [source, path] = split(rest);
                    if (source == "orvantis" && path.empty()) {
                        r.mapSource = MapSource::Orvantis;
                    } else if (source == "australia" && path.empty()) {
                        r.mapSource = MapSource::Australia;
                    } else if (source == "file" && !path.empty() && unescapeWord(path, r.mapPath)) {
                        r.mapSource = MapSource::MapFile;
                    } else {
                        return bad("the map is not named");
                    }
                    sawMap = true;
                } else if (word == "mapcheck") {
                    const auto [count, hash] = split(rest);
                    const auto n = number<int32_t>(count);
                    const auto h = number<uint64_t>(hash, 16);
                    if (!n || !h || *n < 1 || *n > kMaxTerritories || hash.size() != 16)
                        return bad("the map check is not a territory count and a hash");
                    r.territoryCount = *n;
                    r.mapCheck = *h;
                    sawCheck = true;
                } else if (word == "seed") {
                    const auto s = number<uint32_t>(rest);
                    if (!s) return bad("the seed is not a number 0..4294967295");
                    r.seed = *s;
                    sawSeed = true;
                } else if (word == "config") {
                    config64 += rest;
                } else if (word == "saved") {
                    saved64 += rest;
                } else if (word == "events" && rest.empty()) {
                    if (!sawMap || !sawCheck || !sawSeed || config64.empty())
                        return bad("the start of the game is incomplete");
                    // Decoded from the joined text, since base64 padding belongs at the very end
                    // and not at the end of each line.
                    const auto config = fromBase64(config64);
                    const auto saved = fromBase64(saved64);
                    if (!config) return bad("the configuration is damaged");
                    if (!saved) return bad("the saved game is damaged");
                    r.configuration = *config;
                    r.savedGame = *saved;
                    part = Part::Events;
                } else {
                    return bad("unknown line \"" + std::string(word) + "\" in the start of the game");
                }
                break;
            case Part::Events: {
                if (word == "final") {
                    // The split was made at the first space, so rest holds the complete position
                    // line with its own spaces.
                    r.finalPosition = std::string(rest);
                    part = Part::End;
                    break;
                }
                const Keyword* keyword = nullptr;
                for (const Keyword& k : kKeywords)
                    if (k.word == word) keyword = &k;
                if (!keyword) return bad("unknown event \"" + std::string(word) + "\"");
                ReplayEvent e;
                e.kind = keyword->kind;
                // Answer is tested before hasValue, which is true for it but would demand a
                // number. Setting is tested before the last branch, which would refuse its text.
                if (e.kind == ReplayEventKind::Answer) {
                    if (rest != "yes" && rest != "no") return bad("an answer is yes or no");
                    e.value = rest == "yes";
                } else if (e.kind == ReplayEventKind::Setting) {
                    const auto [name, value] = split(rest);
                    if (!isReplaySetting(name, value))
                        return bad("\"" + std::string(line) + "\" is no setting this program knows");
                    e.name = name;
                    e.text = value;
                } else if (keyword->hasValue) {
                    const auto v = number<int32_t>(rest);
                    if (!v) return bad("\"" + std::string(word) + "\" needs a number");
                    const bool territory = e.kind == ReplayEventKind::Step;
                    // Steps and starting players have an upper bound; an army count is just kept
                    // from being negative, as its limit depends on the game at that moment.
                    if (*v < 0 || (territory && *v > kMaxTerritories) ||
                        (e.kind == ReplayEventKind::FirstPlayer && *v > kPlayerSlots))
                        return bad("\"" + std::string(line) + "\" is out of range");
                    e.value = *v;
                } else if (!rest.empty()) {
                    return bad("\"" + std::string(word) + "\" takes nothing after it");
                }
                r.events.push_back(std::move(e));
                break;
            }
            case Part::End:
                if (line != "end") return bad("the file does not end after its final position");
                part = Part::After;
                break;
            case Part::After:
                if (!line.empty()) return bad("there is more after the end");
                break;
            case Part::Final:
                break;
        }
    }
    // Catches a text cut off between two lines, where no single line is wrong. One that stops
    // right after its final line is still in Part::End here.
    if (part != Part::After) {
        error = "the file ends early, after line " + std::to_string(lineNumber);
        return false;
    }
    replay = std::move(r);
    return true;
}

}  // namespace orv
