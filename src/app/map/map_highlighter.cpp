/*
 * Shows game events on the map by changing a territory's entry in the colour table, repainting,
 * waiting through the supplied pause, and putting the proper colour back. The table is shared with
 * the painting code, so each change needs a repaint after it to be seen. Game, image, widget and
 * shell state are held by reference and must outlive the highlighter.
 */
#include "map/map_highlighter.h"

#include "map/map_widget.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "model/model_ops.h"

namespace orv {

MapHighlighter::MapHighlighter(Game& game, MapImage& image, MapWidget& widget, const ShellState& shell,
                               Pause pause)
    : game_(game), image_(image), widget_(widget), shell_(shell), pause_(std::move(pause))
{
}

bool MapHighlighter::currentPlayerIsHuman() const
{
    const int p = game_.state.currentPlayer;
    return isPlayerSlot(p) && isHuman(game_.playerRecords[p]);
}

void MapHighlighter::repaintTerritory(int t)
{
    if (!isTerritory(game_, t)) return;
    widget_.repaintTerritory(t);
}

void MapHighlighter::refreshTerritoryColors(int t)
{
    const bool single = isTerritory(game_, t);
    // Besides a real territory only -1 and 0 are accepted; other numbers do nothing.
    if (!single && t != -1 && t != 0) return;
    const bool changed = recolourTerritories(game_, image_, t);
    if (single && game_.display.screenMode == ScreenMode::Map) {
        repaintTerritory(t);  // also when the colour was right already
        return;
    }
    // A single territory gets here too when the map is not on screen; the bar charts are redrawn
    // only if some colour really changed.
    if (game_.display.screenMode == ScreenMode::BarCharts && !changed) return;
    widget_.repaintNow();
}

void MapHighlighter::flashTerritory(int t)
{
    if (!isTerritory(game_, t) || shell_.windowInactive == 1 ||
        game_.display.screenMode == ScreenMode::BarCharts)
        return;
    // Computer turns at a step interval of 100 ms or less skip the flash, whose pause alone takes
    // 125 ms.
    if (game_.display.stepIntervalMs <= 100 && !currentPlayerIsHuman()) return;
    image_.colourTable[territorySlot(t)] = image_.colourTable[Flash];
    repaintTerritory(t);
    pause_(125);
    // Worked out afresh rather than saved before the pause, so an outdated colour is not put back.
    image_.colourTable[territorySlot(t)] = territoryColour(game_, image_, t);
    repaintTerritory(t);
}

// The 50 ms wait follows even when flashTerritory returned early, as it does on the bar charts;
// only an inactive window skips both.
void MapHighlighter::flashTerritoryAndPause(int t)
{
    if (shell_.windowInactive == 1) return;
    flashTerritory(t);
    pause_(50);
}

void MapHighlighter::advanceGameOverMarquee(const std::function<void()>& showPanel)
{
    const MarqueeStep step = nextMarqueeStep(game_);
    if (step.idle) return;
    if (step.backToMap) {
        // The map is repainted before the panel is shown and before any territory lights up.
        widget_.repaintNow();
        if (showPanel) showPanel();
    }
    for (int t : step.lit) {
        if (t == 0) continue;
        image_.colourTable[territorySlot(t)] = image_.colourTable[Flash];
        repaintTerritory(t);
    }
    // Runs after the lit ones, so a territory in both lists ends in its owner's colour. Zeros are
    // empty places in either list.
    for (int t : step.restored) {
        if (t == 0) continue;
        const int owner = game_.territories[t].owner;
        // An owner that is no player slot takes the colour of record 0.
        image_.colourTable[territorySlot(t)] = game_.playerRecords[isPlayerSlot(owner) ? owner : 0].colour;
        repaintTerritory(t);
    }
}

void MapHighlighter::invalidateContinentLabel(int c)
{
    if (!isContinent(game_, c) || game_.display.showContinentValues != 1) return;
    const MapView v = widget_.view();
    const Continent& cont = game_.continents[c];
    // Large enough for the biggest marker, whose circle reaches 12 pixels out.
    const int half = cont.bonus <= 9 ? 10 : 13;
    const QPoint centre(v.toWindowX(cont.labelX), v.toWindowY(cont.labelY));
    widget_.repaintNow(QRect(centre - QPoint(half, half), centre + QPoint(half, half)));
}

void MapHighlighter::updateConnectorColour()
{
    applyConnectorColour(game_, image_);
    widget_.repaintNow();
}

void MapHighlighter::answerClick(const HitResult& hit)
{
    if (hit.feedback == HitFeedback::None || !isTerritory(game_, hit.territory)) return;
    if (hit.feedback == HitFeedback::Circles) {
        const MapView v = widget_.view();
        for (int k = 0; k <= kSelectionRings; ++k) {
            std::vector<QPoint> points;
            QRect bounds;
            // Ring points come in map coordinates and are turned into window pixels, while bounds
            // grows to enclose this ring alone, so each step repaints no more than its own ring.
            for (MapPoint mp : selectionRing(game_, image_, hit.territory, hit.mapX, hit.mapY, k)) {
                const QPoint w(v.toWindowX(mp.x), v.toWindowY(mp.y));
                points.push_back(w);
                bounds |= QRect(w, QSize(1, 1));
            }
            widget_.addOverlayPoints(points);
            if (!bounds.isEmpty()) widget_.repaintNow(bounds);
            // Ring 0 is followed at once by ring 1; each later step waits 10 ms.
            if (k >= 1) pause_(10);
        }
        // The rings are removed before the flash starts.
        widget_.clearOverlay();
    }
    flashTerritory(hit.territory);
}

}  // namespace orv
