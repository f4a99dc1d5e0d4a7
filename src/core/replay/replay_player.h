#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "map/map_image.h"
#include "model/game.h"
#include "port/game_ui.h"
#include "replay/replay_file.h"

namespace orv {

// Plays a replay on a game: start() sets the game up as the recorded one
// began, next() hands it the next event (a step through gameStep, a pause, a
// setting ...) with the recorded answers ready for the rules' questions.
// Whatever the rules ask that the file does not hold, in that order, is a
// replay that no longer matches: it stops there with its reason.
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    // The game and its map as the recorded game began. False, with the reason
    // in error(), when the start is damaged or the map cannot be loaded or is
    // not the one the game was played on. messages gets the map reader's.
    bool start(Game& g, MapImage& image, MessagePort& messages);

    // Plays the next event; the screen sees what the rules show (its
    // questions are answered from the file, and it is never asked to save,
    // end the game or advance a campaign). False at the end or when the
    // replay stops matching (error() then says why).
    bool next(Game& g, GameUi& screen);

    // Plays events until the game reaches the start of round (or the end).
    bool runToRound(Game& g, GameUi& screen, int round);

    bool atEnd() const { return cursor_ >= replay_.events.size(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int64_t steps() const { return steps_; }
    size_t eventCount() const { return replay_.events.size(); }
    size_t eventsPlayed() const { return cursor_; }
    // True when the last event played was a step.
    bool lastWasStep() const { return lastWasStep_; }
    const Replay& replay() const { return replay_; }

    // At the end: true when the game stands where the recorded one stood
    // when it was saved (else error() says it does not).
    bool reachedFinalPosition(const Game& g);

private:
    friend class ReplayingGameUi;
    bool mismatch(const std::string& why);
    bool answer(ReplayEventKind kind, int32_t& value);
    bool startFromSavedGame(Game& g);
    void startNewGame(Game& g);

    Replay replay_;
    size_t cursor_ = 0;
    int64_t steps_ = 0;
    bool lastWasStep_ = false;
    bool exitForResume_ = false;
    std::string error_;
};

struct ReplaySummary {
    int64_t steps = 0;
    int32_t lastRound = 0;  // the highest round the game reached
};

// Plays a whole replay headless; with trace, one positionLine per step (and
// the final position once more if events after the last step moved it).
// Empty when it played to its end and reached its recorded final position;
// otherwise the reason.
std::string playWholeReplay(const Replay& replay, std::FILE* trace = nullptr,
                            ReplaySummary* summary = nullptr);

// The text shown when a replay cannot be played: "This replay ..." with the
// reason.
std::string replayRefusal(const std::string& reason);

}  // namespace orv
