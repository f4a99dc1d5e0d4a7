/*
 * Checks how territories, connectors and click rings are recoloured and repainted on a small grid
 * map shown in a real widget. Each test starts from a new game, image, widget and highlighter, and
 * the highlighter gets a pause function that records the requested milliseconds instead of
 * waiting. A hook called from that pause lets a test look at the screen in the middle of an
 * animation. Results are read in three ways: pixels grabbed from the viewport, paint events
 * counted by an event filter, and the recorded list of pauses.
 */
#include <QtTest>

#include "map/hit_test.h"
#include "map/map_highlighter.h"
#include "map/map_widget.h"
#include "map/palette.h"
#include "map/view_raster.h"
#include "shell/blocking_pause.h"
#include "support/test_map.h"
#include "support/widget_sizing.h"

using namespace orv;

namespace {

// Counts the paints of a widget and the area they covered.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QRegion area;
    void reset()
    {
        paints = 0;
        area = QRegion();
    }
    // Returning false lets the event go on to the viewport, so counting does not stop the
    // painting. The regions are in the viewport's own coordinates and are united over all paints
    // since the last reset.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            area += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

}  // namespace

class HighlighterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void flashIsOnScreenDuringTheRealPause();
    void flashIsSilentWhenItWouldOnlySlowThingsDown();
    void refreshRepaintsTheBoxEvenWhenTheColourWasRight();
    void refreshAllOnBarChartsPaintsOnlyWhenSomethingChanged();
    void marqueeLightsAndRestores();
    void connectorsTakeTheOceanDuringABlockade();
    void ringsAppearOneByOneThenTheTerritoryFlashes();

private:
    QColor shownAt(int t);
    Game* game_ = nullptr;
    MapImage* image_ = nullptr;
    MapWidget* widget_ = nullptr;
    ShellState shell_;
    std::vector<int> pauses_;
    // Called inside each recorded pause when set. What it grabs is what a player would see during
    // that wait.
    std::function<void()> duringPause_;
    MapHighlighter* highlighter_ = nullptr;
    PaintCounter counter_;
};

void HighlighterTest::init()
{
    game_ = new Game;
    image_ = new MapImage;
    testing::buildGridMap(*game_, *image_);
    widget_ = new MapWidget(*game_, *image_);
    QVERIFY(testing::showMapWidget(*widget_, QSize(800, 600)));
    shell_ = ShellState{};
    pauses_.clear();
    duringPause_ = nullptr;
    // The highlighter asks for its waits through this function. Recording them keeps the tests
    // fast and lets them compare exact durations.
    highlighter_ = new MapHighlighter(*game_, *image_, *widget_, shell_, [this](int ms) {
        pauses_.push_back(ms);
        if (duringPause_) duringPause_();
    });
    // Magenta is given to the flash entry so that a flashing territory can be told from one in its
    // owner's colour.
    image_->colourTable[Flash] = {255, 0, 255};
    // Paints still pending from showing the widget are delivered before the filter goes in. They
    // would otherwise be counted against the first refresh of a test.
    QApplication::processEvents();
    widget_->viewport()->installEventFilter(&counter_);
    counter_.reset();
}

void HighlighterTest::cleanup()
{
    // Deleted in the reverse order of construction, so the highlighter and the widget go before
    // the game and image they were built on.
    delete highlighter_;
    delete widget_;
    delete image_;
    delete game_;
}

QColor HighlighterTest::shownAt(int t)
{
    const MapView v = widget_->view();
    const QImage shot = widget_->viewport()->grab().toImage();
    // The sample lies 40 map units left of and above the cell's centre, which keeps it off
    // whatever is drawn at the centre. grab() itself sends the viewport a paint event, so paint
    // counts have to be compared before this call or reset after it.
    return shot.pixelColor(v.toWindowX(testing::gridCentreX(t) - 40),
                           v.toWindowY(testing::gridCentreY(t) - 40));
}

void HighlighterTest::flashIsOnScreenDuringTheRealPause()
{
    MapHighlighter real(*game_, *image_, *widget_, shell_, blockingPause);
    QColor midway;
    QElapsedTimer clock;
    clock.start();
    // The timer can fire at 60 ms only if the real pause keeps handling events while it blocks its
    // caller. A plain sleep would leave midway unset.
    QTimer::singleShot(60, [&] { midway = shownAt(5); });
    real.flashTerritory(5);
    // The flash asks for 125 ms, as the recorded pauses of other tests show; 120 leaves room for
    // timer rounding.
    QVERIFY(clock.elapsed() >= 120);
    QCOMPARE(midway, QColor(255, 0, 255));
    QCOMPARE(shownAt(5), toQColor(game_->playerRecords[1].colour));
}

void HighlighterTest::flashIsSilentWhenItWouldOnlySlowThingsDown()
{
    struct Case {
        int inactive;
        ScreenMode screenMode;
        int interval, player;
    };
    // Each case has one reason not to flash: an inactive window, the bar charts on screen, or a
    // step interval of 100 while player 2 moves.
    for (Case c : {Case{1, ScreenMode::Map, 400, 1}, Case{0, ScreenMode::BarCharts, 400, 1},
                   Case{0, ScreenMode::Map, 100, 2}}) {
        shell_.windowInactive = c.inactive;
        game_->display.screenMode = c.screenMode;
        game_->display.stepIntervalMs = c.interval;
        game_->state.currentPlayer = c.player;
        highlighter_->flashTerritory(5);
        highlighter_->flashTerritoryAndPause(5);
        // The 125 ms of a flash must not appear in any case. A single 50 ms pause is accepted, but
        // only while the window is active.
        QVERIFY(pauses_.empty() || (c.inactive == 0 && pauses_ == std::vector<int>{50}));
        pauses_.clear();
    }
    game_->display.screenMode = ScreenMode::Map;
    shell_.windowInactive = 0;
    game_->display.stepIntervalMs = 100;
    game_->state.currentPlayer = 1;
    highlighter_->flashTerritoryAndPause(5);
    QCOMPARE(pauses_, (std::vector<int>{125, 50}));  // a human's own selection still flashes
}

