/*
 * Shows the map, or another screen, in a scrolling viewport and turns mouse, wheel and scroll-bar
 * input into scrolling, zooming and clicks. Zoom and scroll live in game_.display, not in the
 * widget: the handlers change them there, bring the bars into line through syncScrollBars and ask
 * for a repaint, and painting reads them back through view(). A map paint goes from paintEvent to
 * paintGameMap, which puts labels, outlines, owner marks and overlay points over the picture. When
 * the picture is exchanged, imageReplaced drops what was derived from the former one.
 */
#include "map/map_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "map/hit_test.h"
#include "map/map_accessible.h"
#include "map/map_names.h"
#include "map/map_painter.h"
#include "map/owner_marks.h"
#include "map/palette.h"
#include "map/territory_description.h"
#include "map/zoom_steps.h"

namespace orv {

MapWidget::MapWidget(Game& game, MapImage& image, QWidget* parent)
    : QAbstractScrollArea(parent), game_(game), image_(image), screen_{loadTitlePicture(), titleNotice(), {}}
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Qt then no longer fills the background before a paint, so paintEvent has to cover the region
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held, which is all that dragging
    // needs.
    viewport()->setMouseTracking(false);
    installMapAccessibility();
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(10);
        bar->setPageStep(50);
        bar->setTracking(false);  // a dragged thumb moves the map when released
        bar->setFocusPolicy(Qt::NoFocus);
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { onScrollBar(ScrollAxis::HorizontalTo, v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { onScrollBar(ScrollAxis::VerticalTo, v); });
}

QSize MapWidget::clientSize() const
{
    return viewport()->size();
}

// A snapshot by value: changing the result moves nothing, only game_.display does.
MapView MapWidget::view() const
{
    return MapView{game_.display.zoomPercent, game_.display.scrollX, game_.display.scrollY};
}

// Needs the current zoom, picture size and client size, so it runs after any of them changes. A
// map narrower than the window gets a negative scroll that centres it: 600 zoomed pixels in a
// client of 800 give scrollX -100 and scrollMaxX 0. A wider one, say 1000, gives scrollX 0 and
// scrollMaxX 200, so the view returns to the top-left corner.
void MapWidget::updateScrollRanges()
{
    DisplaySettings& d = game_.display;
    const QSize client = clientSize();
    const int zw = d.zoomPercent * image_.mapWidth / 100;
    const int zh = d.zoomPercent * image_.mapHeight / 100;
    d.scrollX = std::min(0, (zw - client.width()) / 2);
    d.scrollY = std::min(0, (zh - client.height()) / 2);
    d.scrollMaxX = std::max(0, zw - client.width());
    d.scrollMaxY = std::max(0, zh - client.height());
    syncScrollBars();
}

void MapWidget::syncScrollBars()
{
    const DisplaySettings& d = game_.display;
    // setRange and setValue emit valueChanged synchronously. Without the flag, a shrinking range
    // would clamp the bar's old value and send it through onScrollBar into game_.display before
    // the new position is set.
    settingBars_ = true;
    horizontalScrollBar()->setRange(0, d.scrollMaxX);
    // A centred map has a negative scroll, which the bar shows as 0.
    horizontalScrollBar()->setValue(std::max(0, d.scrollX));
    verticalScrollBar()->setRange(0, d.scrollMaxY);
    verticalScrollBar()->setValue(std::max(0, d.scrollY));
    settingBars_ = false;
}

void MapWidget::scrollMap(ScrollAxis axis, int amount)
{
    DisplaySettings& d = game_.display;
    if (d.screenMode != ScreenMode::Map) return;
    const bool horizontal = axis == ScrollAxis::Horizontal || axis == ScrollAxis::HorizontalTo;
    const bool by = axis == ScrollAxis::Horizontal || axis == ScrollAxis::Vertical;
    const int max = horizontal ? d.scrollMaxX : d.scrollMaxY;
    // The map fits along this axis; its centring offset must stay as it is.
    if (max < 1) return;
    int& position = horizontal ? d.scrollX : d.scrollY;
    // A relative move is clamped at both ends. An absolute one comes from a bar whose range starts
    // at 0, so only the upper end is checked.
    const int wanted = by ? std::clamp(position + amount, 0, max) : std::min(amount, max);
    if (wanted == position) return;
    position = wanted;
    syncScrollBars();
    // Relative moves wait for the event loop, so several in quick succession can share one paint.
    if (by)
        repaintLater();
    else
        repaintNow();
}

void MapWidget::onScrollBar(ScrollAxis to, int value)
{
    if (settingBars_) return;
    scrollMap(to, value);
}

void MapWidget::imageReplaced()
{
    raster_.invalidate();
    regions_.clear();
    outlines_.clear();
    // Set directly, since setFocusTerritory would repaint and notify screen readers. This method
    // does neither and leaves the scroll ranges alone too.
    focusTerritory_ = 0;
    loadMapNames(game_);
}

void MapWidget::setFocusTerritory(int t)
{
    if (t == focusTerritory_) return;
    const QRect before = TerritoryOutlines::windowRect(game_, view(), focusTerritory_);
    // Assigned between the two repaints' rectangles: the old one must be computed from the former
    // territory, yet its immediate repaint must already find the new value, or the old ring would
    // be drawn again.
    focusTerritory_ = t;
    if (!before.isNull()) repaintNow(before);
    const QRect after = TerritoryOutlines::windowRect(game_, view(), t);
    if (!after.isNull()) repaintNow(after);
    // Clearing the focus (0) sends no Focus event, but name and description change either way.
    if (t != 0) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void MapWidget::setOwnerMarks(bool on)
{
    ownerMarks_ = on;
    repaintLater();
}

void MapWidget::setZoom(int percent)
{
    DisplaySettings& d = game_.display;
    const int zoom = std::clamp(percent, 20, 1000);
    if (zoom == d.zoomPercent) return;
    d.zoomPercent = zoom;
    updateScrollRanges();
    repaintNow();
}

void MapWidget::zoomBy(int steps)
{
    int zoom = game_.display.zoomPercent;
    // Walks through all the steps first, so that a multi-step zoom costs one repaint.
    for (int i = 0; i < std::abs(steps); ++i) zoom = nextZoomStep(zoom, steps > 0 ? 1 : -1);
    setZoom(zoom);
}

void MapWidget::fitToWindow()
{
    if (image_.empty()) return;
    setZoom(fittingZoom(clientSize().width(), clientSize().height(), image_.mapWidth, image_.mapHeight));
}

bool MapWidget::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int t = game_.display.screenMode == ScreenMode::Map && game_.flags.noGame == 0
                      ? territoryAt(game_, image_, view(), help->pos().x(), help->pos().y())
                      : 0;
    if (t == 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), territoryToolTip(game_, t), viewport());
    }
    return true;
}

