/*
 * Tries the attack stages in order until one pair leads to a fought battle, then reports what came
 * of it. Each stage ranks the pairs afresh, lets skipStage veto the stage or rework the list, and
 * puts one pair at a time into fromTerritory and toTerritory, where shouldAttack finds it.
 * pressAttack then repeats battles on that pair until the target is empty, shouldAttack declines,
 * or resolveBattle answers Refused or Won.
 */
#include <cassert>

#include "attack.h"
#include "candidate_pairs.h"
#include "computer/computer_turn.h"
#include "computer_context.h"
#include "rules/battle.h"

namespace orv {

namespace {

enum AttackStage : int {
    StageElimination = 1,
    StageWholeContinents = 2,
    StageEnclosedPockets = 3,
    StageContinentBorders = 4,
    StageLeaders = 5,
    StageGeneral = 6,
};

// More than a test: findEliminationTarget moves pairs and sets weakestPlayer, keepIsolatedTargets
// shortens the list, and rand() advances. It must run once per stage, straight after the ranking.
bool skipStage(Game& g, int stage)
{
    const Player& self = me(g);
    switch (stage) {
        case StageElimination:
            // Below 4 the stage goes after the weakest player of the recount.
            if (self.intelligence >= 4) findEliminationTarget(g);
            return self.intelligence >= 4 && g.state.weakestPlayer == 0;
        case StageWholeContinents:
            return self.intelligence < 5;
        case StageEnclosedPockets:
            // The draw stands first in the condition, so it is used up at any intelligence. Below
            // 7 the stage goes on only when the draw is divisible by 3.
            if (g.rng.rand() % 3 != 0 && self.intelligence < 7) return true;
            return keepIsolatedTargets(g) < 1;
        case StageContinentBorders:
        case StageLeaders:
            return self.favorsAttacking == PrefersWeakPlayers;
        default:
            return false;
    }
}

void clearPair(Game& g, GameUi& ui)
{
    // Copied before the zeroing, because the repaint below still needs both numbers.
    const int32_t from = g.state.fromTerritory;
    const int32_t to = g.state.toTerritory;
    g.state.fromTerritory = 0;
    g.state.toTerritory = 0;
    ui.refreshTerritoryColors(from);
    ui.refreshTerritoryColors(to);
}

}  // namespace

ComputerAttack pressAttack(Game& g, GameUi& ui, int stage)
{
    GameStateBlock& s = g.state;
    if (s.fromTerritory != 0 && s.toTerritory != 0) {
        ui.flashTerritoryAndPause(s.fromTerritory);
        ui.flashTerritory(s.toTerritory);
    }
    for (;;) {
        const BattleResult battle = resolveBattle(g, ui);
        if (battle == BattleResult::Refused || battle == BattleResult::Won) return ComputerAttack::NoAttack;
        if (armiesOf(g, s.toTerritory) < 1) {
            computerMoveAfterCapture(g);
            // The bonus for an elimination is placed at once, then the attacks go on.
            const bool bonus = awardEliminationBonus(g);
            // Cleared only after the capture move and the bonus, which are handed the game but no
            // territory numbers.
            clearPair(g, ui);
            return bonus ? ComputerAttack::BonusToPlace : ComputerAttack::Attacked;
        }
        if (g.display.stepIntervalMs > 300) {
            ui.refreshTerritoryColors(s.fromTerritory);
            ui.refreshTerritoryColors(s.toTerritory);
        }
        // A battle has been fought by now, so declining another one still reports Attacked.
        if (!shouldAttack(g, stage)) return ComputerAttack::Attacked;
    }
}

ComputerAttack computerAttackStep(Game& g, GameUi& ui)
{
    assert(isPlayerSlot(g.state.currentPlayer));
    // Most stages find the board as the one before left it: no battle was
    // fought, or none changed an army count.
    BoardRanking board;
    for (int stage = StageElimination; stage <= StageGeneral; ++stage) {
        rankCandidatePairs(g, &board);
        if (skipStage(g, stage)) continue;
        for (int i = 1; i <= g.state.candidatePairCount; ++i) {
            const CandidatePair pair = g.computer.candidatePairs[i];
            if (g.state.blockadeActive != 0 && !sameContinent(g, pair.from, pair.to)) continue;
            g.state.fromTerritory = pair.from;
            g.state.toTerritory = pair.to;
            if (!shouldAttack(g, stage)) continue;
            const ComputerAttack outcome = pressAttack(g, ui, stage);
            if (outcome != ComputerAttack::NoAttack) return outcome;
        }
    }
    return ComputerAttack::NoAttack;
}

}  // namespace orv
