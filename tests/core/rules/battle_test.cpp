/*
 * Fights battles from fixed positions and checks the armies, records, result, sounds and number of
 * random draws that follow. Most tests build a four-territory game with the attack already chosen,
 * then call resolveBattle for a single attack, or humanAttack where moving in and the elimination
 * bonus matter too. Where chance plays a part, the expected result is worked out by drawing from a
 * copy of the generator in the same order as the rules do. The copy must be taken before the
 * battle, and a change in the order or number of draws upsets these expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rules/battle.h"
#include "support/recording_ui.h"
#include "support/test_map.h"

namespace orv {
namespace {

using testing::makeGame;
using testing::RecordingUi;

// Two continents of two: 1-2 | 3-4, linked in a chain; player 1 (human)
// attacks from 2, player 2 (computer) defends.
std::unique_ptr<Game> battleGame(int scoring, int a, int d, uint32_t seed = 7)
{
    auto g = makeGame({2, 2}, seed);
    testing::linkChain(*g);
    testing::setPlayers(*g, {Human, Balanced});
    // Player 2 also holds territory 4, so capturing 3 neither eliminates that player nor wins the
    // game unless a test changes the board.
    testing::setBoard(*g, {{1, 1}, {1, a}, {2, d}, {2, 1}});
    g->settings.rules.attackScoring = scoring;
    // The battle takes its two territories from the game state, not from arguments.
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    return g;
}

// Steps the earlier generator forward until its state equals the later one and returns the number
// of steps, 0 if nothing was drawn. It can count up to 99 draws; past that it returns -1, which
// equals no expected count. The caller's generator is not moved, since before is a copy.
int drawsMade(Rng before, const Rng& after)
{
    for (int n = 0; n < 100; ++n) {
        if (before.state == after.state) return n;
        before.rand();
    }
    return -1;
}

// Army counts before one attack and after it.
struct PureLogicCase {
    int attacker, defender, attackerAfter, defenderAfter;
};
class PureLogic : public ::testing::TestWithParam<PureLogicCase> {};

TEST_P(PureLogic, LosesInPairsWithoutChance)
{
    const PureLogicCase& c = GetParam();
    auto g = battleGame(ScoringPureLogic, c.attacker, c.defender);
    RecordingUi ui;
    const Rng before = g->rng;
    EXPECT_NE(resolveBattle(*g, ui), BattleResult::Refused);
    EXPECT_EQ(g->territories[2].armies, c.attackerAfter);
    EXPECT_EQ(g->territories[3].armies, c.defenderAfter);
    EXPECT_EQ(drawsMade(before, g->rng), 1);  // only the cheat coin
}

// The results fit exchanges that alternate, the smaller side winning the first. At 25 against 30
// nine are fought: the attacker wins five and the defender four, which leaves 25 - 4 = 21 against
// 30 - 5 = 25. With the sides reversed the losses are reversed too.
INSTANTIATE_TEST_SUITE_P(Examples, PureLogic,
                         ::testing::Values(PureLogicCase{6, 4, 5, 3}, PureLogicCase{4, 6, 3, 5},
                                           PureLogicCase{25, 30, 21, 25}, PureLogicCase{30, 25, 25, 21},
                                           PureLogicCase{12, 15, 8, 11},  // m 12: four pairs
                                           PureLogicCase{2, 1, 1, 1},     // stops at one army
                                           PureLogicCase{3, 2, 2, 1}));

// The even-chance rolls, replayed from a copy of the generator.
std::vector<bool> evenRolls(Rng rng, int rolls)
{
    std::vector<bool> wins;
    // A roll of 50 to 99 wins for the attacker, 0 to 49 for the defender. The generator is passed
    // by value, so the game's own stays where it was.
    for (int i = 0; i < rolls; ++i) wins.push_back(rng.rand() % 100 >= 50);
    return wins;
}

TEST(EvenChances, FiftyOneArmiesDrawTenRollsAndUseNine)
{
    // At 51 against 40 the weighted scoring is expected to roll exactly like even chances.
    for (int scoring : {ScoringEvenChances, ScoringWeighted}) {
        auto g = battleGame(scoring, 51, 40, 11);
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        const std::vector<bool> wins = evenRolls(before, 9);
        const int attackerWins = static_cast<int>(std::count(wins.begin(), wins.end(), true));
        EXPECT_EQ(g->territories[3].armies, 40 - attackerWins);
        // The exchanges the attacker did not win cost one army apiece: with 5 wins of 9 the result
        // is 51 - 4 = 47 against 40 - 5 = 35.
        EXPECT_EQ(g->territories[2].armies, 51 - (9 - attackerWins));
        // The tenth roll is drawn although it decides nothing, so it has to be counted or later
        // draws would shift.
        EXPECT_EQ(drawsMade(before, g->rng), 11);  // ten rolls and the coin
        // The defender's record counts the exchanges fought, indexed by the attacking player.
        EXPECT_EQ(g->playerRecords[2].attacksReceived[1], 9);
    }
}

TEST(EvenChances, RollCountGrowsWithTheAttacker)
{
    // The pairs sit on both sides of the steps: one roll up to 7 armies, two from 8, four from 16,
    // seven from 31. The 100 defenders cannot run out in so few exchanges.
    const std::pair<int, int> cases[] = {{7, 1}, {8, 2}, {15, 2}, {16, 4}, {30, 4}, {31, 7}, {50, 7}};
    for (auto [a, rolls] : cases) {
        auto g = battleGame(ScoringEvenChances, a, 100);
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        // The extra draw is the cheat coin.
        EXPECT_EQ(drawsMade(before, g->rng), rolls + 1) << a;
    }
}

TEST(EvenChances, StopsWhenTheAttackerIsDownToOne)
{
    // Seeds where the attacker with 2 armies loses the first roll.
    int checked = 0;
    for (uint32_t seed = 1; checked < 3 && seed < 200; ++seed) {
        auto g = battleGame(ScoringEvenChances, 2, 5, seed);
        // The first roll must be a loss for the attacker; seeds where it is a win say nothing
        // about stopping.
        if (evenRolls(g->rng, 1)[0]) continue;
        RecordingUi ui;
        resolveBattle(*g, ui);
        EXPECT_EQ(g->territories[2].armies, 1);
        EXPECT_EQ(g->territories[3].armies, 5);
        EXPECT_EQ(g->playerRecords[1].exchangesLost, 1);
        EXPECT_EQ(g->playerRecords[2].exchangesWon, 1);
        ++checked;
    }
    // Without this the test would pass even if no suitable seed had been found.
    EXPECT_EQ(checked, 3);
}

TEST(WildlyRandom, RollCountIsCappedAtNineBeforeRolling)
{
    bool sawCap = false;
    for (uint32_t seed = 1; seed < 100; ++seed) {
        auto g = battleGame(ScoringWildlyRandom, 51, 100, seed);
        Rng copy = g->rng;
        // The first draw picks the number of rolls, from 1 to the attacker's 51 armies.
        const int drawn = copy.rand() % 51 + 1;
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        const int rolls = std::min(drawn, 9);
        sawCap = sawCap || drawn > 9;
        // One draw for the number of rolls, the rolls themselves and the coin. A count of 30 is
        // cut to 9 and makes 11 draws, a count of 3 makes 5.
        EXPECT_EQ(drawsMade(before, g->rng), 1 + rolls + 1) << seed;
        EXPECT_EQ(g->playerRecords[2].attacksReceived[1], rolls);
    }
    // Makes sure that a count above nine came up, so the cap was really put to the test.
    EXPECT_TRUE(sawCap);
}

TEST(WildlyRandom, TwoArmiesRollOnceOrTwiceAndStopAfterALoss)
{
    for (uint32_t seed = 1; seed < 60; ++seed) {
        auto g = battleGame(ScoringWildlyRandom, 2, 3, seed);
        RecordingUi ui;
        resolveBattle(*g, ui);
        const int exchanges = g->playerRecords[2].attacksReceived[1];
        EXPECT_GE(exchanges, 1);
        EXPECT_LE(exchanges, 2);
        // One army left means one exchange lost, and the battle must have stopped there even if a
        // second roll was due.
        if (g->territories[2].armies == 1) {
            EXPECT_EQ(g->playerRecords[1].exchangesLost, 1);
        }
    }
}

// The dice, replayed: attacker and defender throw in turn.
struct Dice {
    std::array<int, 3> att, def;
};
// Returns the attacker's three dice with the highest first. Of the defender's dice the first two
// are put in order and the third stays last.
Dice throwDice(Rng rng)
{
    Dice d{};
    for (int i = 0; i < 3; ++i) {
        // The two sides take turns at the generator; throwing three dice for one side first would
        // give different faces.
        d.att[i] = rng.rand() % 6 + 1;
        d.def[i] = rng.rand() % 6 + 1;
    }
    std::sort(d.att.begin(), d.att.end(), std::greater<>());
    // The defender's third die is drawn but does not count. Throws of 2, 5 and 6 become 5, 2, 6,
    // so the best one is 5.
    std::sort(d.def.begin(), d.def.begin() + 2, std::greater<>());
    return d;
}

TEST(SimulatedDice, TwoAgainstOneComparesTheBestOfThreeWithTheBetterOfTwo)
{
    bool sawTie = false;
    for (uint32_t seed = 1; seed < 80; ++seed) {
        auto g = battleGame(ScoringDice, 2, 1, seed);
        const Dice dice = throwDice(g->rng);
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        // The attacker needs the higher die, so a tie goes to the defender.
        const bool attackerWins = dice.att[0] > dice.def[0];
        sawTie = sawTie || dice.att[0] == dice.def[0];
        EXPECT_EQ(g->territories[3].armies, attackerWins ? 0 : 1) << seed;
        EXPECT_EQ(g->territories[2].armies, attackerWins ? 2 : 1) << seed;
        // Six dice and the coin, although fewer dice are compared.
        EXPECT_EQ(drawsMade(before, g->rng), 7);
    }
    // The rule for ties is tested only if a tie came up among the seeds.
    EXPECT_TRUE(sawTie);
}

TEST(SimulatedDice, ComparisonsFollowTheSmallerDiceCount)
{
    struct Case {
        int a, d, comparisons;
    };
    // Two defenders allow one comparison even against four attackers, while three or nine
    // defenders allow two.
    for (Case c : {Case{3, 2, 1}, Case{3, 3, 2}, Case{4, 2, 1}, Case{10, 9, 2}}) {
        auto g = battleGame(ScoringDice, c.a, c.d, 5);
        const Dice dice = throwDice(g->rng);
        RecordingUi ui;
        resolveBattle(*g, ui);
        int defenderLosses = 0, attackerLosses = 0;
        // The conditional picks one of the two counters and the increment applies to that one. The
        // dice are compared highest with highest, then second with second.
        for (int i = 0; i < c.comparisons; ++i)
            (dice.att[i] > dice.def[i] ? defenderLosses : attackerLosses)++;
        EXPECT_EQ(g->territories[3].armies, c.d - defenderLosses) << c.a << " v " << c.d;
        EXPECT_EQ(g->territories[2].armies, c.a - attackerLosses) << c.a << " v " << c.d;
    }
}

// Pure Logic 6 v 4 fights (defender wins, attacker wins); each adjustment
// can be seen on that fixed list.
TEST(Adjustments, NewContinentPenaltyCanTurnAttackerWins)
{
    bool sawTurn = false, sawKeep = false;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        auto g = battleGame(ScoringPureLogic, 6, 4, seed);
        g->settings.rules.newContinentPenalty = 1;  // 2 and 3 lie in different continents
        Rng copy = g->rng;
        // The penalty draw comes before the coin, so it is the first one of the copy. A remainder
        // of 0, one chance in three, turns the win.
        const bool turned = copy.rand() % 3 == 0;
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        // One draw for the single exchange the attacker won, and the coin.
        EXPECT_EQ(drawsMade(before, g->rng), 2);
        // Unturned, each side loses one army: 5 against 3. Turned, the attacker loses both
        // exchanges, leaving 4 against 4.
        EXPECT_EQ(g->territories[3].armies, turned ? 4 : 3);
        EXPECT_EQ(g->territories[2].armies, turned ? 4 : 5);
        (turned ? sawTurn : sawKeep) = true;
    }
    EXPECT_TRUE(sawTurn && sawKeep);

    // Within one continent no draw is made.
    auto g = battleGame(ScoringPureLogic, 6, 4);
    g->settings.rules.newContinentPenalty = 1;
    // Moves the fight to territories 1 and 2, which share a continent, and gives 2 to the defender
    // with the same 6 against 4.
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    g->territories[1].armies = 6;
    g->territories[2].owner = 2;
    g->territories[2].armies = 4;
    RecordingUi ui;
    const Rng before = g->rng;
    resolveBattle(*g, ui);
    EXPECT_EQ(drawsMade(before, g->rng), 1);
}

TEST(Adjustments, CheatWorksOnlyAgainstAHumanAndOnlyOnHeads)
{
    bool sawCheat = false;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        auto g = battleGame(ScoringPureLogic, 4, 6, seed);  // (attacker wins, defender wins)
        g->state.currentPlayer = 2;                         // the computer attacks the human
        // Trading owners makes player 2 the attacker from territory 2 while the armies stay at 4
        // against 6.
        std::swap(g->territories[2].owner, g->territories[3].owner);
        g->territories[1].owner = 2;
        g->playerRecords[2].cheats = 1;
        Rng copy = g->rng;
        const bool heads = copy.rand() % 2 == 0;
        // The second draw happens only after heads, and the && keeps the copy in step with that.
        const bool turned = heads && copy.rand() % 3 == 0;
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        EXPECT_EQ(drawsMade(before, g->rng), heads ? 2 : 1);
        // Normally each side loses one army: 3 against 5. If the cheat turns the exchange the
        // defender won, the attacker stays at 4 and the defender falls to 4.
        EXPECT_EQ(g->territories[2].armies, turned ? 4 : 3);
        EXPECT_EQ(g->territories[3].armies, turned ? 4 : 5);
        sawCheat = sawCheat || turned;
    }
    EXPECT_TRUE(sawCheat);

    // Against a computer defender the coin is tossed and nothing else.
    auto g = battleGame(ScoringPureLogic, 4, 6);
    g->playerRecords[1].cheats = 1;
    RecordingUi ui;
    const Rng before = g->rng;
    resolveBattle(*g, ui);
    EXPECT_EQ(drawsMade(before, g->rng), 1);
}

TEST(Adjustments, WeakComputerLosesSomeOfItsWins)
{
    // These two values lie on either side of the limit: below 4 the computer's wins are put to a
    // draw, from 4 on they are not.
    for (int intelligence : {3, 4}) {
        auto g = battleGame(ScoringPureLogic, 6, 4);
        g->state.currentPlayer = 2;
        std::swap(g->territories[2].owner, g->territories[3].owner);
        g->playerRecords[2].intelligence = intelligence;
        RecordingUi ui;
        const Rng before = g->rng;
        resolveBattle(*g, ui);
        // Pure Logic gives the attacker one win at 6 against 4, so a weak computer makes one draw
        // besides the coin.
        EXPECT_EQ(drawsMade(before, g->rng), intelligence < 4 ? 2 : 1);
    }
}

TEST(Battle, IllegalPairsChangeNothing)
{
    struct Case {
        const char* what;
        int from, to;
    };
    for (Case c : {Case{"attacker not own", 3, 2}, Case{"defender own", 2, 1}, Case{"no attacker", 0, 3},
                   Case{"defender off the map", 2, 5}, Case{"attacker off the map", 250, 3},
                   Case{"defender negative", 2, -1}}) {
        auto g = battleGame(ScoringEvenChances, 5, 3);
        g->state.fromTerritory = c.from;
        g->state.toTerritory = c.to;
        // A copy of the whole game from before the call, to compare the generator and the
        // territories with afterwards.
        const Game before = *g;
        RecordingUi ui;
        EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Refused) << c.what;
        // A refused attack must not reach the interface at all, not even with a sound.
        EXPECT_TRUE(ui.calls.empty()) << c.what;
        EXPECT_EQ(g->rng.state, before.rng.state) << c.what;
        EXPECT_EQ(g->territories, before.territories) << c.what;
    }
    // A defender owned by no player (a damaged file) is refused too.
    auto g = battleGame(ScoringEvenChances, 5, 3);
    g->territories[3].owner = 0;
    RecordingUi ui;
    EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Refused);
    // An owner number beyond the players of this game is refused just like 0.
    g->territories[3].owner = 12;
    EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Refused);
}

TEST(Battle, SoundTellsWhoLostMoreWithoutACapture)
{
    struct Case {
        int kind, a, d;
        SoundEvent sound;
    };
    // Pure Logic 6 v 4: each side loses one, the margin is kept: a win.
    for (Case c : {Case{Human, 6, 4, SoundEvent::HumanBattleWon},
                   Case{Balanced, 6, 4, SoundEvent::ComputerBattleWon}}) {
        auto g = battleGame(ScoringPureLogic, c.a, c.d);
        g->playerRecords[1].kind = c.kind;
        RecordingUi ui;
        resolveBattle(*g, ui);
        EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{c.sound});
    }
    // The attacker loses the only exchange: lost more.
    for (int kind : {Human, Aggressive}) {
        // Looks for a seed whose first roll goes to the defender. Five armies roll once, so that
        // roll decides the whole battle.
        uint32_t seed = 1;
        while (evenRolls(Rng{seed}, 1)[0]) ++seed;
        auto g = battleGame(ScoringEvenChances, 5, 5, seed);
        g->playerRecords[1].kind = kind;
        g->playerRecords[1].intelligence = 8;
        RecordingUi ui;
        resolveBattle(*g, ui);
        EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{kind == Human ? SoundEvent::HumanBattleLost
                                                                     : SoundEvent::ComputerBattleLost});
    }
}

TEST(Battle, CaptureHandsOverTheTerritoryAndBooksIt)
{
    auto g = battleGame(ScoringPureLogic, 3, 1);  // (D, A): 2 v 0
    g->state.roundNumber = 4;
    RecordingUi ui;
    EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Captured);
    const Territory& t = g->territories[3];
    EXPECT_EQ(t.owner, 1);
    // The battle itself moves nobody in: the captured territory stays empty until a later step,
    // here not taken, fills it.
    EXPECT_EQ(t.armies, 0);
    EXPECT_EQ(t.ownershipChanges, 1);
    EXPECT_EQ(g->territories[2].armies, 2);
    EXPECT_EQ(g->capturesByRound[4], 1);
    EXPECT_EQ(g->flags.capturedThisTurn, 1);
    EXPECT_EQ(g->state.lastDefender, 2);
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::CaptureTerritory});
    EXPECT_EQ(ui.argsOf("refreshTerritoryColors"), std::vector<int>{3});
    // The defender won the first exchange and the attacker the second, so both records show one
    // won and one lost.
    EXPECT_EQ(g->playerRecords[1].exchangesWon, 1);
    EXPECT_EQ(g->playerRecords[1].exchangesLost, 1);
    EXPECT_EQ(g->playerRecords[2].exchangesWon, 1);
    EXPECT_EQ(g->playerRecords[2].exchangesLost, 1);
    EXPECT_EQ(g->playerRecords[2].status, StatusActive);  // still holds territory 4
}

TEST(Battle, CaptureCompletingAContinentPlaysTheContinentSound)
{
    auto g = battleGame(ScoringPureLogic, 3, 1);
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    // Player 1 holds territory 1 and attacks 2, which completes the first continent. Territory 4
    // stays with player 2, so the game goes on.
    testing::setBoard(*g, {{1, 3}, {2, 1}, {1, 1}, {2, 1}});
    g->sounds.soundEnabled = 0;
    RecordingUi ui;
    resolveBattle(*g, ui);
    // The continent sound replaces the territory sound, and it is still requested with sounds
    // switched off; silencing it is not the battle's task.
    EXPECT_EQ(ui.sounds(), std::vector<SoundEvent>{SoundEvent::CaptureContinent});
    EXPECT_EQ(ui.argsOf("invalidateContinentLabel"), std::vector<int>{1});
    EXPECT_EQ(ui.count("refreshTerritoryColors"), 0);  // sounds off: no repaint at once
}

TEST(Battle, CapturesFromRoundThousandAreNotCounted)
{
    auto g = battleGame(ScoringPureLogic, 3, 1);
    // Round 1000 is the first one left out of the count by round, while the territory's own count
    // of changes goes on.
    g->state.roundNumber = 1000;
    RecordingUi ui;
    resolveBattle(*g, ui);
    EXPECT_EQ(g->territories[3].ownershipChanges, 1);
    EXPECT_TRUE(
        std::all_of(g->capturesByRound.begin(), g->capturesByRound.end(), [](int v) { return v == 0; }));
}

TEST(Battle, AttacksReceivedStopsAtOneHundredThousand)
{
    auto g = battleGame(ScoringPureLogic, 6, 4);
    // The battle has two exchanges, which would bring the count to 100001; it stops at 100000.
    g->playerRecords[2].attacksReceived[1] = 99999;
    RecordingUi ui;
    resolveBattle(*g, ui);
    EXPECT_EQ(g->playerRecords[2].attacksReceived[1], 100000);
}

TEST(Battle, HiddenMapRepaintsTheNeighboursOfACaptureInvolvingAHuman)
{
    auto g = battleGame(ScoringPureLogic, 3, 1);
    g->settings.rules.hideNonAdjacent = 1;
    RecordingUi ui;
    resolveBattle(*g, ui);
    // The captured territory is repainted first, then its neighbours in the chain, 2 and 4.
    EXPECT_EQ(ui.argsOf("refreshTerritoryColors"), (std::vector<int>{3, 2, 4}));
}

TEST(Battle, TakingTheLastTerritoryEliminates)
{
    auto g = battleGame(ScoringPureLogic, 3, 1);
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // Giving territory 4 to a third player leaves player 2 with territory 3 alone, so the capture
    // eliminates without winning the game.
    g->territories[4].owner = 3;
    const GamePhase phase = g->state.gamePhase;
    RecordingUi ui;
    // Lets the recorder note the game phase at the moment of each sound, which the state after the
    // battle no longer shows.
    ui.watched = g.get();
    EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Eliminated);
    EXPECT_EQ(g->playerRecords[2].status, StatusDead);
    EXPECT_EQ(g->flags.eliminationBonusPending, 1);
    EXPECT_EQ(ui.sounds(),
              (std::vector<SoundEvent>{SoundEvent::CaptureTerritory, SoundEvent::PlayerEliminated}));
    // "... is Dead" is the phase only while the elimination sound plays.
    EXPECT_EQ(ui.phasesAtSounds, (std::vector<GamePhase>{phase, GamePhase::Eliminating}));
    EXPECT_EQ(g->state.gamePhase, phase);
}

TEST(Battle, WinningCaptureMovesOneArmyAndEndsTheGame)
{
    auto g = battleGame(ScoringPureLogic, 5, 1);  // 4 v 0
    // Player 1 holds everything but territory 3, so this capture wins the game.
    testing::setBoard(*g, {{1, 1}, {1, 5}, {2, 1}, {1, 1}});
    RecordingUi ui;
    EXPECT_EQ(resolveBattle(*g, ui), BattleResult::Won);
    EXPECT_EQ(g->territories[3].armies, 1);
    // Four armies survive the battle and one of them moves in without a question, leaving 3 and 1.
    EXPECT_EQ(g->territories[2].armies, 3);
    EXPECT_EQ(g->state.markedTerritory, 1);
    EXPECT_EQ(g->flags.eliminationBonusPending, 0);  // a won game eliminates nobody
    EXPECT_EQ(ui.count("askArmyCount"), 0);
}

TEST(HumanAttack, MovingInAsksForOneToAllButOne)
{
    auto g = battleGame(ScoringPureLogic, 6, 1);  // 5 v 0
    g->state.gamePhase = GamePhase::Attack;
    RecordingUi ui;
    // The prepared answer to the question of how many armies move in.
    ui.armyCounts = {3};
    EXPECT_EQ(humanAttack(*g, ui), HumanAttack::Over);
    ASSERT_NE(ui.first("askArmyCount"), nullptr);
    // Five armies are left after the battle. At least one must move and one must stay, so the
    // choice runs from 1 to 4.
    EXPECT_EQ(ui.first("askArmyCount")->args, (std::vector<int>{1, 4}));
    EXPECT_EQ(ui.count("askArmyCount"), 1);
    EXPECT_EQ(g->territories[2].armies, 2);
    EXPECT_EQ(g->territories[3].armies, 3);
    EXPECT_EQ(g->state.armiesToPlace, 0);
    // A finished attack clears both chosen territories; one that may continue keeps them.
    EXPECT_EQ(g->state.fromTerritory, 0);
    EXPECT_EQ(g->state.toTerritory, 0);
}

TEST(HumanAttack, TwoArmiesLeaveOneEachWithoutABox)
{
    auto g = battleGame(ScoringPureLogic, 3, 1);  // 2 v 0
    RecordingUi ui;
    EXPECT_EQ(humanAttack(*g, ui), HumanAttack::Over);
    // With two armies the choice would run from 1 to 1, so nothing is asked.
    EXPECT_EQ(ui.count("askArmyCount"), 0);
    EXPECT_EQ(g->territories[2].armies, 1);
    EXPECT_EQ(g->territories[3].armies, 1);
}

TEST(HumanAttack, AStandingAttackCanGoOn)
{
    auto g = battleGame(ScoringPureLogic, 6, 4);
    g->state.gamePhase = GamePhase::Attack;
    RecordingUi ui;
    EXPECT_EQ(humanAttack(*g, ui), HumanAttack::MayContinue);
    EXPECT_EQ(g->state.fromTerritory, 2);
    EXPECT_EQ(g->state.toTerritory, 3);

    // After this battle the attacker has one army left and cannot attack again, so it is over
    // although the defender stands.
    auto h = battleGame(ScoringPureLogic, 2, 4);  // (A, D): 1 v 3
    h->state.gamePhase = GamePhase::Attack;
    EXPECT_EQ(humanAttack(*h, ui), HumanAttack::Over);
}

struct BonusCase {
    int mode;
    std::vector<int> bonuses;  // for successive eliminations
};
class EliminationBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(EliminationBonus, GrowsByMode)
{
    const BonusCase& c = GetParam();
    // Five continents of one territory with a player in each, so taking a territory eliminates its
    // owner. Three captures leave player 5 alive, and the game is not won before the loop ends.
    auto g = makeGame({1, 1, 1, 1, 1});
    testing::linkChain(*g);
    testing::setPlayers(*g, {Human, Balanced, Balanced, Balanced, Balanced});
    testing::setBoard(*g, {{1, 20}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->settings.rules.bonusArmiesMode = c.mode;
    // The mode serves as the index, so this table has to follow the numbering of the modes from 0
    // to 5.
    const int initial[] = {0, 1, 2, 3, 1, 2};
    g->state.bonusMultiplier = initial[c.mode];
    RecordingUi ui;
    for (int i = 0; i < 3; ++i) {
        g->state.gamePhase = GamePhase::Attack;
        g->state.fromTerritory = i + 1;
        g->state.toTerritory = i + 2;
        // One army moves in after each capture; the answer is set again for every round.
        ui.armyCounts = {1};
        EXPECT_EQ(humanAttack(*g, ui), HumanAttack::BonusToPlace);
        EXPECT_EQ(g->state.armiesToPlace, c.bonuses[i]);
        EXPECT_EQ(g->state.armyBoxMinimum, 0);
        // Once the bonus has been granted the flag is cleared, or the next capture would pay for
        // it again.
        EXPECT_EQ(g->flags.eliminationBonusPending, 0);
        // The territory just taken is the base of the next attack and needs enough armies to
        // capture.
        g->territories[i + 2].armies = 20;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EliminationBonus,
                         ::testing::Values(BonusCase{BonusFixed5, {5, 5, 5}},
                                           BonusCase{BonusFixed10, {10, 10, 10}},
                                           BonusCase{BonusFixed15, {15, 15, 15}},
                                           BonusCase{BonusEscalating5, {5, 10, 15}},
                                           BonusCase{BonusEscalating10, {10, 20, 30}}));

TEST(EliminationBonus, UnderNoneTheFlagWaitsForALaterMode)
{
    auto g = makeGame({1, 1, 1, 1});
    testing::linkChain(*g);
    testing::setPlayers(*g, {Human, Balanced, Balanced});
    // Player 3 holds two territories, so losing the first of them later eliminates nobody.
    testing::setBoard(*g, {{1, 20}, {2, 1}, {3, 1}, {3, 1}});
    g->settings.rules.attackScoring = ScoringPureLogic;
    g->settings.rules.bonusArmiesMode = BonusNone;
    g->state.fromTerritory = 1;
    g->state.toTerritory = 2;
    RecordingUi ui;
    EXPECT_EQ(humanAttack(*g, ui), HumanAttack::Over);
    EXPECT_EQ(g->flags.eliminationBonusPending, 1);

    // A mode chosen later: the next capture, eliminating nobody, pays it.
    g->settings.rules.bonusArmiesMode = BonusFixed10;
    // A multiplier of 2 stands for 10 armies, five for each unit.
    g->state.bonusMultiplier = 2;
    g->territories[2].armies = 10;
    g->state.fromTerritory = 2;
    g->state.toTerritory = 3;
    EXPECT_EQ(humanAttack(*g, ui), HumanAttack::BonusToPlace);
    // Player 3 is still in the game, so the bonus paid here comes from the earlier elimination of
    // player 2.
    EXPECT_EQ(g->playerRecords[3].status, StatusActive);
    EXPECT_EQ(g->state.armiesToPlace, 10);
}

}  // namespace
}  // namespace orv
