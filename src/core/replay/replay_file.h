#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/blocks.h"

namespace orv {

inline constexpr int kReplayFormatVersion = 1;
inline constexpr std::string_view kReplayMagic = "orvantis-replay";

// One thing that reached the core, in the order it did (docs/replay.md).
enum class ReplayEventKind {
    Step,         // value: the clicked territory, 0 for a timer tick
    Count,        // value: the army-count box's answer
    Answer,       // value: 1 yes, 0 no
    FirstPlayer,  // value: the starting-player dialog's answer (0 random)
    Exit,         // the Exit button or Escape, taken by the rules
    Setting,      // name and text: a setting the user changed
    Pause,
    Resume,
    Restart,
};

struct ReplayEvent {
    ReplayEventKind kind = ReplayEventKind::Step;
    int32_t value = 0;
    std::string name;
    std::string text;

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// A whole recorded game: how it began and everything that reached it since.
struct Replay {
    MapSource mapSource = MapSource::Orvantis;
    std::string mapPath;  // for MapSource::MapFile
    int32_t territoryCount = 0;
    uint64_t mapCheck = 0;               // mapFingerprint() of the map the game was played on
    uint32_t seed = 0;                   // the generator's state when the game began
    std::vector<uint8_t> configuration;  // the configuration file's bytes of the settings in effect
    std::vector<uint8_t> savedGame;      // the saved game it began from; empty for New Game
    std::vector<ReplayEvent> events;
    std::string finalPosition;  // positionLine() of the game when the replay was saved

    friend bool operator==(const Replay&, const Replay&) = default;
};

std::string formatReplay(const Replay& replay);

// The replay a text holds, or false with a one-line reason (which line, what
// is wrong) when it is damaged, cut short or of a format this program does
// not know.
bool parseReplay(std::string_view text, Replay& replay, std::string& error);

}  // namespace orv
