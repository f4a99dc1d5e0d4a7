// A game with a human, scripted through the port, recorded and played again.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "map/map_files.h"
#include "map/map_image.h"
#include "model/text_field.h"
#include "persistence/defaults.h"
#include "persistence/saved_game.h"
#include "port/quiet_ui.h"
#include "replay/position_line.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "rules/game_step.h"
#include "support/recording_ui.h"

namespace orv {
namespace {

// What the test did to the game besides its steps.
struct Interventions {
    // Compared with a loop counter that starts at 1, so 0 can never match. The counter counts
    // rounds of the loop; a pause adds one recorded step of its own within its round.
    int64_t settingsChangeAt = 0;  // 0: never
    int64_t pauseAt = 0;
    int64_t resumeAfter = 0;  // ticks held while paused
    int64_t restartAt = 0;
};

// A game on the built-in map with the human in slot 1, recorded as the shell
// records it: the steps' trace and the replay's text.
struct RecordedGame {
    // One position line for each gameStep call, the one made while paused included, so its size
    // equals the recorder's step count.
    std::vector<std::string> trace;
    std::string text;
    // On the heap, so references to the game stay valid when the RecordedGame itself is moved.
    std::unique_ptr<Game> game = std::make_unique<Game>();
};

// Plays up to the given number of rounds, handing each input to the recorder and to the game
// alike. The result is fixed by the seed and the interventions, so a test can compare its trace
// with that of the replay.
RecordedGame playRecorded(uint32_t seed, int64_t steps, const Interventions& what = {})
{
    RecordedGame out;
    Game& g = *out.game;
    applyDefaultPalette(g);
    applyDefaults(g);
    for (int p = 1; p <= 4; ++p) {
        g.playerRecords[p].status = StatusActive;
        g.playerRecords[p].kind = p == 1 ? Human : Balanced;
    }
    g.settings.start.selectStartingPlayer = 1;
    g.state.mapSource = MapSource::Orvantis;
    MapImage image;
    QuietUi quiet;
    EXPECT_TRUE(loadMap(g, image, quiet));
    deriveMapTables(g, image);
    for (int t = 1; t <= g.territoryCount; ++t) g.territories[t].owner = 0;
    g.flags.noGame = 0;
    g.flags.busy = 0;
    enterPhase(g, GamePhase::SetUp);
    repairLoadedGame(g);
    // Seeded before the recorder is given the game, since the replay has to begin from the same
    // random state as the first step here.
    g.rng.seed(seed);

    ReplayRecorder recorder;
    recorder.beginNewGame(g);
    testing::RecordingUi screen;
    screen.startingPlayers.push_back(2);
    // gameStep asks its questions through this wrapper, so the scripted answers reach the recorder
    // as well as the game.
    RecordingGameUi ui(screen, recorder);
    // The person's clicks, army counts and Exits, from a generator of the test's own.
    uint32_t script = seed * 2654435761u + 1;
    // Unsigned arithmetic wraps modulo 2^32. The lowest bit of this sequence merely alternates, so
    // the low eight bits are dropped before the remainder is taken. The result lies in 0 to n - 1,
    // and n must not be 0.
    auto draw = [&script](uint32_t n) {
        script = script * 1103515245u + 12345u;
        return (script >> 8) % n;
    };
    // A game that ends sooner stops the loop, so the trace can be shorter than the steps asked
    // for.
    for (int64_t n = 1; n <= steps && g.flags.noGame == 0; ++n) {
        if (n == what.settingsChangeAt) {
            g.settings.rules.attackScoring = ScoringPureLogic;
            g.display.stepIntervalMs = 200;
            g.playerRecords[2].kind = Aggressive;
            // The space and the percent sign make the name need escaping in the text, where it is
            // expected as Red%20100%25.
            setText(g.playerRecords[2].name, "Red 100%");
            recorder.noteSettings(g);
        }
        if (n == what.pauseAt) {
            pauseGame(g);
            recorder.pause(g);
            // Ticks while paused wait for Exit; clicks still reach the step.
            for (int64_t held = 0; held < what.resumeAfter; ++held) EXPECT_FALSE(resumePausedGame(g, screen));
            // The recorder is told of the step before it runs and again afterwards, so whatever
            // the wrapper notes during gameStep falls between the two calls.
            recorder.step(g, 5);
            gameStep(g, ui, 5);
            recorder.stepped(g);
            out.trace.push_back(positionLine(g, recorder.steps()));
            screen.pressExit();
            // Given the bare screen and not the recording wrapper: this Exit ends the pause, and
            // the text is expected to hold only pause, step 5 and resume.
            EXPECT_TRUE(resumePausedGame(g, screen));
            recorder.resume(g);
        }
        if (n == what.restartAt) {
            // "Restart Current Game": back to the dealt position, then one step.
            recorder.restart(g);
            enterPhase(g, GamePhase::Restart);
        }
        // Refilled only when empty, with a count from 1 to 6.
        if (screen.armyCounts.empty()) screen.armyCounts.push_back(static_cast<int>(1 + draw(6)));
        if (draw(12) == 0) screen.pressExit();
        // Three rounds in five click a territory from 1 to territoryCount; the others pass 0 for
        // no click. The second draw is made only for a click.
        const int clicked =
            draw(5) < 3 ? static_cast<int>(1 + draw(static_cast<uint32_t>(g.territoryCount))) : 0;
        recorder.step(g, clicked);
        gameStep(g, ui, clicked);
        recorder.stepped(g);
        out.trace.push_back(positionLine(g, recorder.steps()));
        screen.clear();
    }
    out.text = recorder.text();
    return out;
}

// Returns the position lines of the replayed game. If the text cannot be parsed the result is
// empty and failure holds the reason; otherwise failure is what playWholeReplay returned, empty on
// success.
std::vector<std::string> replayTrace(const std::string& text, std::string& failure)
{
    Replay replay;
    if (!parseReplay(text, replay, failure)) return {};
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* trace = open_memstream(&buffer, &size);
    failure = playWholeReplay(replay, trace);
    // The stream sets buffer and size reliably only once flushed or closed, so this must come
    // before they are read. The buffer then belongs to the caller and is freed below.
    std::fclose(trace);
    std::vector<std::string> lines;
    std::istringstream in(std::string(buffer, size));
    std::free(buffer);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Replay, AGameWithAHumanPlaysAgainStepForStep)
{
    for (const uint32_t seed : {7u, 1234u}) {
        const RecordedGame played = playRecorded(seed, 2500);
        // These checks make sure the recording holds an army count, an Exit and the choice of
        // first player; without them equal traces would prove less.
        ASSERT_NE(played.text.find("\ncount "), std::string::npos);  // the human placed armies
        ASSERT_NE(played.text.find("\nexit\n"), std::string::npos);
        ASSERT_NE(played.text.find("\nfirst 2\n"), std::string::npos);
        std::string failure;
        const std::vector<std::string> replayed = replayTrace(played.text, failure);
        EXPECT_EQ(failure, "");
        EXPECT_EQ(replayed, played.trace) << "seed " << seed;
        // Its last line is where the game stood when the replay was saved.
        ASSERT_FALSE(replayed.empty());
        EXPECT_EQ(replayed.back(), positionLine(*played.game, static_cast<int64_t>(played.trace.size())));
    }
}

TEST(Replay, ASettingsChangeAPauseAndARestartMidGamePlayAgain)
{
    // Settings change in round 600, pause in round 900 for four held ticks, restart in round 1200.
    // The pause added a step, so 1199 + 1 = 1200 lines precede the restart, and the first line
    // after it has index 1200.
    const RecordedGame played = playRecorded(99, 1500, {600, 900, 4, 1200});
    EXPECT_NE(played.text.find("\nrestart\nstep "), std::string::npos);
    // The restart (before the 1201st step, counting the click while paused)
    // takes the game back to its first round within a few steps.
    bool backToTheStart = false;
    for (size_t i = 1200; i < 1210 && i < played.trace.size(); ++i) {
        std::istringstream line(played.trace[i]);
        int step = 0, round = 0;
        line >> step >> round;
        backToTheStart = backToTheStart || round <= 1;
    }
    EXPECT_TRUE(backToTheStart);
    EXPECT_NE(played.text.find("\nsetting attackScoring 4\n"), std::string::npos);
    EXPECT_NE(played.text.find("\nsetting stepIntervalMs 200\n"), std::string::npos);
    EXPECT_NE(played.text.find("\nsetting player2.kind 2\n"), std::string::npos);
    EXPECT_NE(played.text.find("\nsetting player2.name Red%20100%25\n"), std::string::npos);
    EXPECT_NE(played.text.find("\npause\nstep 5\nresume\n"), std::string::npos);
    std::string failure;
    EXPECT_EQ(replayTrace(played.text, failure), played.trace);
    EXPECT_EQ(failure, "");
    Replay replay;
    ASSERT_TRUE(parseReplay(played.text, replay, failure));
    // Parsing and formatting again must give back the same text, character for character.
    EXPECT_EQ(formatReplay(replay), played.text);
}

// A game begun from a saved game starts the replay from that saved game.
TEST(Replay, AGameBegunFromASavedGameStartsFromIt)
{
    const RecordedGame first = playRecorded(5, 700);
    Game& g = *first.game;
    // The image playRecorded used is gone, and its colour table is needed here both for the saved
    // game and for the recorder.
    MapImage image;
    QuietUi quiet;
    ASSERT_TRUE(loadMap(g, image, quiet));
    deriveMapTables(g, image);
    // As Load Game leaves it: read back from the file's bytes.
    ASSERT_TRUE(decodeSavedGame(encodeSavedGame(g, image.colourTable), g));
    g.flags.noGame = 0;
    g.flags.busy = 0;
    ReplayRecorder recorder;
    recorder.beginFromPosition(g, image.colourTable);
    testing::RecordingUi screen;
    RecordingGameUi ui(screen, recorder);
    std::vector<std::string> trace;
    for (int n = 0; n < 400; ++n) {
        // Every third step clicks, beginning with territory 1 at n = 0. The recorder and gameStep
        // must be given the same value, or the replay would play a different game.
        recorder.step(g, n % 3 == 0 ? 1 + n % g.territoryCount : 0);
        gameStep(g, ui, n % 3 == 0 ? 1 + n % g.territoryCount : 0);
        recorder.stepped(g);
        trace.push_back(positionLine(g, recorder.steps()));
        screen.clear();
    }
    const std::string text = recorder.text();
    EXPECT_NE(text.find("\nsaved "), std::string::npos);
    std::string failure;
    EXPECT_EQ(replayTrace(text, failure), trace);
    EXPECT_EQ(failure, "");
}

// Changes the first occurrence only, and returns the text as it was if there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Replay, ADamagedOrChangedReplayIsRefusedWithItsReason)
{
    const RecordedGame played = playRecorded(3, 600);
    const std::string& good = played.text;
    const auto mapcheck = good.find("mapcheck ");
    const std::string checkLine = good.substr(mapcheck, good.find('\n', mapcheck) - mapcheck);
    const auto count = good.find("\ncount ");
    // Starts with the newline before the count and stops short of the one after it, so removing it
    // takes out exactly one line. The search starts at count + 1 to pass over that leading
    // newline.
    const std::string countLine = good.substr(count, good.find('\n', count + 1) - count);
    struct Case {
        std::string text;
        std::string reason;  // a part of the reason given
    };
    // Each case makes one change to a good recording. Some are refused by the parser, others only
    // once the replay is played; an answer left out and an answer nobody asked for give the same
    // reason.
    const Case cases[] = {
        {good.substr(0, good.size() - 40), "the file ends early"},
        {replaced(good, "orvantis-replay 1", "orvantis-replay 2"), "format 2 is not one this program reads"},
        {replaced(good, "\nconfig ", "\nconfig *"), "the configuration is damaged"},
        {"hello\n", "this is not a replay file"},
        {replaced(good, "\nevents\n", "\nevents\nstep -3\n"), "out of range"},
        {replaced(good, "\nevents\n", "\nevents\nsetting noSuchThing 1\n"), "no setting this program knows"},
        {replaced(good, "\nevents\n", "\nevents\nsetting attackScoring many\n"),
         "no setting this program knows"},
        {replaced(good, "\nevents\n", "\nevents\njump 4\n"), "unknown event \"jump\""},
        {replaced(good, checkLine, "mapcheck 42 0123456789abcdef"),
         "has changed since the game was recorded"},
        {replaced(good, countLine, ""), "no longer matches the game"},
        {replaced(good, "\nevents\n", "\nevents\ncount 3\n"), "no longer matches the game"},
        {replaced(good, "\nfinal 6", "\nfinal 7"), "ends in another position"},
    };
    for (const Case& c : cases) {
        // Catches a replacement whose search text was not found, which would otherwise test the
        // undamaged replay.
        ASSERT_NE(c.text, good) << c.reason;
        std::string failure;
        replayTrace(c.text, failure);
        EXPECT_NE(failure.find(c.reason), std::string::npos)
            << "wanted \"" << c.reason << "\", got \"" << failure << "\"";
    }
}

}  // namespace
}  // namespace orv
