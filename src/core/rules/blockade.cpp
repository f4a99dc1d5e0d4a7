/*
 * Decides by draw or by round number whether continent borders are closed for a round, and refuses
 * border crossings while they are. The decision is kept in blockadeActive; the result of
 * drawBlockade is handed to announceBlockade, so that the announcement can come later than the
 * draw.
 */
#include "rules/blockade.h"

#include "model/model_ops.h"

namespace orv {

BlockadeDraw drawBlockade(Game& g, GameUi& ui)
{
    GameStateBlock& s = g.state;
    const bool wasActive = s.blockadeActive == 1;
    // Only r == 0 brings a blockade, so starting at 1 keeps modes without a case free of one.
    int r = 1;
    switch (g.settings.rules.blockadeMode) {
        case BlockadeRandomLow:
            r = g.rng.rand() % 12;
            break;
        case BlockadeRandomMedium:
            r = g.rng.rand() % 8;
            break;
        case BlockadeRandomHigh:
            r = g.rng.rand() % 4;
            break;
        case BlockadeEverySecond:
            r = s.roundNumber % 2;
            break;
        case BlockadeEveryFourth:
            r = s.roundNumber % 4;
            break;
        // Round 20 gives 20 % 10 = 0 and a blockade; round 21 gives 1 and lifts it.
        case BlockadeEveryTenth:
            r = s.roundNumber % 10;
            break;
        default:
            break;  // "None", and values no dialog gives
    }
    if (r != 0) {
        s.blockadeActive = 0;
        if (wasActive) ui.updateConnectorColour();
        return BlockadeDraw::None;
    }
    s.blockadeActive = 1;
    return wasActive ? BlockadeDraw::GoesOn : BlockadeDraw::Begins;
}

void announceBlockade(GameUi& ui, BlockadeDraw draw)
{
    if (draw == BlockadeDraw::None) return;
    ui.refreshStatus();
    ui.playSound(SoundEvent::Blockade);
    if (draw == BlockadeDraw::Begins) ui.updateConnectorColour();
}

bool blockedByBlockade(const Game& g, int a, int b)
{
    if (g.state.blockadeActive != 1 || !isTerritory(g, a) || !isTerritory(g, b)) return false;
    return g.territories[a].continent != g.territories[b].continent;
}

}  // namespace orv