void HighlighterTest::refreshRepaintsTheBoxEvenWhenTheColourWasRight()
{
    highlighter_->refreshTerritoryColors(6);
    QCOMPARE(counter_.paints, 1);
    const Territory& t6 = game_->territories[6];
    const MapView v = widget_->view();
    // The territory's own pixels and its number, not the whole window.
    QVERIFY(counter_.area.contains(QPoint(v.toWindowX(t6.labelX), v.toWindowY(t6.labelY))));
    // The widget is 800 wide, so a painted box under 200 shows that the refresh was confined to
    // the territory's surroundings.
    QVERIFY(counter_.area.boundingRect().width() < 200);

    game_->territories[6].owner = 1;
    highlighter_->refreshTerritoryColors(6);
    QCOMPARE(shownAt(6), toQColor(game_->playerRecords[1].colour));

    game_->display.zoomPercent = 200;
    widget_->updateScrollRanges();
    // Drops the paints caused by the grab in shownAt() and by the zoom change, leaving only those
    // of the next refresh.
    counter_.reset();
    highlighter_->refreshTerritoryColors(12);  // entirely off screen
    QCOMPARE(counter_.paints, 0);
}

void HighlighterTest::refreshAllOnBarChartsPaintsOnlyWhenSomethingChanged()
{
    game_->display.screenMode = ScreenMode::BarCharts;
    // Here -1 stands for all territories. On the bar charts this paints once after an owner has
    // changed and not at all otherwise, while refreshing the single territory 13 adds no paint.
    highlighter_->refreshTerritoryColors(-1);
    QCOMPARE(counter_.paints, 0);
    game_->territories[2].owner = 1;
    highlighter_->refreshTerritoryColors(-1);
    QCOMPARE(counter_.paints, 1);
    highlighter_->refreshTerritoryColors(13);
    QCOMPARE(counter_.paints, 1);
}

void HighlighterTest::marqueeLightsAndRestores()
{
    game_->state.markedTerritory = 1;
    game_->display.screenMode = ScreenMode::Title;
    int panelShown = 0;
    // The first step leaves the title screen, calls back once and lights 1 and 6. The second
    // restores 1 and lights 2 and 7, so the lit pair stays five apart and moves on by one.
    highlighter_->advanceGameOverMarquee([&] { ++panelShown; });
    QCOMPARE(panelShown, 1);
    QCOMPARE(game_->display.screenMode, ScreenMode::Map);
    QCOMPARE(shownAt(1), QColor(255, 0, 255));
    QCOMPARE(shownAt(6), QColor(255, 0, 255));
    highlighter_->advanceGameOverMarquee([&] { ++panelShown; });
    QCOMPARE(panelShown, 1);
    QCOMPARE(shownAt(1), toQColor(game_->playerRecords[1].colour));
    QCOMPARE(shownAt(2), QColor(255, 0, 255));
    QCOMPARE(shownAt(7), QColor(255, 0, 255));
}

void HighlighterTest::connectorsTakeTheOceanDuringABlockade()
{
    // The starting colour is neither the ocean's nor white, so both later comparisons prove a
    // change. After the blockade the connectors become white and do not return to this colour.
    image_->colourTable[Connector] = {200, 100, 0};
    game_->state.blockadeActive = 1;
    highlighter_->updateConnectorColour();
    QCOMPARE(image_->colourTable[Connector], image_->colourTable[Ocean]);
    QCOMPARE(counter_.paints, 1);
    game_->state.blockadeActive = 0;
    highlighter_->updateConnectorColour();
    QCOMPARE(image_->colourTable[Connector], (Rgb{255, 255, 255}));
}

void HighlighterTest::ringsAppearOneByOneThenTheTerritoryFlashes()
{
    image_->colourTable[Highlight] = {255, 255, 0};
    const MapView v = widget_->view();
    const HitResult hit = hitTestTerritory(*game_, *image_, v, v.toWindowX(240), v.toWindowY(75));
    QCOMPARE(hit.territory, 2);
    QCOMPARE(hit.feedback, HitFeedback::Circles);
    std::vector<int> ringPixels;
    // Counts the exactly yellow pixels at every pause, which gives one number per ring and a last
    // one for the flash.
    duringPause_ = [&] {
        const QImage shot = widget_->viewport()->grab().toImage();
        int yellow = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) yellow += shot.pixelColor(x, y) == QColor(255, 255, 0);
        ringPixels.push_back(yellow);
    };
    highlighter_->answerClick(hit);
    QCOMPARE(pauses_, (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 125}));
    // Entries 0 to 8 belong to the nine pauses of 10 ms, and each must show more yellow than the
    // one before. Entry 9 is taken during the 125 ms flash.
    for (size_t i = 1; i < 9; ++i) QVERIFY(ringPixels[i] > ringPixels[i - 1]);
    QCOMPARE(ringPixels.back(), 0);  // the flash repaint removed the rings
}

QTEST_MAIN(HighlighterTest)
#include "highlighter_test.moc"
