/*
 * Steps one game forward until it is won, the step limit is reached, or a check or save fails.
 * Each pass makes one step, then traces it, checks it, saves it and tests for the win, in that
 * order, so a trace also shows the step that broke an invariant. The round and the winner are read
 * from the game state only after the loop.
 */
#include "sim_run.h"

#include <string>

#include "model/model_ops.h"
#include "port/quiet_ui.h"
#include "replay/position_line.h"
#include "rules/game_step.h"

namespace orv::sim {

namespace {

// A build with assertions on (the sanitizer build) checks the invariants
// after every step, whether or not --check asks for it.
#ifdef NDEBUG
constexpr bool kCheckEveryStep = false;
#else
constexpr bool kCheckEveryStep = true;
#endif

void traceStep(std::FILE* out, const Game& g, int64_t step)
{
    const std::string line = positionLine(g, step) + '\n';
    std::fputs(line.c_str(), out);
}

}  // namespace

GameResult playGame(Game& g, int64_t maxSteps, std::FILE* trace, bool check, const SavePoint& savePoint)
{
    QuietUi ui;
    GameResult result;
    while (result.steps < maxSteps) {
        gameStep(g, ui, 0);
        ++result.steps;
        if (trace) traceStep(trace, g, result.steps);
        if (check || kCheckEveryStep) {
            result.checkFailure = checkInvariants(g);
            if (!result.checkFailure.empty()) break;
        }
        // Steps are at least 1 here, so afterStep 0 matches no step. Saving before the win test
        // lets a save asked for at the winning step still happen.
        if (result.steps == savePoint.afterStep) {
            result.saveFailure = savePoint.save(g);
            // Returns at once, so round and winner keep their zeros and no END line is traced.
            if (!result.saveFailure.empty()) return result;
        }
        if (g.state.gamePhase == GamePhase::GameWon) {
            result.won = true;
            break;
        }
    }
    // A save at step 500 of a game won at step 420 is reported here. After a failed check that
    // failure stands alone.
    if (savePoint.afterStep > result.steps && result.checkFailure.empty()) {
        result.saveFailure = "the game ended at step " + std::to_string(result.steps) + ", before step " +
                             std::to_string(savePoint.afterStep) + ": nothing saved";
    }
    result.round = g.state.roundNumber;
    if (result.won) {
        result.winner = g.state.currentPlayer;
        if (isPlayerSlot(result.winner)) result.winnerKind = g.playerRecords[result.winner].kind;
    }
    if (trace) {
        std::fprintf(trace, "END %s steps=%lld round=%d winner=%d\n", result.won ? "won" : "max-steps",
                     static_cast<long long>(result.steps), result.round, result.winner);
    }
    return result;
}

}  // namespace orv::sim
