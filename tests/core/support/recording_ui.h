/*
 * Stands in for the screen and the person at it, so that game code can run in a test without a
 * window. Each override goes through record(), which appends to one list, and so the order between
 * different kinds of call can be checked. Overrides that need an answer record the question first
 * and then draw the answer through take(). A test fills the queues before it runs the game code
 * and reads the list afterwards with the query helpers, which find calls by the exact name given
 * to record().
 */
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"
#include "port/game_ui.h"

namespace orv::testing {

// A GameUi that records every call in order and answers questions from
// queues the test fills. An empty queue gives the answer a person would give
// by confirming at once: the army-count box its maximum, the starting-player
// dialog "Select a Random Player" (0), a yes/no question No. Exit is a
// request that the next takeExitRequest() consumes, as in the program.
class RecordingUi : public GameUi {
public:
    // One recorded call. Enum arguments are stored as their numbers, and two texts are joined by a
    // bar, as in "text|caption".
    struct Call {
        std::string name;
        std::vector<int> args;
        std::string text;  // titles, questions and messages

        // Lets a test compare whole calls, or whole lists of them, with one EXPECT_EQ.
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;
    // When set, the phase of this game at every sound request.
    const Game* watched = nullptr;
    // Grows by one per sound while watched is set, so it lines up with sounds() only if watched
    // was set before the first sound and calls was not cleared since.
    std::vector<GamePhase> phasesAtSounds;
    std::deque<int> armyCounts;
    std::deque<int> startingPlayers;
    std::deque<bool> yesNoAnswers;
    // Shared by the save and the open dialog, so choices must be queued in the order in which the
    // dialogs will appear.
    std::deque<FileChoice> fileChoices;
    bool exitRequested = false;

    void pressExit() { exitRequested = true; }
    // Forgets the calls alone: queued answers, phasesAtSounds and a pending exit request remain.
    void clear() { calls.clear(); }

    // A misspelt name is not an error; it simply counts 0.
    int count(std::string_view name) const
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
    }
    // The first argument of every call of that name, in order.
    std::vector<int> argsOf(std::string_view name) const
    {
        // Calls without arguments are left out, so the result can be shorter than count() for the
        // same name.
        std::vector<int> out;
        for (const Call& c : calls)
            if (c.name == name && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }
    // The first call of that name, or nullptr.
    const Call* first(std::string_view name) const
    {
        // The pointer leads into the calls vector, so it must not be used after another call is
        // recorded or after clear().
        for (const Call& c : calls)
            if (c.name == name) return &c;
        return nullptr;
    }
    std::vector<SoundEvent> sounds() const
    {
        std::vector<SoundEvent> events;
        for (int e : argsOf("playSound")) events.push_back(static_cast<SoundEvent>(e));
        return events;
    }
    std::vector<int> warnings() const { return argsOf("showWarning"); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.name);
        return out;
    }

    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override
    {
        record("showMessage", {static_cast<int>(icon)}, std::string(text) + "|" + std::string(caption));
    }
    void refreshStatus() override { record("refreshStatus"); }
    void showWarning(int code) override { record("showWarning", {code}); }
    void redrawColourButton() override { record("redrawColourButton"); }
    int askArmyCount(int minimum, int maximum) override
    {
        // The arguments keep the range that was asked for. A queued answer is returned as it is,
        // even outside that range.
        record("askArmyCount", {minimum, maximum});
        return take(armyCounts, maximum);
    }
    int chooseStartingPlayer() override
    {
        record("chooseStartingPlayer");
        return take(startingPlayers, 0);
    }
    bool askYesNo(std::string_view text, std::string_view caption) override
    {
        record("askYesNo", {}, std::string(text) + "|" + std::string(caption));
        return take(yesNoAnswers, false);
    }
    FileChoice chooseSaveFile(const FileDialogRequest& request) override
    {
        record("chooseSaveFile", {}, request.title);
        return take(fileChoices, FileChoice{});
    }
    FileChoice chooseOpenFile(const FileDialogRequest& request) override
    {
        record("chooseOpenFile", {}, request.title);
        return take(fileChoices, FileChoice{});
    }
    bool enterTitleAndDescription(TitleBoxMode mode, std::string&, std::string&) override
    {
        // Acts as a cancelled box: both strings are left as the caller passed them.
        record("enterTitleAndDescription", {static_cast<int>(mode)});
        return false;
    }
    void showCampaignInformation(const CampaignInformation& info) override
    {
        record("showCampaignInformation", {info.scenarioNumber, info.scenarioCount});
    }
    void saveGameInteractively() override { record("saveGameInteractively"); }
    void refreshTerritoryColors(int territory) override { record("refreshTerritoryColors", {territory}); }
    void flashTerritory(int territory) override { record("flashTerritory", {territory}); }
    void flashTerritoryAndPause(int territory) override { record("flashTerritoryAndPause", {territory}); }
    void invalidateContinentLabel(int continent) override { record("invalidateContinentLabel", {continent}); }
    void updateConnectorColour() override { record("updateConnectorColour"); }
    void advanceGameOverMarquee() override { record("advanceGameOverMarquee"); }
    void playSound(SoundEvent event) override
    {
        record("playSound", {static_cast<int>(event)});
        // Reads the phase at the moment of the sound, which the finished game could no longer
        // tell.
        if (watched) phasesAtSounds.push_back(watched->state.gamePhase);
    }
    // Returns at once, so tests do not wait for the game's delays.
    void pause(int milliseconds) override { record("pause", {milliseconds}); }
    void setWindowTitle(std::string_view title) override { record("setWindowTitle", {}, std::string(title)); }
    bool takeExitRequest() override
    {
        const bool was = exitRequested;
        exitRequested = false;
        // Each poll is recorded, with 1 if it consumed a request and 0 if not; names() therefore
        // contains the polls too.
        record("takeExitRequest", {was ? 1 : 0});
        return was;
    }
    void endGame() override { record("endGame"); }
    void advanceCampaign() override { record("advanceCampaign"); }

private:
    void record(std::string name, std::vector<int> args = {}, std::string text = {})
    {
        calls.push_back({std::move(name), std::move(args), std::move(text)});
    }
    // Answers from the front of the queue, or with the fallback once it is empty. With armyCounts
    // holding just 3, a first question for 1 to 7 gets 3 and a second gets 7.
    template <typename T>
    static T take(std::deque<T>& queue, T fallback)
    {
        if (queue.empty()) return fallback;
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

}  // namespace orv::testing
