/*
 * Fights real battles on a small four-territory map and checks the log entries they send to the
 * interface. A test sets up a board, passes a collecting interface to the battle or blockade
 * rules, and compares the collected entries with the board afterwards and with the random
 * generator. The generator has to be copied before the battle, because the battle advances the one
 * inside the game.
 */
#include <gtest/gtest.h>

#include "port/quiet_ui.h"
#include "rules/battle.h"
#include "rules/blockade.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;

class LoggingUi : public QuietUi {
public:
    std::vector<GameLogEntry> entries;
    void logEvent(const GameLogEntry& entry) override { entries.push_back(entry); }
};

// The log holds every value drawn, in order: drawn again from a copy of the
// generator they are the same values, and nothing else was drawn.
TEST(BattleLog, RecordsEveryDrawOfTheBattle)
{
    for (int scoring :
         {ScoringWeighted, ScoringDice, ScoringEvenChances, ScoringWildlyRandom, ScoringPureLogic})
        for (bool penalty : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "scoring " << scoring << " penalty " << penalty);
            auto g = makeGame({2, 2}, 17);
            testing::linkChain(*g);
            testing::setPlayers(*g, {Human, Human});
            testing::setBoard(*g, {{1, 1}, {1, 14}, {2, 9}, {2, 1}});
            // With a human defender and the cheat on, cheat draws can enter the log as well.
            g->playerRecords[1].cheats = 1;
            g->settings.rules.attackScoring = scoring;
            g->settings.rules.newContinentPenalty = penalty ? 1 : 0;
            g->state.fromTerritory = 2;
            g->state.toTerritory = 3;
            LoggingUi ui;
            Rng replay = g->rng;
            resolveBattle(*g, ui);
            ASSERT_EQ(ui.entries.size(), 1u);
            const GameLogEntry& e = ui.entries[0];
            EXPECT_EQ(e.kind, LogKind::Battle);
            EXPECT_EQ(e.player, 1);
            EXPECT_EQ(e.opponent, 2);
            EXPECT_EQ(e.attackerBefore, 14);
            EXPECT_EQ(e.defenderBefore, 9);
            EXPECT_EQ(e.attackerAfter, g->territories[2].armies);
            EXPECT_EQ(e.defenderAfter, g->territories[3].armies);
            int won = 0;
            for (bool w : e.exchanges) won += w ? 1 : 0;
            // An exchange marked true costs the defender one army, one marked false costs the
            // attacker one: five won out of nine would leave 9 - 5 = 4 against 14 - 4 = 10.
            EXPECT_EQ(9 - won, e.defenderAfter);
            EXPECT_EQ(14 - (static_cast<int>(e.exchanges.size()) - won), e.attackerAfter);
            // The logged value is the bare remainder, from 0 to sides - 1, with nothing added yet.
            for (const LoggedDraw& d : e.draws) EXPECT_EQ(replay.rand() % d.sides, d.value);
            // Equal states after the replay rule out a draw that was made but not logged.
            EXPECT_EQ(replay.state, g->rng.state);
        }
}

TEST(BattleLog, ACaptureAndABlockadeAreLogged)
{
    auto g = makeGame({2, 2}, 3);
    testing::linkChain(*g);
    testing::setPlayers(*g, {Human, Balanced});
    testing::setBoard(*g, {{1, 1}, {1, 4}, {2, 1}, {2, 1}});
    g->settings.rules.attackScoring = ScoringPureLogic;  // 4 against 1: 3 against 0
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    LoggingUi ui;
    EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Captured);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].result, LogResult::Captured);
    EXPECT_EQ(ui.entries[0].exchanges, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ui.entries[0].draws.size() == 1 && ui.entries[0].draws[0].use == LoggedDraw::Use::CheatCoin);

    g->settings.rules.blockadeMode = BlockadeEverySecond;
    g->state.roundNumber = 2;
    drawBlockade(*g, ui);
    g->state.roundNumber = 3;
    drawBlockade(*g, ui);
    // Entry 0 is still the battle, so the blockade of round 2 is entry 1 and its lifting in round
    // 3 is entry 2.
    ASSERT_EQ(ui.entries.size(), 3u);
    EXPECT_EQ(ui.entries[1].kind, LogKind::BlockadeBegins);
    EXPECT_EQ(ui.entries[2].kind, LogKind::BlockadeLifted);
}

}  // namespace
}  // namespace orv
