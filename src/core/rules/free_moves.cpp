/*
 * Grants the current player's free moves for the turn and carries out a human's move between two
 * owned territories. Both work on freeMovesLeft: the grant sets it, and a move that comes to
 * nothing adds one back, which relies on the move having been deducted beforehand.
 */
#include "rules/free_moves.h"

#include <cassert>

#include "model/model_ops.h"
#include "rules/selection.h"

namespace orv {

void grantFreeMoves(Game& g)
{
    GameStateBlock& s = g.state;
    // Cleared first, so every early return below leaves the player without free moves.
    s.freeMovesLeft = 0;
    assert(isPlayerSlot(s.currentPlayer));
    const Player& p = g.playerRecords[s.currentPlayer];
    const int32_t mode = g.settings.rules.freeMoveMode;
    if (p.status != StatusActive || mode == FreeMovesNone) return;
    if (!isHuman(p) && p.intelligence < 4) return;
    const bool needsCapture = mode == FreeMovesOneIfCaptured || mode == FreeMovesTwoIfCaptured ||
                              mode == FreeMovesUnlimitedIfCaptured;
    if (needsCapture && g.flags.capturedThisTurn == 0) return;

    s.freeMovesLeft = 1;
    if (mode == FreeMovesTwo || mode == FreeMovesTwoIfCaptured) s.freeMovesLeft = 2;
    // The computer's limit of 20 bounds its moves, while 9999 is in practice no limit for a human.
    if (mode == FreeMovesUnlimited || mode == FreeMovesUnlimitedIfCaptured)
        s.freeMovesLeft = isHuman(p) ? 9999 : 20;
    if (mode == FreeMovesTwo || mode == FreeMovesTwoIfCaptured || mode == FreeMovesUnlimited ||
        mode == FreeMovesUnlimitedIfCaptured) {
        // Forgets the last move's endpoints, so none from an earlier turn carries over into a
        // grant of several moves.
        g.computer.lastFreeMoveFrom = 0;
        g.computer.lastFreeMoveTo = 0;
    }
}

void humanFreeMove(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    const int from = s.fromTerritory;
    const int to = s.toTerritory;
    if (!ownedBy(g, from, s.currentPlayer) || !ownedBy(g, to, s.currentPlayer) || from == to) {
        // Only a damaged saved game gets here; the move is not used up.
        s.freeMovesLeft += 1;
        return;
    }
    Territory& donor = g.territories[from];
    Territory& receiver = g.territories[to];
    // One army must stay behind, so with two there is nothing to ask.
    if (donor.armies == 2) {
        donor.armies = 1;
        receiver.armies += 1;
        return;
    }
    s.markedTerritory = from;
    // A donor with 7 armies can give up 6; choosing 4 leaves it 3.
    const int32_t movable = donor.armies - 1;
    const int chosen = askArmies(g, ui, 0, movable);
    if (chosen != 0) {
        donor.armies -= chosen;
        receiver.armies += chosen;
        s.armiesToPlace = movable - chosen;
    } else {
        s.freeMovesLeft += 1;
    }
}

}  // namespace orv