void MapWidget::repaintNow()
{
    viewport()->repaint();
}

void MapWidget::repaintNow(const QRect& windowRect)
{
    const QRect r = windowRect & viewport()->rect();
    if (!r.isEmpty()) viewport()->repaint(r);
}

void MapWidget::repaintTerritory(int t)
{
    const MapFrame frame{view(), clientSize(), image_.mapWidth, image_.mapHeight};
    const QRegion region = regions_.of(frame, wholePixelRatio(viewport()), game_, image_, t, font());
    if (region.isEmpty()) return;
    // Holds only during the synchronous repaint, where paintGameMap hands it to frameCache_. A
    // deferred update() would find it already back at 0.
    repaintingTerritory_ = t;
    viewport()->repaint(region);
    repaintingTerritory_ = 0;
}

void MapWidget::repaintLater()
{
    viewport()->update();
}

void MapWidget::addOverlayPoints(const std::vector<QPoint>& windowPoints)
{
    overlay_.insert(overlay_.end(), windowPoints.begin(), windowPoints.end());
}

void MapWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    if (game_.display.screenMode == ScreenMode::Map)
        paintGameMap(p, event->region());
    else
        paintScreen(p, game_, image_, raster_, screen_, clientSize());
    // The painter ends before painted() goes out, so connected slots run with no painter open on
    // the viewport.
    p.end();
    if (game_.display.screenMode == ScreenMode::Title) reportFirstTitlePaint();
    emit painted();
}

