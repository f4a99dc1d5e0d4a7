/*
 * Replays a recorded game by driving the rules with the recorded events. start() rebuilds the
 * opening position and checks that the map is the same; next() then takes one event and runs it,
 * while ReplayingGameUi stands between the rules and the screen and answers questions from the
 * same event list. Both move the one cursor_, so the answers must lie right behind the event that
 * asks for them. The first mismatch is kept in error_, and from then on next() plays nothing more.
 * playWholeReplay runs the entire sequence without a window and compares the end position.
 */
#include "replay_player.h"

#include <algorithm>
#include <memory>

#include "map/map_files.h"
#include "model/model_ops.h"
#include "model/text_field.h"
#include "persistence/configuration.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "port/quiet_ui.h"
#include "replay/map_fingerprint.h"
#include "replay/position_line.h"
#include "replay/replay_settings.h"
#include "rules/game_step.h"

namespace orv {

// The port the rules see during a replay: the screen shows what they show,
// the file answers what they ask.
class ReplayingGameUi : public GameUi {
public:
    ReplayingGameUi(ReplayPlayer& player, GameUi& screen) : player_(player), screen_(screen) {}

    int askArmyCount(int, int maximum) override
    {
        // The starting value is what the rules get when the file has no fitting answer. The step
        // then runs on to its end, and next() reports the failure afterwards.
        int32_t v = maximum;
        player_.answer(ReplayEventKind::Count, v);
        return v;
    }
    int chooseStartingPlayer() override
    {
        int32_t v = 0;
        player_.answer(ReplayEventKind::FirstPlayer, v);
        return v;
    }
    bool askYesNo(std::string_view, std::string_view) override
    {
        int32_t v = 0;
        player_.answer(ReplayEventKind::Answer, v);
        return v != 0;
    }
    bool takeExitRequest() override
    {
        // Set by next() for a Resume event. It grants one exit request without using up an event.
        if (player_.exitForResume_) {
            player_.exitForResume_ = false;
            return true;
        }
        const auto& events = player_.replay_.events;
        // Looks at the next event without demanding an Exit: the recorder writes one just when a
        // request was taken, so its absence means the answer was no and is not a mismatch.
        if (player_.cursor_ < events.size() && events[player_.cursor_].kind == ReplayEventKind::Exit) {
            ++player_.cursor_;
            return true;
        }
        return false;
    }

