// A game saved at any point of play loads back to the same state and then
// plays on exactly as the game it was saved from.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "model/model_ops.h"
#include "persistence/saved_game.h"
#include "recording_ports.h"
#include "rules/game_step.h"
#include "support/named_states_io.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::RecordingUi;

constexpr int kFirstSeed = 7;
constexpr int kPlayOnSeed = 4242;
constexpr int kPlayOnSteps = 80;
constexpr int kSearchSteps = 5000;

// Three continents 1-2-3 | 4-5-6 | 7-8 in a chain with a few cross links,
// two players, every rule that draws from the generator switched on.
std::unique_ptr<Game> newGame(int secondKind, int32_t selection)
{
    auto g = testing::makeGame({3, 3, 2}, kFirstSeed);
    testing::linkChain(*g);
    testing::link(*g, 1, 3);
    testing::link(*g, 4, 6);
    testing::link(*g, 2, 5);
    testing::setPlayers(*g, {Human, secondKind});
    g->settings.start.territorySelection = selection;
    g->settings.rules.attackScoring = ScoringWeighted;
    g->settings.rules.blockadeMode = BlockadeRandomHigh;
    g->settings.rules.randomRebellions = 121;
    g->settings.rules.randomPlagues = 1;
    g->settings.rules.freeMoveMode = FreeMovesTwo;
    g->display.stepIntervalMs = 200;
    g->state.gamePhase = GamePhase::SetUp;
    g->state.roundNumber = 0;
    return g;
}

// What the program holds after loading the map of a saved game: the map's
// territories and continents, nothing of the game yet.
// What the program holds after loading the map of a saved game: the map's
// territories and continents, and whatever the game played before left in the
// records that a saved game does not hold.
std::unique_ptr<Game> sameMapAfterAnotherGame(int secondKind, int32_t selection)
{
    auto g = newGame(secondKind, selection);
    g->flags = GameFlagsBlock{};
    g->state = GameStateBlock{};
    g->rng.seed(1);
    g->step = StepState{1, 2, 4, WarnNotAdjacent, 1, GamePhase::SelectDonor};
    g->computer.lastFreeMoveFrom = 3;
    g->computer.lastFreeMoveTo = 2;
    g->computer.candidatePairs[1] = {1, 2};
    for (int t = 1; t <= g->territoryCount; ++t) g->startSnapshot[t] = {2, 9};
    return g;
}

struct Input {
    int click = 0;
    bool exit = false;
};

bool own(const Game& g, int t)
{
    return g.territories[t].owner == g.state.currentPlayer;
}

// Enemy neighbours of t that an attack may reach now.
std::vector<int> targetsOf(const Game& g, int t)
{
    std::vector<int> out;
    for (int n : neighboursOf(g, t))
        if (!own(g, n) &&
            (g.state.blockadeActive != 1 || g.territories[n].continent == g.territories[t].continent))
            out.push_back(n);
    return out;
}

// A player at the keyboard who places on the front, attacks from the biggest
// army while it has three or more, moves armies once in a while and presses
// Exit when done. Decided from the game before the step.
Input humanInput(const Game& g)
{
    const GameStateBlock& s = g.state;
    const int T = g.territoryCount;
    switch (s.gamePhase) {
        case GamePhase::Claiming:
            for (int t = 1; t <= T; ++t)
                if (g.territories[t].owner == 0) return {t};
            return {};
        case GamePhase::PlaceSelect:
            for (int t = 1; t <= T; ++t)
                if (own(g, t) && enemyNeighbourCount(g, t) > 0) return {t};
            return {};
        case GamePhase::SelectAttacker: {
            int best = 0;
            for (int t = 1; t <= T; ++t)
                if (own(g, t) && g.territories[t].armies >= 3 && !targetsOf(g, t).empty() &&
                    (best == 0 || g.territories[t].armies > g.territories[best].armies))
                    best = t;
            return best == 0 ? Input{0, true} : Input{best};
        }
        case GamePhase::SelectDefender: {
            const auto targets = targetsOf(g, s.fromTerritory);
            return targets.empty() ? Input{0, true} : Input{targets.front()};
        }
        case GamePhase::ContinueAttack:
            return g.territories[s.fromTerritory].armies >= 3 ? Input{s.toTerritory} : Input{0, true};
        case GamePhase::SelectDonor:
            for (int t = 1; t <= T; ++t)
                if (own(g, t) && g.territories[t].armies >= 2 && enemyNeighbourCount(g, t) == 0) return {t};
            return {0, true};
        case GamePhase::SelectReceiver:
            for (int n : neighboursOf(g, s.fromTerritory))
                if (own(g, n)) return {n};
            return {0, true};
        case GamePhase::GameWon:
            return {0, s.markedTerritory == 0};
        default:
            return {};
    }
}

