#include <QBackingStore>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "map/map_widget.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "support/test_map.h"
#include "support/widget_sizing.h"

using namespace orv;

// A territory's repaint through a shown map widget writes the territory's
// own pixels straight into the window's backing store. Here the widget sits
// inside a window away from its top-left corner, at two device pixels to
// the logical one (this program sets QT_SCALE_FACTOR=2), so the pixels must
// land at the widget's place in the window, scaled: they must be those a
// whole repaint leaves there.
class TerritoryRepaintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void repaintOfATerritoryLeavesWhatAWholeRepaintLeaves();

private:
    QImage shownPixels() const;

    std::unique_ptr<Game> game_ = std::make_unique<Game>();
    MapImage image_;
    std::unique_ptr<QWidget> window_;
    MapWidget* widget_ = nullptr;
};

void TerritoryRepaintTest::initTestCase()
{
    Game& g = *game_;
    QVERIFY(testing::loadDealtOrvantis(g, image_));
    g.flags.noGame = 0;
    g.state.roundNumber = 3;
    g.display.screenMode = ScreenMode::Map;
    recolourTerritories(g, image_, -1);
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(23, 17, 9, 5);
    widget_ = new MapWidget(g, image_);
    layout->addWidget(widget_);
    window_->resize(760, 520);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(widget_->viewport()->devicePixelRatio(), 2.0);
    QVERIFY(widget_->viewport()->mapTo(window_.get(), QPoint(0, 0)) != QPoint(0, 0));
}

void TerritoryRepaintTest::cleanupTestCase()
{
    window_.reset();
}

// The device pixels of the map widget's client area in the window's backing store.
QImage TerritoryRepaintTest::shownPixels() const
{
    QPaintDevice* device = window_->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    const auto* store = static_cast<const QImage*>(device);
    const qreal ratio = widget_->viewport()->devicePixelRatio();
    const QPoint at = widget_->viewport()->mapTo(window_.get(), QPoint(0, 0)) * ratio;
    return store->copy(QRect(at, widget_->clientSize() * ratio)).convertToFormat(QImage::Format_RGB32);
}

void TerritoryRepaintTest::repaintOfATerritoryLeavesWhatAWholeRepaintLeaves()
{
    if (shownPixels().isNull()) QSKIP("the platform's backing store is not an image");
    for (int zoom : {100, 400, 1000}) {
        widget_->setZoom(zoom);
        const Territory& middle = game_->territories[game_->territoryCount / 2];
        widget_->scrollMap(ScrollAxis::HorizontalTo, middle.boxLeft * zoom / 100 - 200);
        widget_->scrollMap(ScrollAxis::VerticalTo, middle.boxTop * zoom / 100 - 150);
        widget_->repaintNow();
        const QImage before = shownPixels();
        for (int t = 1; t <= game_->territoryCount; t += 3) {
            const QString what = QString("zoom %1, territory %2").arg(zoom).arg(t);
            const Rgb owner = image_.colourTable[territorySlot(t)];
            image_.colourTable[territorySlot(t)] = image_.colourTable[Flash];
            widget_->repaintTerritory(t);
            const QImage lit = shownPixels();
            widget_->repaintNow();
            QVERIFY2(lit == shownPixels(), qPrintable(what));
            image_.colourTable[territorySlot(t)] = owner;
            widget_->repaintTerritory(t);
            QVERIFY2(shownPixels() == before, qPrintable(what));
        }
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TerritoryRepaintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "territory_repaint_test.moc"