// For the start-up benchmark (bench/startup): with ORVANTIS_REPORT_FIRST_PAINT
// set, the end of the title screen's first paint is written to the standard
// output, and the program quits.
void MapWidget::reportFirstTitlePaint()
{
    static const bool wanted = qEnvironmentVariableIsSet("ORVANTIS_REPORT_FIRST_PAINT");
    static bool reported = false;
    if (!wanted || reported) return;
    reported = true;
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    // Queued, so the application quits from the event loop and not from inside this paint event.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MapWidget::paintGameMap(QPainter& p, const QRegion& region)
{
    const QRect dirty = region.boundingRect();
    const MapFrame frame{view(), clientSize(), image_.mapWidth, image_.mapHeight};
    const bool margins = game_.display.eraseOnRefresh == 1;
    const QImage& rgb = raster_.sync(game_, image_);
    if (rgb.isNull()) {
        if (margins) paintMapMargins(p, frame);
    } else {
        frameCache_.update(frame, wholePixelRatio(viewport()), raster_, rgb, game_);
        frameCache_.paint(p, region, margins, game_, image_, repaintingTerritory_);
    }
    // Frames drawn during a drag stop here, without labels, outlines, marks or overlay.
    if (imageOnly_) return;
    // The same font repaintTerritory gives to regions_, so the region is worked out for the labels
    // drawn here.
    p.setFont(font());
    paintMapLabels(p, game_, image_, frame.view, &labelSprites_, region);
    outlines_.paint(p, game_, image_, frame.view, focusTerritory_);
    if (ownerMarks_) paintOwnerMarks(p, game_, frame.view, dirty);
    if (!overlay_.empty()) {
        p.setPen(toQColor(image_.colourTable[Highlight]));
        p.drawPoints(overlay_.data(), static_cast<int>(overlay_.size()));
    }
}

void MapWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    repaintLater();
}

void MapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // A drag still marked as running left an image-only frame on screen; this brings the labels
    // back.
    if (dragging_) repaintNow();
    anchor_ = event->position().toPoint();
    dragging_ = false;
}

void MapWidget::mouseMoveEvent(QMouseEvent* event)
{
    const DisplaySettings& d = game_.display;
    const QPoint pointer = event->position().toPoint();
    if (game_.flags.noGame != 0 || d.screenMode != ScreenMode::Map || (d.scrollMaxX < 1 && d.scrollMaxY < 1))
        return;
    if (anchor_.isNull() || anchor_ == pointer) return;
    // Up to 12 pixels on both axes still counts as a click; 13 on either starts a drag. Until then
    // anchor_ stays at the press point, so the first drag frame makes up the whole distance.
    if (std::abs(anchor_.x() - pointer.x()) > 12 || std::abs(anchor_.y() - pointer.y()) > 12)
        dragging_ = true;
    if (!dragging_) return;
    DisplaySettings& ds = game_.display;
    if (ds.scrollMaxX > 0) {
        // The map follows the pointer: from scrollX 50, moving from x 100 to 113 gives 37. The
        // anchor moves along even when the scroll is clamped, so turning back at an edge takes
        // effect at once. An axis without scroll range keeps its centring offset.
        ds.scrollX = std::clamp(ds.scrollX + anchor_.x() - pointer.x(), 0, ds.scrollMaxX);
        anchor_.setX(pointer.x());
    }
    if (ds.scrollMaxY > 0) {
        ds.scrollY = std::clamp(ds.scrollY + anchor_.y() - pointer.y(), 0, ds.scrollMaxY);
        anchor_.setY(pointer.y());
    }
    syncScrollBars();
    imageOnly_ = true;
    viewport()->repaint();
    imageOnly_ = false;
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    anchor_ = QPoint();
    if (dragging_) {
        // The last drag frame showed the picture alone, so a full repaint restores the rest. A
        // drag's end emits no mapClicked.
        repaintNow();
        dragging_ = false;
        return;
    }
    emit mapClicked(event->position().toPoint());
}

void MapWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();  // the main window handles every key
}

void MapWidget::wheelEvent(QWheelEvent* event)
{
    // A delta of 120 is one step: turned up, it zooms in one step with Ctrl, or else scrolls by
    // -50, towards the top or, with Shift, the left.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0 && (event->modifiers() & Qt::ControlModifier))
        zoomBy(steps);
    else if (steps != 0)
        scrollMap(event->modifiers() & Qt::ShiftModifier ? ScrollAxis::Horizontal : ScrollAxis::Vertical,
                  -steps * 50);
    event->accept();
}

}  // namespace orv
