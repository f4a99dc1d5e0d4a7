#pragma once

#include <cstdint>
#include <string>

#include "model/colour.h"
#include "model/game.h"
#include "port/game_ui.h"
#include "replay/replay_file.h"
#include "replay/replay_settings.h"

namespace orv {

// Keeps the replay of the game being played: how it began, then every step,
// answer, settings change, pause, resume and restart in the order they
// reached the core. The shell tells it about the steps and commands; the
// answers come through RecordingGameUi.
class ReplayRecorder {
public:
    // A game begun by New Game: its map is loaded and it is about to take its
    // first step.
    void beginNewGame(const Game& g);
    // A game begun from a position (a saved game, a campaign scenario), held
    // as the saved game of that position. colourTable: the map's live one.
    void beginFromPosition(const Game& g, const Palette& colourTable);
    // Nothing is recorded any more; the replay so far is kept for saving.
    void stop() { recording_ = false; }
    // Forgets the replay.
    void clear();

    bool recording() const { return recording_; }
    bool hasReplay() const { return begun_; }
    int64_t steps() const { return steps_; }

    // Before the shell runs gameStep(g, ui, clicked), and after it (what a
    // step changes in the settings, a suspended switch coming back, is the
    // rules' doing, not the user's).
    void step(const Game& g, int clicked);
    void stepped(const Game& g);
    // After a settings dialog stored its values (and before every other
    // event): writes what the user changed since the last event.
    void noteSettings(const Game& g);
    // After pauseGame, after a resumePausedGame that resumed, before a restart.
    void pause(const Game& g);
    void resume(const Game& g);
    void restart(const Game& g);

    // What the rules were answered, from RecordingGameUi.
    void add(ReplayEventKind kind, int32_t value = 0);

    // The replay up to now, ending on the position after its last event
    // (kept when the game ends, for saving afterwards).
    Replay replay() const;
    std::string text() const { return formatReplay(replay()); }

private:
    void begin(const Game& g);
    void event(const Game& g, ReplayEventKind kind, int32_t value = 0);

    Replay replay_;
    SettingsSnapshot seen_;
    std::string position_;
    bool recording_ = false;
    bool begun_ = false;
    int64_t steps_ = 0;
};

// The port the rules see while a game is recorded: every call goes to the
// real port; the answers it gives are written down on the way back.
class RecordingGameUi : public GameUi {
public:
    RecordingGameUi(GameUi& inner, ReplayRecorder& recorder) : inner_(inner), recorder_(recorder) {}

    int askArmyCount(int minimum, int maximum) override
    {
        const int chosen = inner_.askArmyCount(minimum, maximum);
        recorder_.add(ReplayEventKind::Count, chosen);
        return chosen;
    }
    int chooseStartingPlayer() override
    {
        const int chosen = inner_.chooseStartingPlayer();
        recorder_.add(ReplayEventKind::FirstPlayer, chosen);
        return chosen;
    }
    bool askYesNo(std::string_view text, std::string_view caption) override
    {
        const bool yes = inner_.askYesNo(text, caption);
        recorder_.add(ReplayEventKind::Answer, yes ? 1 : 0);
        return yes;
    }
    bool takeExitRequest() override
    {
        const bool taken = inner_.takeExitRequest();
        if (taken) recorder_.add(ReplayEventKind::Exit);
        return taken;
    }

    // Everything else changes nothing the rules read back.
    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override
    {
        inner_.showMessage(text, caption, icon);
    }
    FileChoice chooseSaveFile(const FileDialogRequest& request) override
    {
        return inner_.chooseSaveFile(request);
    }
    FileChoice chooseOpenFile(const FileDialogRequest& request) override
    {
        return inner_.chooseOpenFile(request);
    }
    bool enterTitleAndDescription(TitleBoxMode mode, std::string& title, std::string& description) override
    {
        return inner_.enterTitleAndDescription(mode, title, description);
    }
    void showCampaignInformation(const CampaignInformation& info) override
    {
        inner_.showCampaignInformation(info);
    }
    void refreshStatus() override { inner_.refreshStatus(); }
    void showWarning(int code) override { inner_.showWarning(code); }
    void redrawColourButton() override { inner_.redrawColourButton(); }
    void saveGameInteractively() override { inner_.saveGameInteractively(); }
    void refreshTerritoryColors(int territory) override { inner_.refreshTerritoryColors(territory); }
    void flashTerritory(int territory) override { inner_.flashTerritory(territory); }
    void flashTerritoryAndPause(int territory) override { inner_.flashTerritoryAndPause(territory); }
    void invalidateContinentLabel(int continent) override { inner_.invalidateContinentLabel(continent); }
    void updateConnectorColour() override { inner_.updateConnectorColour(); }
    void advanceGameOverMarquee() override { inner_.advanceGameOverMarquee(); }
    void playSound(SoundEvent event) override { inner_.playSound(event); }
    void pause(int milliseconds) override { inner_.pause(milliseconds); }
    void setWindowTitle(std::string_view title) override { inner_.setWindowTitle(title); }
    void endGame() override { inner_.endGame(); }
    void advanceCampaign() override { inner_.advanceCampaign(); }
    void logEvent(const GameLogEntry& entry) override { inner_.logEvent(entry); }

private:
    GameUi& inner_;
    ReplayRecorder& recorder_;
};

}  // namespace orv