Input nextInput(const Game& g)
{
    if (isSetUpPhase(g.state.gamePhase) && g.state.gamePhase != GamePhase::Claiming) return {};
    return isHuman(g.playerRecords[g.state.currentPlayer]) ? humanInput(g) : Input{};
}

void play(Game& g, RecordingUi& ui, Input in)
{
    if (in.exit) ui.pressExit();
    gameStep(g, ui, in.click);
}

std::vector<uint8_t> storedBytes(const Game& g)
{
    return encodeSavedGame(g, g.palette);
}

// Everything the two games show or keep: every stored field, the generator
// and what each said to its port.
void expectSameGame(const Game& a, const RecordingUi& aUi, const Game& b, const RecordingUi& bUi,
                    const std::string& when)
{
    ASSERT_EQ(a.state.gamePhase, b.state.gamePhase) << when;
    ASSERT_EQ(a.state.currentPlayer, b.state.currentPlayer) << when;
    ASSERT_EQ(a.state.roundNumber, b.state.roundNumber) << when;
    ASSERT_EQ(a.state.armiesToPlace, b.state.armiesToPlace) << when;
    for (int t = 1; t <= a.territoryCount; ++t) {
        ASSERT_EQ(a.territories[t].owner, b.territories[t].owner) << when << ", territory " << t;
        ASSERT_EQ(a.territories[t].armies, b.territories[t].armies) << when << ", territory " << t;
    }
    ASSERT_TRUE(storedBytes(a) == storedBytes(b)) << when;
    ASSERT_EQ(a.rng.state, b.rng.state) << when;
    ASSERT_EQ(aUi.names(), bUi.names()) << when;
    ASSERT_TRUE(aUi.calls == bUi.calls) << when;
}

struct PlayOnCase {
    const char* name;
    GamePhase phase;    // the phase the game is saved in
    int secondKind;     // Human, or a computer personality
    int32_t selection;  // "Territory Selection"
    bool computerToMove = false;
    bool pause = false;                                // paused with "Pause Game" before saving
    std::optional<GamePhase> storedAs = std::nullopt;  // set before saving: no save between steps finds it
};

