/*
 * Builds a Replay while a game is played. begin() takes down the map, the seed and the settings,
 * and event() then appends what happens, each time after the settings the user changed since. A
 * step needs two calls: step() before the rules run, so that the answers given through add() fall
 * behind it, and stepped() afterwards to take the new position. replay() joins the events with the
 * latest position.
 */
#include "replay_recorder.h"

#include "model/model_ops.h"
#include "model/text_field.h"
#include "persistence/configuration.h"
#include "persistence/saved_game.h"
#include "replay/map_fingerprint.h"
#include "replay/position_line.h"

namespace orv {

void ReplayRecorder::begin(const Game& g)
{
    replay_ = Replay{};
    replay_.mapSource = g.state.mapSource;
    if (g.state.mapSource == MapSource::MapFile) replay_.mapPath = textOf(g.state.mapPath);
    replay_.territoryCount = g.territoryCount;
    replay_.mapCheck = mapFingerprint(g);
    replay_.seed = g.rng.state;
    replay_.configuration = encodeConfiguration(g);
    seen_ = settingsOf(g);
    steps_ = 0;
    position_ = positionLine(g, 0);
    recording_ = true;
    begun_ = true;
}

void ReplayRecorder::beginNewGame(const Game& g)
{
    begin(g);
}

void ReplayRecorder::beginFromPosition(const Game& g, const Palette& colourTable)
{
    begin(g);
    // Must follow begin(), which starts from an empty replay.
    replay_.savedGame = encodeSavedGame(g, colourTable);
}

void ReplayRecorder::clear()
{
    replay_ = Replay{};
    recording_ = begun_ = false;
    steps_ = 0;
}

void ReplayRecorder::noteSettings(const Game& g)
{
    if (!recording_) return;
    const SettingsSnapshot now = settingsOf(g);
    // A setting changed and changed back between two calls leaves no event.
    for (SettingChange& c : settingChanges(seen_, now))
        replay_.events.push_back({ReplayEventKind::Setting, 0, std::move(c.name), std::move(c.value)});
    seen_ = now;
}

void ReplayRecorder::event(const Game& g, ReplayEventKind kind, int32_t value)
{
    if (!recording_) return;
    noteSettings(g);
    replay_.events.push_back({kind, value, {}, {}});
    position_ = positionLine(g, steps_);
}

void ReplayRecorder::step(const Game& g, int clicked)
{
    if (!recording_) return;
    // The rules read anything beside the territories as no territory.
    event(g, ReplayEventKind::Step, isTerritory(g, clicked) ? clicked : 0);
    // Raised after the event is stored, so stepped() writes the position under the number the
    // player will have reached.
    ++steps_;
}

void ReplayRecorder::stepped(const Game& g)
{
    if (!recording_) return;
    // Takes the settings as they now are, so that changes made by the rules aren't recorded as the
    // user's.
    seen_ = settingsOf(g);
    position_ = positionLine(g, steps_);
}

void ReplayRecorder::pause(const Game& g)
{
    event(g, ReplayEventKind::Pause);
}
void ReplayRecorder::resume(const Game& g)
{
    event(g, ReplayEventKind::Resume);
}
void ReplayRecorder::restart(const Game& g)
{
    event(g, ReplayEventKind::Restart);
}

void ReplayRecorder::add(ReplayEventKind kind, int32_t value)
{
    if (recording_) replay_.events.push_back({kind, value, {}, {}});
}

Replay ReplayRecorder::replay() const
{
    Replay r = replay_;
    r.finalPosition = position_;
    return r;
}

}  // namespace orv
