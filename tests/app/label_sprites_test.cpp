#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "map/label_sprites.h"
#include "map/map_files.h"
#include "map/map_painter.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "map/view_raster.h"
#include "persistence/defaults.h"
#include "port/quiet_ui.h"
#include "support/test_map.h"

using namespace orv;

// Labels blitted from sprites must look as the labels drawn glyph by glyph
// look, and a sprite kept from an earlier paint must never show an old
// colour, selection or size.
class LabelSpritesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void spritesLookLikeDirectDrawing();
    void armyNumberColourChangeShowsInTheNextPaint();
    void selectionChangeShowsInTheNextPaint();
    void markerColoursShowInTheNextPaint();
    void zoomChangeShowsInTheNextPaint();
    void spritesCutToTheirInkPaintWhatWholeOnesDo();

private:
    QImage paint(const MapView& v, LabelSprites* sprites);
    void expectLikeDirectDrawing(const MapView& v, LabelSprites& sprites, const QString& what);

    std::unique_ptr<Game> game_ = std::make_unique<Game>();
    MapImage image_;
    ViewRaster raster_;
};

namespace {

const QSize kClient(800, 600);

// A premultiplied sprite is the labels composited onto transparency and
// rounded to eight bits per channel, then composited onto the map and rounded
// again; drawn directly, each halo pass is composited onto the map and
// rounded. Source-over is associative in exact arithmetic, so both orders give
// the same colour; each rounding step can move a channel by one, and a pixel
// under several overlapping halo passes collects at most two such steps more
// in one order than in the other.
constexpr int kRounding = 2;

int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16, 24})
                largest =
                    std::max(largest, std::abs(int((la[x] >> shift) & 0xff) - int((lb[x] >> shift) & 0xff)));
        }
    }
    return largest;
}

// The middle of the map in the middle of the window (negative scroll: the
// map is smaller than the window and centred).
MapView centred(const MapImage& image, int zoom)
{
    const int zw = zoom * image.mapWidth / 100, zh = zoom * image.mapHeight / 100;
    return {zoom, (zw - kClient.width()) / 2, (zh - kClient.height()) / 2};
}

}  // namespace

void LabelSpritesTest::initTestCase()
{
    Game& g = *game_;
    QVERIFY(testing::loadDealtOrvantis(g, image_));
    // Continent 1 held whole, so its marker is in a player's colours.
    for (int t = 1; t <= g.territoryCount; ++t)
        if (g.territories[t].continent == 1) g.territories[t].owner = 2;
    g.flags.noGame = 0;
    g.state.roundNumber = 3;
    g.state.fromTerritory = 5;
    g.state.toTerritory = 9;
    g.display.showContinentValues = 1;
    recolourTerritories(g, image_, -1);
}

// The picture and its labels, from sprites or (without) glyph by glyph.
QImage LabelSpritesTest::paint(const MapView& v, LabelSprites* sprites)
{
    QImage target(kClient, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::magenta);
    const MapFrame frame{v, kClient, image_.mapWidth, image_.mapHeight};
    QPainter p(&target);
    paintMapMargins(p, frame);
    drawMapPicture(p, raster_.sync(*game_, image_), frame, target.rect());
    p.setFont(QApplication::font());
    paintMapLabels(p, *game_, image_, v, sprites);
    return target;
}

void LabelSpritesTest::expectLikeDirectDrawing(const MapView& v, LabelSprites& sprites, const QString& what)
{
    const QImage direct = paint(v, nullptr);
    const QImage blitted = paint(v, &sprites);
    const int difference = largestChannelDifference(direct, blitted);
    QVERIFY2(
        difference <= kRounding,
        qPrintable(
            QString("%1 at zoom %2: a channel differs by %3").arg(what).arg(v.zoomPercent).arg(difference)));
}

