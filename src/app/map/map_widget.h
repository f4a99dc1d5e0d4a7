#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <vector>

#include "map/frame_cache.h"
#include "map/label_sprites.h"
#include "map/map_image.h"
#include "map/map_transform.h"
#include "map/screen_painter.h"
#include "map/territory_outlines.h"
#include "map/territory_regions.h"
#include "map/view_raster.h"
#include "model/game.h"

namespace orv {

// A scroll request: move along an axis by an amount, or go to a position on it.
enum class ScrollAxis : int32_t { Horizontal = 0, Vertical = 1, HorizontalTo = 2, VerticalTo = 3 };

// The main window's client area: the zoomed, scrolled map while a game is
// shown (ScreenMode::Map) and the full-window screens otherwise. Zoom, scroll
// position and ranges live in the game's display settings, so saving and the
// hit test see what is shown.
class MapWidget : public QAbstractScrollArea {
    Q_OBJECT

public:
    MapWidget(Game& game, MapImage& image, QWidget* parent = nullptr);

    // Recomputes the ranges from the client size and zoom and resets the
    // position: a larger map starts at its top-left corner, a smaller one is
    // centred.
    void updateScrollRanges();

    // Moves by amount, or goes to position amount (HorizontalTo, VerticalTo).
    // Only on the map screen and along an axis that scrolls.
    void scrollMap(ScrollAxis axis, int amount);

    // The image was replaced or its pixels changed: convert it all at the next paint.
    void imageReplaced();

    // Paint now, before returning: the whole client area, or r clipped to it.
    void repaintNow();
    void repaintNow(const QRect& windowRect);
    // Paint now only what territory t's colour or army number can change:
    // its own pixels and its number's surroundings.
    void repaintTerritory(int t);
    // Mark for painting at the next turn of the event loop.
    void repaintLater();

    // Single window pixels drawn over the map in the Highlight colour until
    // the overlay is cleared (the selection rings).
    void addOverlayPoints(const std::vector<QPoint>& windowPoints);
    void clearOverlay() { overlay_.clear(); }

    // The territory the keyboard's focus ring is on (0: none); screen
    // readers are told of each change.
    void setFocusTerritory(int t);
    int focusTerritory() const { return focusTerritory_; }
    // The zoom steps of the Display dialog, one step up or down (by steps),
    // and the largest whole percentage that shows the whole map.
    void zoomBy(int steps);
    void fitToWindow();
    void setZoom(int percent);
    // A letter beside each army number that names its owner.
    void setOwnerMarks(bool on);
    bool ownerMarks() const { return ownerMarks_; }

    const Game& game() const { return game_; }
    QSize clientSize() const;
    MapView view() const;
    bool dragging() const { return dragging_; }
    const QImage& titlePicture() const { return screen_.title; }
    void setNewArmiesEstimate(NewArmiesEstimate estimate) { screen_.newArmies = std::move(estimate); }

signals:
    // A left-button release that did not end a drag, in client coordinates.
    void mapClicked(QPoint position);
    // The end of a paint of the client area (for the start-up benchmark).
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int, int) override {}
    bool viewportEvent(QEvent* event) override;

private:
    void syncScrollBars();
    void onScrollBar(ScrollAxis to, int value);
    void paintGameMap(QPainter& p, const QRegion& region);
    void reportFirstTitlePaint();

    Game& game_;
    MapImage& image_;
    ViewRaster raster_;
    FrameCache frameCache_;
    TerritoryRegions regions_;  // the last few territories' repaint regions
    LabelSprites labelSprites_;
    ScreenAssets screen_;
    std::vector<QPoint> overlay_;
    TerritoryOutlines outlines_;
    int focusTerritory_ = 0;
    bool ownerMarks_ = false;
    QPoint anchor_;  // (0, 0): no button held
    bool dragging_ = false;
    bool imageOnly_ = false;  // a drag step: the picture without labels
    bool settingBars_ = false;
    int repaintingTerritory_ = 0;  // the territory repaintTerritory is painting
};

}  // namespace orv