    // A replay writes no file, ends no game of the window's and moves no
    // campaign on.
    FileChoice chooseSaveFile(const FileDialogRequest&) override { return {}; }
    FileChoice chooseOpenFile(const FileDialogRequest&) override { return {}; }
    bool enterTitleAndDescription(TitleBoxMode, std::string&, std::string&) override { return false; }
    void showCampaignInformation(const CampaignInformation&) override {}
    void saveGameInteractively() override {}
    void endGame() override {}
    void advanceCampaign() override {}

    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override
    {
        screen_.showMessage(text, caption, icon);
    }
    void refreshStatus() override { screen_.refreshStatus(); }
    void showWarning(int code) override { screen_.showWarning(code); }
    void redrawColourButton() override { screen_.redrawColourButton(); }
    void refreshTerritoryColors(int territory) override { screen_.refreshTerritoryColors(territory); }
    void flashTerritory(int territory) override { screen_.flashTerritory(territory); }
    void flashTerritoryAndPause(int territory) override { screen_.flashTerritoryAndPause(territory); }
    void invalidateContinentLabel(int continent) override { screen_.invalidateContinentLabel(continent); }
    void updateConnectorColour() override { screen_.updateConnectorColour(); }
    void advanceGameOverMarquee() override { screen_.advanceGameOverMarquee(); }
    void playSound(SoundEvent event) override { screen_.playSound(event); }
    void pause(int milliseconds) override { screen_.pause(milliseconds); }
    void setWindowTitle(std::string_view title) override { screen_.setWindowTitle(title); }

private:
    ReplayPlayer& player_;
    GameUi& screen_;
};

namespace {

std::string_view nameOf(ReplayEventKind kind)
{
    switch (kind) {
        case ReplayEventKind::Step:
            return "a step";
        case ReplayEventKind::Count:
            return "an army count";
        case ReplayEventKind::Answer:
            return "a yes or no";
        case ReplayEventKind::FirstPlayer:
            return "a starting player";
        case ReplayEventKind::Exit:
            return "an Exit";
        case ReplayEventKind::Setting:
            return "a setting";
        case ReplayEventKind::Pause:
            return "a pause";
        case ReplayEventKind::Resume:
            return "a resume";
        case ReplayEventKind::Restart:
            return "a restart";
    }
    return "an event";
}

bool isAnswer(ReplayEventKind kind)
{
    return kind == ReplayEventKind::Count || kind == ReplayEventKind::Answer ||
           kind == ReplayEventKind::FirstPlayer || kind == ReplayEventKind::Exit;
}

}  // namespace

// Keeps the first reason, since later ones would merely follow from it. Returns false so that
// callers can return its result directly.
bool ReplayPlayer::mismatch(const std::string& why)
{
    if (error_.empty())
        error_ = "it no longer matches the game at step " + std::to_string(steps_) + ": " + why;
    return false;
}

// Hands over the next event as the answer if it is of the kind asked for. Otherwise value stays as
// the caller set it and the replay counts as failed.
bool ReplayPlayer::answer(ReplayEventKind kind, int32_t& value)
{
    if (failed()) return false;
    const auto& events = replay_.events;
    if (cursor_ >= events.size() || events[cursor_].kind != kind) {
        return mismatch("the game asks for " + std::string(nameOf(kind)) + ", the file holds " +
                        (cursor_ >= events.size() ? std::string("nothing more")
                                                  : std::string(nameOf(events[cursor_].kind))));
    }
    // Moving on here keeps next() from meeting the answer as an event of its own.
    value = events[cursor_++].value;
    return true;
}

void ReplayPlayer::startNewGame(Game& g)
{
    // As New Game leaves the game before its first step.
    GameStateBlock& s = g.state;
    s.currentPlayer = s.roundNumber = s.blockadeActive = s.markedTerritory = s.armiesToPlace = 0;
    s.fromTerritory = s.toTerritory = 0;
    s.campaignActive = 0;
    s.mapSource = replay_.mapSource;
    if (replay_.mapSource == MapSource::MapFile) setText(s.mapPath, replay_.mapPath);
}

bool ReplayPlayer::startFromSavedGame(Game& g)
{
    if (!decodeSavedGame(replay_.savedGame, g)) {
        error_ = "the saved game it begins from is damaged";
        return false;
    }
    // The map is named twice, in the replay and in its saved game. The two must agree, because
    // loadMap works from what g holds.
    if (g.state.mapSource != replay_.mapSource ||
        (replay_.mapSource == MapSource::MapFile && textOf(g.state.mapPath) != replay_.mapPath)) {
        error_ = "its saved game names another map than the replay";
        return false;
    }
    return true;
}

// Builds the position in layers: an empty game, the defaults, the recorded settings, then the
// saved game or a new one, and last the map. A later layer may overwrite an earlier one, so the
// order matters. On false, g is left half set up.
bool ReplayPlayer::start(Game& g, MapImage& image, MessagePort& messages)
{
    cursor_ = 0;
    steps_ = 0;
    error_.clear();
    g = Game{};
    applyDefaultPalette(g);
    applyDefaults(g);
    if (!decodeConfiguration(replay_.configuration, g)) {
        error_ = "its settings are damaged";
        return false;
    }
    const bool fromPosition = !replay_.savedGame.empty();
    if (fromPosition) {
        if (!startFromSavedGame(g)) return false;
    } else {
        startNewGame(g);
    }
    // Taken before loadMap, so that the saved game's territory count can be compared with that of
    // the map just loaded.
    const int32_t heldTerritories = g.territoryCount;
    const std::string mapName = replay_.mapSource == MapSource::MapFile    ? "'" + replay_.mapPath + "'"
                                : replay_.mapSource == MapSource::Orvantis ? "Orvantis"
                                                                           : "Australia";
    if (!loadMap(g, image, messages)) {
        error_ = "its map " + mapName + " cannot be loaded";
        return false;
    }
    deriveMapTables(g, image);
    if (g.territoryCount != replay_.territoryCount || (fromPosition && g.territoryCount != heldTerritories) ||
        mapFingerprint(g) != replay_.mapCheck) {
        error_ = "its map " + mapName + " has changed since the game was recorded";
        return false;
    }
    g.flags.busy = 0;
    // next() refuses a Restart event while noGame is 1.
    g.flags.noGame = 0;
    // A saved game brings its own owners and phase, which must stay as they are.
    if (!fromPosition) {
        for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].owner = 0;
        enterPhase(g, GamePhase::SetUp);
        repairLoadedGame(g);
    }
    // Seeded last, so that random numbers drawn during the setup cannot shift the sequence the
    // recorded game had.
    g.rng.seed(replay_.seed);
    return true;
}