void LabelSpritesTest::spritesLookLikeDirectDrawing()
{
    const Rgb saved[3] = {image_.colourTable[ArmyNumbers], image_.colourTable[Highlight],
                          image_.colourTable[ContinentValue]};
    // Dark ink (light halo), light ink (dark halo), both sides of the
    // lightness the halo switches at, and a saturated colour.
    const Rgb inks[] = {{0, 0, 0}, {255, 255, 255}, {127, 127, 127}, {128, 128, 128}, {200, 30, 40}};
    for (const Rgb& ink : inks) {
        image_.colourTable[ArmyNumbers] = ink;
        image_.colourTable[Highlight] = Rgb{ink.blue, ink.red, ink.green};
        image_.colourTable[ContinentValue] = Rgb{ink.green, ink.blue, ink.red};
        LabelSprites sprites;
        for (int zoom : {20, 50, 66, 75, 100, 150, 200, 333, 400, 1000})
            expectLikeDirectDrawing(centred(image_, zoom), sprites,
                                    QString("ink %1,%2,%3").arg(ink.red).arg(ink.green).arg(ink.blue));
    }
    image_.colourTable[ArmyNumbers] = saved[0];
    image_.colourTable[Highlight] = saved[1];
    image_.colourTable[ContinentValue] = saved[2];
}

void LabelSpritesTest::armyNumberColourChangeShowsInTheNextPaint()
{
    const MapView v = centred(image_, 200);
    LabelSprites sprites;
    const QImage before = paint(v, &sprites);
    const Rgb saved = image_.colourTable[ArmyNumbers];
    // Navy stands out on the green territories (on the red ones numbers stay black).
    image_.colourTable[ArmyNumbers] = Rgb{0, 0, 128};
    QVERIFY(paint(v, &sprites) != before);
    expectLikeDirectDrawing(v, sprites, "navy army numbers");
    image_.colourTable[ArmyNumbers] = saved;
    QVERIFY(paint(v, &sprites) == before);
}

void LabelSpritesTest::selectionChangeShowsInTheNextPaint()
{
    const MapView v = centred(image_, 100);
    LabelSprites sprites;
    const QImage before = paint(v, &sprites);
    const int saved = game_->state.markedTerritory;
    const Rgb savedHighlight = image_.colourTable[Highlight];
    // Numbers keep 4.5:1 on their territory: white on red would not, a dark red does.
    image_.colourTable[Highlight] = Rgb{40, 0, 0};
    game_->state.markedTerritory = 12;
    QVERIFY(paint(v, &sprites) != before);
    expectLikeDirectDrawing(v, sprites, "territory 12 marked");
    game_->state.markedTerritory = saved;
    image_.colourTable[Highlight] = savedHighlight;
    QVERIFY(paint(v, &sprites) == before);
}

void LabelSpritesTest::markerColoursShowInTheNextPaint()
{
    const MapView v = centred(image_, 100);
    LabelSprites sprites;
    QImage previous = paint(v, &sprites);
    const Rgb savedValue = image_.colourTable[ContinentValue];
    const Rgb savedPlayer = game_->playerRecords[2].colour;
    image_.colourTable[ContinentValue] = Rgb{10, 200, 220};
    QImage next = paint(v, &sprites);
    QVERIFY2(next != previous, "continent value colour");
    expectLikeDirectDrawing(v, sprites, "cyan continent values");
    previous = next;
    game_->playerRecords[2].colour = Rgb{90, 10, 160};
    QVERIFY2(paint(v, &sprites) != previous, "colour of the player holding a continent");
    expectLikeDirectDrawing(v, sprites, "a continent held by a purple player");
    image_.colourTable[ContinentValue] = savedValue;
    game_->playerRecords[2].colour = savedPlayer;
}

