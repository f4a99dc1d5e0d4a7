/*
 * Checks the map widget on a small grid map by grabbing what its viewport paints, sending it mouse
 * events and reading back the scroll position. The game's display settings are the shared state: a
 * test writes a zoom there, calls updateScrollRanges so that the ranges follow, and compares the
 * settings or the grabbed pixels with values worked out by hand. Three further tests call the
 * raster, preview and title functions directly. Each test gets a new game, image and widget.
 */
#include <QScrollBar>
#include <QtTest>

#include "map/map_widget.h"
#include "map/palette.h"
#include "map/screen_painter.h"
#include "map/title_picture.h"
#include "map/view_raster.h"
#include "support/test_map.h"
#include "support/widget_sizing.h"

using namespace orv;

class MapWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void smallMapIsCentredWithMarginAndFrame();
    void zoomedMapScrollsByArrowSteps();
    void everyWindowPixelShowsTheMapPixelAClickHits();
    void dragBeyondTwelvePixelsScrollsAndIsNoClick();
    void noDragWhenTheMapFits();
    void hiddenAndUnownedTerritoriesShowNoNumber();
    void continentMarkersHaveCirclesFromZoom75();
    void marginsAreLeftAloneWithoutErase();
    void rasterReconvertsOnlyChangedTerritories();
    void previewAndTitleFitTheClient();
    void builtInTitleIsTheShippedPictureAsDrawn();

private:
    QImage grab();
    bool nearLabel(const MapView& v, QPoint window) const;
    // Owned by the fixture: init makes all three before each test and cleanup deletes them after
    // it, so a test may change colours, owners or zoom without putting them back.
    Game* game_ = nullptr;
    MapImage* image_ = nullptr;
    MapWidget* widget_ = nullptr;
};

void MapWidgetTest::init()
{
    game_ = new Game;
    image_ = new MapImage;
    testing::buildGridMap(*game_, *image_);
    // The widget works on these two objects themselves, not on copies, so a test can edit them
    // later and see the change in the next grab.
    widget_ = new MapWidget(*game_, *image_);
    QVERIFY(testing::showMapWidget(*widget_, QSize(800, 600)));
}

void MapWidgetTest::cleanup()
{
    // The widget still refers to the image and the game, so it goes first.
    delete widget_;
    delete image_;
    delete game_;
}

