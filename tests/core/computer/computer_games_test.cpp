/*
 * Plays whole games between computer players, one for each combination of settings in the table,
 * until somebody wins. A synthetic map is filled with players whose kind and intelligence follow
 * from their slot, then gameStep is called over and over. After each step the board is checked for
 * consistency, so a failure names the first step that broke it and not some later symptom.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/model_ops.h"
#include "pairs_fixture.h"
#include "rules/game_step.h"
#include "support/recording_ui.h"
#include "synthetic_map.h"

namespace orv {
namespace {

using testing::RecordingUi;

// What every step of a game in progress must leave behind; empty when it holds.
std::string brokenInvariant(const Game& g)
{
    // During set-up territories may still lack an owner or armies, so the check would fail without
    // cause.
    if (isSetUpPhase(g.state.gamePhase) || g.state.gamePhase == GamePhase::Held) return {};
    for (int t = 1; t <= g.territoryCount; ++t) {
        const Territory& ter = g.territories[t];
        // The slot is tested first because the owner is then used as an index into playerRecords.
        if (!isPlayerSlot(ter.owner) || g.playerRecords[ter.owner].status != StatusActive)
            return "territory " + std::to_string(t) + " owner " + std::to_string(ter.owner);
        // The upper bound catches army counts that run away or overflow.
        if (ter.armies < 1 || ter.armies > 100000)
            return "territory " + std::to_string(t) + " armies " + std::to_string(ter.armies);
    }
    return {};
}

struct GameCase {
    const char* name;
    uint32_t seed;
    int players;
    int intelligence;  // of every player; -1: 0, 3, 6, 9, ... by slot
    int freeMoveMode;
    int blockadeMode;
    int teamPlay;
    int territorySelection;
    int attackScoring;
    int bonusArmiesMode;
};

class ComputerGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(ComputerGames, PlayToAWinnerKeepingEveryTerritoryOwnedAndManned)
{
    const GameCase& c = GetParam();
    auto g = testing::syntheticGame(10, 6, 5, c.seed);
    for (int p = 1; p <= kPlayerSlots; ++p) g->playerRecords[p].status = p <= c.players ? StatusActive : 0;
    for (int p = 1; p <= c.players; ++p) {
        // For -1 the slots 1 to 8 get 0, 3, 6, 9, 1, 4, 7 and 10; the remainder by 11 keeps the
        // value within 0 to 10.
        const int intelligence = c.intelligence >= 0 ? c.intelligence : (3 * (p - 1)) % 11;
        testing::setComputer(*g, p, Aggressive + (p - 1) % 3, intelligence, (p - 1) % 6, (p - 1) % 3);
        // Pairs neighbouring slots: 1 and 2 are team 1, 3 and 4 team 2. It is set even in the
        // cases with teamPlay off.
        g->playerRecords[p].team = (p + 1) / 2;
    }
    g->settings.rules.freeMoveMode = c.freeMoveMode;
    g->settings.rules.blockadeMode = c.blockadeMode;
    g->settings.rules.teamPlay = c.teamPlay;
    g->settings.rules.attackScoring = c.attackScoring;
    g->settings.rules.bonusArmiesMode = c.bonusArmiesMode;
    g->settings.start.territorySelection = c.territorySelection;
    g->display.stepIntervalMs = 100;

    RecordingUi ui;
    int steps = 0;
    // The limit turns a game that never ends into a failed test instead of a hang.
    for (; steps < 200000 && g->state.gamePhase != GamePhase::GameWon; ++steps) {
        gameStep(*g, ui, 0);
        // Without this the recorded calls would pile up over as many as 200000 steps.
        ui.calls.clear();
        const std::string broken = brokenInvariant(*g);
        // The counter is raised only after the loop body, hence the + 1.
        ASSERT_TRUE(broken.empty()) << broken << " after step " << steps + 1;
    }
    EXPECT_EQ(g->state.gamePhase, GamePhase::GameWon) << "no winner after " << steps << " steps";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ComputerGames,
    ::testing::Values(GameCase{"Defaults", 1, 4, 8, FreeMovesOne, BlockadeNone, 0, SelectionRandom,
                               ScoringWeighted, BonusEscalating5},
                      GameCase{"EveryIntelligenceClaiming", 2, 8, -1, FreeMovesUnlimited, BlockadeNone, 0,
                               SelectionEachPlayer, ScoringDice, BonusFixed10},
                      GameCase{"BlockadesAndTwoMoves", 3, 6, 9, FreeMovesTwo, BlockadeEverySecond, 0,
                               SelectionSemiRandom, ScoringEvenChances, BonusNone},
                      GameCase{"Teams", 4, 6, 7, FreeMovesUnlimitedIfCaptured, BlockadeRandomHigh, 1,
                               SelectionRandom, ScoringPureLogic, BonusEscalating10},
                      GameCase{"WeakPlayersWildDice", 5, 5, 2, FreeMovesOneIfCaptured, BlockadeNone, 0,
                               SelectionRandom, ScoringWildlyRandom, BonusFixed5},
                      GameCase{"MovesAnywhere", 6, 4, 8, 10, BlockadeNone, 0, SelectionRandom,
                               ScoringWeighted, BonusEscalating5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