// The font grows with the zoom up to 20 pixels and the boxes keep growing
// after that; both must give new sprites.
void LabelSpritesTest::zoomChangeShowsInTheNextPaint()
{
    LabelSprites sprites;
    for (int zoom : {100, 150, 400, 1000, 150, 100}) {
        paint(centred(image_, zoom), &sprites);
        expectLikeDirectDrawing(centred(image_, zoom), sprites, "after other zooms");
    }
}

namespace {

// A label as a sprite the way sprites were made before they were cut to their
// ink: the text's bounds and a margin of three pixels (the box as well for a
// circled marker), drawn at the same offset from the box.
void drawWholeSprite(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                     const QColor& back, int kind)
{
    constexpr int kFlags = Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine;
    const qreal dpr = p.device()->devicePixelRatio();
    const QRect local(QPoint(0, 0), box.size());
    QRect bounds = QFontMetrics(p.font()).boundingRect(local, kFlags, text);
    if (kind == 2) bounds |= local;
    bounds.adjust(-3, -3, 3, 3);
    QImage sprite(qCeil(bounds.width() * dpr), qCeil(bounds.height() * dpr),
                  QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(dpr);
    sprite.fill(Qt::transparent);
    QPainter sp(&sprite);
    sp.setRenderHints(p.renderHints());
    sp.setFont(p.font());
    sp.translate(-bounds.topLeft());
    if (kind == 0)
        drawArmyNumber(sp, local, text, ink, back);
    else
        drawContinentMarker(sp, local, text, ink, back, kind == 2);
    sp.end();
    p.drawImage(box.topLeft() + bounds.topLeft(), sprite);
}

}  // namespace

// Cutting the transparent edges off a sprite must not change one pixel of
// the window, at ratio 1 and 2, for numbers with either halo, circled
// markers and bare marker texts, from the smallest font to the largest, on
// a background of every shade.
void LabelSpritesTest::spritesCutToTheirInkPaintWhatWholeOnesDo()
{
    struct Label {
        QString text;
        QColor ink, back;
        int kind;  // 0 army number, 1 bare marker text, 2 circled marker
    };
    const Label labels[] = {
        {"7", Qt::black, QColor(255, 255, 255, 150), 0},      {"1234567", Qt::white, QColor(0, 0, 0, 150), 0},
        {"18", QColor(200, 30, 40), QColor(0, 0, 0, 150), 0}, {"5", Qt::black, QColor(0, 160, 60), 2},
        {"12", QColor(250, 250, 0), QColor(30, 30, 200), 2},  {"3", Qt::white, QColor(), 1},
    };
    for (int ratio : {1, 2}) {
        for (int pixelSize : {11, 13, 16, 20}) {
            QFont font = QApplication::font();
            font.setBold(true);
            font.setPixelSize(pixelSize);
            QImage cut(QSize(240, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
            cut.setDevicePixelRatio(ratio);
            for (int x = 0; x < cut.width(); ++x)
                for (int y = 0; y < cut.height(); ++y)
                    cut.setPixel(x, y, qRgb(x & 0xff, (y * 4) & 0xff, (x + y) & 0xff));
            QImage whole = cut;
            LabelSprites sprites;
            QPainter pc(&cut), pw(&whole);
            pc.setFont(font);
            pw.setFont(font);
            int x = 4;
            for (const Label& l : labels) {
                const QRect box(x, 20, l.kind == 0 ? 12 : 18, l.kind == 0 ? 12 : 18);
                if (l.kind == 0)
                    sprites.drawArmyNumber(pc, box, l.text, l.ink, l.back);
                else
                    sprites.drawContinentMarker(pc, box, l.text, l.ink, l.back, l.kind == 2);
                drawWholeSprite(pw, box, l.text, l.ink, l.back, l.kind);
                x += 38;
            }
            pc.end();
            pw.end();
            QVERIFY2(cut == whole, qPrintable(QString("ratio %1, %2 px font").arg(ratio).arg(pixelSize)));
        }
    }
}

QTEST_MAIN(LabelSpritesTest)
#include "label_sprites_test.moc"