void PrintTo(const PlayOnCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayOn : public ::testing::TestWithParam<PlayOnCase> {
protected:
    std::filesystem::path folder = testing::freshFolder("saves");
    std::string path = (folder / "game.sav").string();
    testing::RecordingPorts ports;
};

// The save points whose step variables a load can give back: no warning
// showing, a new round's blockade not drawn yet, the blockade banner just up,
// the attacker prompt worked on once. The other step variables are set by the
// phase that reads them.
bool atLoadableSavePoint(const Game& g)
{
    const StepState& step = g.step;
    if (step.pendingWarning != 0) return false;
    switch (g.state.gamePhase) {
        case GamePhase::RoundStart:
            return step.phaseEntered == 1;
        case GamePhase::BlockadeRound:
            return step.phaseEntered == 0 && step.roundBannerTicks == 1;
        case GamePhase::SelectAttacker:
            return step.phaseEntered == 0;
        default:
            return true;
    }
}

// Plays from New Game until the game stands, between two steps, in the phase
// wanted, at a save point a load can resume.
bool playUntil(Game& g, RecordingUi& ui, const PlayOnCase& c)
{
    for (int i = 0; i < kSearchSteps; ++i) {
        const bool computer = !isHuman(g.playerRecords[g.state.currentPlayer]);
        if (g.state.gamePhase == c.phase && computer == c.computerToMove && atLoadableSavePoint(g))
            return true;
        if (g.flags.noGame == 1) return false;
        play(g, ui, nextInput(g));
    }
    return false;
}

TEST_P(PlayOn, ReloadedGamePlaysOnAsTheOriginal)
{
    const PlayOnCase& c = GetParam();
    auto original = newGame(c.secondKind, c.selection);
    RecordingUi setupUi;
    ASSERT_TRUE(playUntil(*original, setupUi, c)) << "never saved in phase " << c.phase;
    if (c.storedAs) original->state.gamePhase = *c.storedAs;
    const auto savedPhase = static_cast<int32_t>(original->state.gamePhase);
    if (c.pause) pauseGame(*original);

    ASSERT_EQ(writeSavedGame(*original, original->palette, path, ports), 1);
    EXPECT_EQ(testing::int32At(testing::fileBytes(path), 65080 + 8 * 8 + 4), savedPhase)
        << "a paused game is stored in the phase it was paused in";
    if (c.pause) {
        RecordingUi resumeUi;
        resumeUi.pressExit();
        ASSERT_TRUE(resumePausedGame(*original, resumeUi));
    }

    auto reloaded = sameMapAfterAnotherGame(c.secondKind, c.selection);
    ASSERT_EQ(readSavedGameFile(*reloaded, path, ports), LoadOutcome::Loaded);
    reloaded->flags.noGame = 0;  // as the load sequence does
    reloaded->flags.busy = 0;
    EXPECT_TRUE(storedBytes(*reloaded) == storedBytes(*original)) << "every stored field";
    for (int t = 1; t <= original->territoryCount; ++t) {
        EXPECT_EQ(reloaded->startSnapshot[t].owner, original->territories[t].owner) << t;
        EXPECT_EQ(reloaded->startSnapshot[t].armies, original->territories[t].armies) << t;
    }
    EXPECT_EQ(reloaded->computer.lastFreeMoveFrom, 0);
    EXPECT_EQ(reloaded->computer.candidatePairs[1], CandidatePair{});

    original->rng.seed(kPlayOnSeed);
    reloaded->rng.seed(kPlayOnSeed);
    RecordingUi originalUi;
    RecordingUi reloadedUi;
    for (int i = 0; i < kPlayOnSteps; ++i) {
        const Input in = nextInput(*original);
        play(*original, originalUi, in);
        play(*reloaded, reloadedUi, in);
        expectSameGame(*original, originalUi, *reloaded, reloadedUi, "step " + std::to_string(i + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PlayOn,
    ::testing::Values(
        PlayOnCase{"SetUp", GamePhase::SetUp, Human, SelectionRandom},
        PlayOnCase{"Claiming", GamePhase::Claiming, Human, SelectionEachPlayer},
        PlayOnCase{"ClaimingComputerToMove", GamePhase::Claiming, Balanced, SelectionEachPlayer, true},
        PlayOnCase{"RoundStart", GamePhase::RoundStart, Human, SelectionRandom},
        PlayOnCase{"BlockadeRound", GamePhase::BlockadeRound, Human, SelectionRandom},
        PlayOnCase{"TurnStart", GamePhase::TurnStart, Human, SelectionRandom},
        PlayOnCase{"PlaceSelect", GamePhase::PlaceSelect, Human, SelectionRandom},
        PlayOnCase{"PlaceAmount", GamePhase::PlaceSelect, Human, SelectionRandom, false, false,
                   GamePhase::PlaceAmount},
        PlayOnCase{"SelectAttacker", GamePhase::SelectAttacker, Human, SelectionRandom},
        PlayOnCase{"SelectDefender", GamePhase::SelectDefender, Human, SelectionRandom},
        PlayOnCase{"Attack", GamePhase::Attack, Human, SelectionRandom},
        PlayOnCase{"ContinueAttack", GamePhase::ContinueAttack, Human, SelectionRandom},
        PlayOnCase{"SelectDonor", GamePhase::SelectDonor, Human, SelectionRandom},
        PlayOnCase{"SelectReceiver", GamePhase::SelectReceiver, Human, SelectionRandom},
        PlayOnCase{"FreeMove", GamePhase::FreeMove, Human, SelectionRandom},
        PlayOnCase{"EndTurn", GamePhase::EndTurn, Human, SelectionRandom},
        PlayOnCase{"ComputerAttack", GamePhase::Attack, Aggressive, SelectionRandom, true},
        PlayOnCase{"ComputerFreeMove", GamePhase::FreeMove, Defensive, SelectionRandom, true},
        PlayOnCase{"PausedSelectingTheAttacker", GamePhase::SelectAttacker, Human, SelectionRandom, false,
                   true},
        PlayOnCase{"PausedInAComputerTurn", GamePhase::FreeMove, Balanced, SelectionRandom, true, true},
        PlayOnCase{"Won", GamePhase::GameWon, Human, SelectionRandom}),
    [](const auto& info) { return std::string(info.param.name); });

class LoadedGame : public ::testing::Test {
protected:
    // A two-human game played into its second round, saved with the attacker
    // prompt up, and loaded again.
    void SetUp() override
    {
        auto original = newGame(Human, SelectionRandom);
        RecordingUi setupUi;
        for (int i = 0; i < kSearchSteps; ++i) {
            if (original->state.roundNumber >= 2 && original->state.gamePhase == GamePhase::SelectAttacker &&
                atLoadableSavePoint(*original))
                break;
            play(*original, setupUi, nextInput(*original));
        }
        ASSERT_EQ(original->state.gamePhase, GamePhase::SelectAttacker);
        saved = std::move(original);
        ASSERT_EQ(writeSavedGame(*saved, saved->palette, path, ports), 1);
        g = sameMapAfterAnotherGame(Human, SelectionRandom);
        ASSERT_EQ(readSavedGameFile(*g, path, ports), LoadOutcome::Loaded);
        g->flags.noGame = 0;
        g->flags.busy = 0;
    }

    std::filesystem::path folder = testing::freshFolder("saves");
    std::string path = (folder / "game.sav").string();
    testing::RecordingPorts ports;
    std::unique_ptr<Game> saved;
    std::unique_ptr<Game> g;
    RecordingUi ui;
};

TEST_F(LoadedGame, RestartGoesBackToTheLoadedPosition)
{
    for (int i = 0; i < 40; ++i) play(*g, ui, nextInput(*g));
    g->state.gamePhase = GamePhase::Restart;
    play(*g, ui, {});
    EXPECT_EQ(g->state.gamePhase, GamePhase::RoundStart) << "restarted in one step";
    EXPECT_EQ(g->state.roundNumber, 1);
    for (int t = 1; t <= g->territoryCount; ++t) {
        EXPECT_EQ(g->territories[t].owner, saved->territories[t].owner) << t;
        EXPECT_EQ(g->territories[t].armies, saved->territories[t].armies) << t;
    }
}

TEST_F(LoadedGame, TheAttackerPromptCountsAsShown)
{
    // The first Exit after loading ends the attacks, as it would have in the
    // game that was saved.
    ui.pressExit();
    play(*g, ui, {});
    EXPECT_EQ(g->state.gamePhase, GamePhase::SelectDonor);
}

TEST_F(LoadedGame, AGamePausedInAnotherProgramResumesAtItsPlayersTurnStart)
{
    // Files of other writers may hold the pause itself, without the phase.
    auto bytes = testing::fileBytes(path);
    testing::putInt32At(bytes, 65080 + 8 * 8 + 4, static_cast<int32_t>(GamePhase::Held));
    testing::writeBytes(path, bytes);
    ASSERT_EQ(readSavedGameFile(*g, path, ports), LoadOutcome::Loaded);
    g->flags.noGame = 0;
    play(*g, ui, {});
    EXPECT_EQ(g->state.gamePhase, GamePhase::Held) << "held until Exit";
    EXPECT_FALSE(resumePausedGame(*g, ui));
    ui.pressExit();
    ASSERT_TRUE(resumePausedGame(*g, ui));
    EXPECT_EQ(g->state.gamePhase, GamePhase::TurnStart);
    EXPECT_EQ(g->state.currentPlayer, saved->state.currentPlayer);
}

TEST(PauseGame, PausingTwiceKeepsTheFirstPhase)
{
    auto g = newGame(Human, SelectionRandom);
    g->state.gamePhase = GamePhase::SelectDonor;
    pauseGame(*g);
    pauseGame(*g);
    RecordingUi ui;
    ui.pressExit();
    ASSERT_TRUE(resumePausedGame(*g, ui));
    EXPECT_EQ(g->state.gamePhase, GamePhase::SelectDonor);
    EXPECT_EQ(ui.count("refreshStatus"), 1);
}

}  // namespace
}  // namespace orv