bool ReplayPlayer::next(Game& g, GameUi& screen)
{
    lastWasStep_ = false;
    if (failed() || atEnd()) return false;
    // The cursor moves on before the event runs, because its answers come next. With step 5, count
    // 3, step 0, the first call takes the step, askArmyCount takes the 3, and the cursor is left
    // on the second step.
    const ReplayEvent& e = replay_.events[cursor_++];
    ReplayingGameUi ui(*this, screen);
    switch (e.kind) {
        case ReplayEventKind::Step:
            // Counted before the step runs, so a mismatch inside the first step is reported at
            // step 1.
            ++steps_;
            lastWasStep_ = true;
            gameStep(g, ui, e.value);
            break;
        case ReplayEventKind::Setting:
            // The reader checked the name and the value.
            applySetting(g, e.name, e.text);
            break;
        case ReplayEventKind::Pause:
            pauseGame(g);
            break;
        case ReplayEventKind::Resume:
            exitForResume_ = true;
            if (!resumePausedGame(g, ui)) {
                exitForResume_ = false;
                return mismatch("the game was not paused when it was resumed");
            }
            break;
        case ReplayEventKind::Restart:
            if (g.flags.noGame == 1) return mismatch("there is no game to restart");
            enterPhase(g, GamePhase::Restart);
            break;
        // An answer kind turned up where a new event should begin.
        default:
            return mismatch("the file holds " + std::string(nameOf(e.kind)) + " the game did not ask for");
    }
    if (failed()) return false;
    // An answer left over means the rules asked less than they did when recorded. Checking now
    // reports it at the step that caused it and not at the following call.
    if (!atEnd() && isAnswer(replay_.events[cursor_].kind))
        return mismatch("the file holds " + std::string(nameOf(replay_.events[cursor_].kind)) +
                        " the game did not ask for");
    return true;
}

// Stops after the event that brings the round up to the wanted one, with the later events
// unplayed. If the game is there already, nothing is played and the result is true unless the
// replay has failed.
bool ReplayPlayer::runToRound(Game& g, GameUi& screen, int round)
{
    while (!atEnd() && g.state.roundNumber < round)
        if (!next(g, screen)) return false;
    return !failed();
}

bool ReplayPlayer::reachedFinalPosition(const Game& g)
{
    if (failed()) return false;
    // The line includes the step count, so the same board after another number of steps does not
    // match.
    if (positionLine(g, steps_) != replay_.finalPosition)
        return mismatch("it ends in another position than the recorded game");
    return true;
}

std::string playWholeReplay(const Replay& replay, std::FILE* trace, ReplaySummary* summary)
{
    ReplaySummary seen;
    auto g = std::make_unique<Game>();
    MapImage image;
    QuietUi quiet;
    ReplayPlayer player(replay);
    if (!player.start(*g, image, quiet)) return player.error();
    std::string last;
    // next() gives false both at the end and on a mismatch; reachedFinalPosition below tells the
    // two apart.
    while (player.next(*g, quiet)) {
        seen.lastRound = std::max(seen.lastRound, g->state.roundNumber);
        if (trace && player.lastWasStep()) {
            last = positionLine(*g, player.steps());
            std::fprintf(trace, "%s\n", last.c_str());
        }
    }
    if (trace && !player.failed()) {
        const std::string final = positionLine(*g, player.steps());
        // last holds the line of the latest step, so an unchanged position is not written twice.
        // Without any step it is empty and the starting position is written.
        if (final != last) std::fprintf(trace, "%s\n", final.c_str());
    }
    seen.steps = player.steps();
    if (summary) *summary = seen;
    const bool ok = player.reachedFinalPosition(*g);
    return ok ? std::string() : player.error();
}

std::string replayRefusal(const std::string& reason)
{
    return "This replay cannot be played: " + reason + ".";
}

}  // namespace orv