// Renders the viewport alone, without scroll bars. Pixel (x, y) of the shot is then window
// position (x, y) as mouse events count it, provided the device pixel ratio is 1.
QImage MapWidgetTest::grab()
{
    return widget_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// True within 14 pixels, both across and down, of a territory's or continent's label point. The
// distance is taken after the zoom, so the same patch of window is left out at every zoom.
bool MapWidgetTest::nearLabel(const MapView& v, QPoint window) const
{
    auto near = [&](int lx, int ly) {
        return std::abs(v.toWindowX(lx) - window.x()) <= 14 && std::abs(v.toWindowY(ly) - window.y()) <= 14;
    };
    for (int t = 1; t <= game_->territoryCount; ++t)
        if (near(game_->territories[t].labelX, game_->territories[t].labelY)) return true;
    for (int c = 1; c <= game_->continentCount; ++c)
        if (near(game_->continents[c].labelX, game_->continents[c].labelY)) return true;
    return false;
}

// A map smaller than the client has a negative scroll of half the spare room: (640 - 800) / 2 =
// -80 and (480 - 600) / 2 = -60. Map pixel (0, 0) therefore lies at window (80, 60), and the bevel
// on the right starts at 80 + 640 = 720. With both maxima at 0, the steps of 50 at the end must
// change nothing.
void MapWidgetTest::smallMapIsCentredWithMarginAndFrame()
{
    const DisplaySettings& d = game_->display;
    QCOMPARE(d.scrollX, -80);
    QCOMPARE(d.scrollY, -60);
    QCOMPARE(d.scrollMaxX, 0);
    QCOMPARE(d.scrollMaxY, 0);
    const QImage shot = grab();
    QCOMPARE(shot.pixelColor(80, 60), toQColor(image_->colourTable[Border]));
    QCOMPARE(shot.pixelColor(81, 61), toQColor(game_->playerRecords[1].colour));
    QCOMPARE(shot.pixelColor(78, 200), QColor(64, 64, 64));      // bevel left of the map
    QCOMPARE(shot.pixelColor(721, 200), QColor(127, 127, 127));  // bevel right of the map
    QCOMPARE(shot.pixelColor(20, 20), QColor(96, 96, 96));       // margin
    widget_->scrollMap(ScrollAxis::Horizontal, 50);
    widget_->scrollMap(ScrollAxis::Vertical, 50);
    QCOMPARE(d.scrollX, -80);
    QCOMPARE(d.scrollY, -60);
}

void MapWidgetTest::zoomedMapScrollsByArrowSteps()
{
    game_->display.zoomPercent = 200;
    widget_->updateScrollRanges();
    // The maxima below hold only for a client of exactly 800 x 600, so the size is set again after
    // the zoom has changed the ranges.
    QVERIFY2(
        testing::setClientSize(*widget_, QSize(800, 600)),
        qPrintable(
            QStringLiteral("%1x%2").arg(widget_->viewport()->width()).arg(widget_->viewport()->height())));
    const DisplaySettings& d = game_->display;
    QCOMPARE(d.scrollX, 0);
    QCOMPARE(d.scrollY, 0);
    // At 200 percent the map is 1280 x 960, which leaves 1280 - 800 = 480 and 960 - 600 = 360 to
    // scroll.
    QCOMPARE(d.scrollMaxX, 480);
    QCOMPARE(d.scrollMaxY, 360);
    widget_->scrollMap(ScrollAxis::Horizontal, 50);
    QCOMPARE(d.scrollX, 50);
    // Ten more steps would reach 550, so this checks the stop at the maximum.
    for (int i = 0; i < 10; ++i) widget_->scrollMap(ScrollAxis::Horizontal, 50);
    QCOMPARE(d.scrollX, 480);
    QCOMPARE(widget_->horizontalScrollBar()->value(), 480);
    widget_->scrollMap(ScrollAxis::VerticalTo, 1000);
    QCOMPARE(d.scrollY, 360);
    widget_->verticalScrollBar()->setValue(100);  // a released thumb
    QCOMPARE(d.scrollY, 100);
}

void MapWidgetTest::everyWindowPixelShowsTheMapPixelAClickHits()
{
    for (int zoom : {33, 150, 200, 1000}) {
        game_->display.zoomPercent = zoom;
        widget_->updateScrollRanges();
        // Offsets that are no multiple of the zoom start the window inside a magnified map pixel.
        // At 1000 percent a scroll of 37 puts map column 3 at window x 0 to 2 and column 4 from x
        // = 3.
        widget_->scrollMap(ScrollAxis::HorizontalTo, 37);
        widget_->scrollMap(ScrollAxis::VerticalTo, 23);
        const QImage shot = grab();
        const MapView v = widget_->view();
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 800; x += 5) {
                const int mx = v.toMapX(x);
                const int my = v.toMapY(y);
                // Whole-number division, as the size of the painted picture is cut too: at 33
                // percent the map is 211 x 158.
                const int zw = zoom * 640 / 100;
                const int zh = zoom * 480 / 100;
                if (x + v.scrollX < 0 || y + v.scrollY < 0 || x + v.scrollX >= zw || y + v.scrollY >= zh)
                    continue;
                if (nearLabel(v, QPoint(x, y))) continue;  // numbers and markers are drawn over the picture
                const QColor expected = toQColor(image_->colourTable[image_->pixel(mx, my)]);
                QVERIFY2(shot.pixelColor(x, y) == expected,
                         qPrintable(QStringLiteral("zoom %1 at %2,%3").arg(zoom).arg(x).arg(y)));
            }
    }
}

