#pragma once

#include <gtest/gtest.h>

#include "rules/game_step.h"
#include "support/named_states_io.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv::testing {

// Two continents 1-2-3 | 4-5-6 in a chain, plus 1-3; two human players at
// a fast game speed (no pacing stops), Pure Logic so battles are fixed.
class GameStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = makeGame({3, 3});
        linkChain(*g);
        link(*g, 1, 3);
        setPlayers(*g, {Human, Human});
        g->settings.rules.attackScoring = ScoringPureLogic;
        g->display.stepIntervalMs = 200;
        g->flags.startingPlayer = 1;
    }

    void step(int clicked = 0) { gameStep(*g, ui, clicked); }
    void exitAndStep(int clicked = 0)
    {
        ui.pressExit();
        step(clicked);
    }
    GamePhase phase() const { return g->state.gamePhase; }
    int armies(int t) const { return g->territories[t].armies; }
    int owner(int t) const { return g->territories[t].owner; }

    // Player 1 to move in phase p with the board given.
    void at(GamePhase p, std::initializer_list<std::pair<int, int>> board)
    {
        setBoard(*g, board);
        g->state.gamePhase = p;
        g->step.phaseEntered = 0;
    }

    std::unique_ptr<Game> g;
    RecordingUi ui;
};

}  // namespace orv::testing