void MapWidgetTest::dragBeyondTwelvePixelsScrollsAndIsNoClick()
{
    game_->display.zoomPercent = 200;
    widget_->updateScrollRanges();
    QSignalSpy clicks(widget_, &MapWidget::mapClicked);
    QWidget* vp = widget_->viewport();
    // Ten pixels is too short for a drag, so the release is a click, reported where the button
    // came up and not where it went down.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(vp, QPoint(290, 300));
    QVERIFY(!widget_->dragging());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(290, 300));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toPoint(), QPoint(290, 300));

    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(300, 300));
    // Built by hand so that it carries the left button as held; sendEvent returns only once it is
    // handled, so the drag state can be read at once. The map follows the pointer: 20 left and 10
    // up add 20 and 10 to the scroll.
    QMouseEvent move(QEvent::MouseMove, QPointF(280, 290), vp->mapToGlobal(QPointF(280, 290)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QVERIFY(widget_->dragging());
    QCOMPARE(game_->display.scrollX, 20);
    QCOMPARE(game_->display.scrollY, 10);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(280, 290));
    QVERIFY(!widget_->dragging());
    QCOMPARE(clicks.count(), 1);
}

// The move is far beyond twelve pixels, but with nothing to scroll it must not become a drag, and
// the release still counts as a click.
void MapWidgetTest::noDragWhenTheMapFits()
{
    QSignalSpy clicks(widget_, &MapWidget::mapClicked);
    QWidget* vp = widget_->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), vp->mapToGlobal(QPointF(200, 200)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QVERIFY(!widget_->dragging());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(clicks.count(), 1);
}

namespace {
// Searches the 17 x 17 square around centre; a single pixel of another colour is enough.
bool anyPixelDiffers(const QImage& shot, QPoint centre, QColor plain)
{
    for (int y = centre.y() - 8; y <= centre.y() + 8; ++y)
        for (int x = centre.x() - 8; x <= centre.x() + 8; ++x)
            if (shot.pixelColor(x, y) != plain) return true;
    return false;
}
}  // namespace

void MapWidgetTest::hiddenAndUnownedTerritoriesShowNoNumber()
{
    game_->display.showContinentValues = 0;
    game_->territories[3].owner = 0;
    game_->settings.rules.hideNonAdjacent = 1;
    // Territory 12's neighbours (8, 11) belong to humans? 11 is player 1's: make 12 and its neighbours
    // computer-owned.
    game_->territories[11].owner = 2;
    game_->territories[8].owner = 2;
    game_->territories[12].owner = 2;
    widget_->repaintNow();
    const QImage shot = grab();
    // Map to window at 100 percent, where the centred map starts at (80, 60).
    auto at = [](int t) { return QPoint(testing::gridCentreX(t) + 80, testing::gridCentreY(t) + 60); };
    // Territory 1 is the control: its number must be found, or the two checks for a missing number
    // would prove nothing.
    QVERIFY(anyPixelDiffers(shot, at(1), toQColor(image_->colourTable[territorySlot(1)])));
    QVERIFY(!anyPixelDiffers(shot, at(3), toQColor(image_->colourTable[territorySlot(3)])));
    QVERIFY(!anyPixelDiffers(shot, at(12), toQColor(image_->colourTable[territorySlot(12)])));

    game_->state.fromTerritory = 1;
    image_->colourTable[Highlight] = {128, 0, 128};  // stands out on territory 1's green
    widget_->repaintNow();
    const QImage selected = grab();
    bool highlighted = false;
    for (int y = -8; y <= 8; ++y)
        for (int x = -8; x <= 8; ++x)
            highlighted |= selected.pixelColor(at(1) + QPoint(x, y)) == QColor(128, 0, 128);
    QVERIFY(highlighted);
}

void MapWidgetTest::continentMarkersHaveCirclesFromZoom75()
{
    // Continent 2 (bonus 10, radius 12) at (320, 300); nobody holds it, so the circle is ocean-filled.
    for (int zoom : {66, 75}) {
        game_->display.zoomPercent = zoom;
        widget_->updateScrollRanges();
        const QImage shot = grab();
        const MapView v = widget_->view();
        // The two nines cancel out, so the probe lies 9 window pixels right of the marker's centre
        // and level with it.
        const QPoint inside(v.toWindowX(320) + 9, v.toWindowY(300) + 9 - 9);
        const bool ocean = shot.pixelColor(inside) == toQColor(image_->colourTable[Ocean]);
        QCOMPARE(ocean, zoom >= 75);
    }
}

void MapWidgetTest::marginsAreLeftAloneWithoutErase()
{
    game_->display.eraseOnRefresh = 0;
    widget_->repaintNow();
    // The grab renders into a new pixmap, so grey here could only come from this paint.
    QVERIFY(grab().pixelColor(20, 20) != QColor(96, 96, 96));
}

// The scope tells how much the last sync converted: 2 the whole picture, 1 only territories whose
// colour changed, 0 nothing. Each sync replaces it, so it is read straight after the call it
// belongs to.
void MapWidgetTest::rasterReconvertsOnlyChangedTerritories()
{
    ViewRaster raster;
    raster.sync(*game_, *image_);
    QCOMPARE(raster.lastSyncScope(), 2);
    raster.sync(*game_, *image_);
    QCOMPARE(raster.lastSyncScope(), 0);
    image_->colourTable[territorySlot(5)] = {1, 2, 3};
    const QImage& rgb = raster.sync(*game_, *image_);
    QCOMPARE(raster.lastSyncScope(), 1);
    QCOMPARE(rgb.pixelColor(testing::gridCentreX(5), testing::gridCentreY(5)), QColor(1, 2, 3));
    QCOMPARE(rgb.pixelColor(testing::gridCentreX(6), testing::gridCentreY(6)),
             toQColor(game_->playerRecords[2].colour));
    // The ocean is no territory's slot, so changing it converts everything again.
    image_->colourTable[Ocean] = {9, 9, 9};
    QCOMPARE(raster.sync(*game_, *image_).pixelColor(5, 470), QColor(9, 9, 9));
    QCOMPARE(raster.lastSyncScope(), 2);
}

void MapWidgetTest::previewAndTitleFitTheClient()
{
    const PreviewFit fit = fitPreview(QSize(600, 400), 640, 480);
    // The height is the tighter side: 400 / 480 allows 83 percent, and 81 stays below that. The
    // map becomes 518 x 388, giving offsets (518 - 600) / 2 = -41 and (388 - 400) / 2 = -6.
    QCOMPARE(fit.zoom, 81);
    QCOMPARE(fit.offsetX, -41);
    QCOMPARE(fit.offsetY, -6);
    // The expected corners fit a centred 600 x 400 picture: doubled, (1300 - 1200) / 2 = 50. A
    // client exactly 1200 wide stays at scale 1, and one smaller than the picture gets corner (0,
    // 0), not a negative one.
    QCOMPARE(placeTitle(QSize(1300, 900)).scale, 2);
    QCOMPARE(placeTitle(QSize(1300, 900)).topLeft, QPoint(50, 50));
    QCOMPARE(placeTitle(QSize(1200, 900)).scale, 1);
    QCOMPARE(placeTitle(QSize(1200, 900)).topLeft, QPoint(300, 250));
    QCOMPARE(placeTitle(QSize(500, 300)).topLeft, QPoint(0, 0));
}

// The pixels the build made are the shipped picture as the title screen used
// to read it at start, shared with the program's data (no copy, no fallback).
void MapWidgetTest::builtInTitleIsTheShippedPictureAsDrawn()
{
    const QString shipped = qEnvironmentVariable("ORVANTIS_SOURCE_DIR") + "/resources/title/title.bmp";
    if (!QFile::exists(shipped)) QSKIP("built without a title picture");
    const QImage builtIn = builtInTitlePicture();
    QVERIFY(!builtIn.isNull());
    QCOMPARE(builtIn.format(), QImage::Format_RGB32);
    QCOMPARE(builtIn, normalisedTitlePicture(QImage(shipped)));
    // Compares addresses, not pixels: they are equal only if both images use the same buffer.
    // constBits leaves it shared, where bits could make a copy first.
    QCOMPARE(loadTitlePicture().constBits(), builtIn.constBits());
}

// Supplies main with the QApplication that widgets need; the moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(MapWidgetTest)
#include "map_widget_test.moc"
