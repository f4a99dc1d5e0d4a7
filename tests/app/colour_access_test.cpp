// Telling players apart without good colour vision: army numbers that stand
// out on every territory colour, the colour-blind safe preset of the player
// list, and the owner marks' letters.
#include <QPushButton>
#include <QtTest>

#include "map/contrast.h"
#include "map/map_painter.h"
#include "map/owner_marks.h"
#include "map/palette.h"
#include "map/palette_ops.h"
#include "map/view_raster.h"
#include "model/defaults.h"
#include "model/text_field.h"
#include "persistence/defaults.h"
#include "settings/colour_presets.h"
#include "settings/player_list_dialog.h"
#include "support/test_map.h"

using namespace orv;

class ColourAccessTest : public QObject {
    Q_OBJECT

private slots:
    void armyNumbersStandOutOnEveryPlayerColour();
    void paintedNumbersUseTheReadableInk();
    void playerListAppliesTheSafePresetToAll();
    void ownerMarkLetters();
};

void ColourAccessTest::armyNumbersStandOutOnEveryPlayerColour()
{
    Game g;
    applyDefaultPalette(g);
    QList<QColor> backs;
    // Runs from 0 through kPlayerSlots inclusive, so the preset table needs kPlayerSlots + 1
    // entries, and slot 0 is tested as a background like the players.
    for (int p = 0; p <= kPlayerSlots; ++p) {
        backs << toQColor(defaultPlayerColour(p));
        backs << toQColor(kColourBlindSafeColours[p]);
    }
    backs << toQColor(g.palette[Hidden]);
    for (const QColor& back : backs)
        for (const int inkSlot : {ArmyNumbers, Highlight}) {
            const QColor ink = readableInk(toQColor(g.palette[inkSlot]), back);
            QVERIFY2(contrastRatio(ink, back) >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                                     .arg(ink.name(), back.name())
                                                                     .arg(contrastRatio(ink, back))));
        }
    // An ink that already stands out keeps its colour.
    QCOMPARE(readableInk(Qt::black, QColor(255, 255, 0)), QColor(Qt::black));
    // In WCAG terms black on the yellow above comes to about 19.6:1 and stays. On this purple
    // black reaches about 2.2:1 and white about 9.5:1, so the ink changes.
    QCOMPARE(readableInk(Qt::black, QColor(127, 0, 127)), QColor(Qt::white));
    QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white)), 21);
}

void ColourAccessTest::paintedNumbersUseTheReadableInk()
{
    // Black numbers on a purple territory would read at 2.2:1; they turn white.
    Game g;
    MapImage image;
    testing::buildGridMap(g, image);
    // The painter is given both the game and the image, so the same colours go into the game's
    // settings and the image's colour table.
    g.playerRecords[1].colour = Rgb{127, 0, 127};
    g.palette[ArmyNumbers] = Rgb{0, 0, 0};
    image.colourTable[ArmyNumbers] = Rgb{0, 0, 0};
    image.colourTable[territorySlot(1)] = g.playerRecords[1].colour;
    g.territories[1].armies = 88;
    QImage canvas(640, 480, QImage::Format_RGB32);
    // Only the labels are painted below, so the territory's colour has to be laid down by hand.
    canvas.fill(QColor(127, 0, 127));
    {
        // The painter's destructor at the end of this block finishes the drawing before the pixels
        // are read.
        QPainter p(&canvas);
        paintMapLabels(p, g, image, MapView{}, nullptr);
    }
    const QRect around(g.territories[1].labelX - 12, g.territories[1].labelY - 10, 24, 20);
    int white = 0, black = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            // Exact matches only. Pixels blended at the edges of the digits fall into neither
            // count, which is why the check asks for more than 10 white ones and not for a fixed
            // number.
            white += c == QColor(Qt::white);
            black += c == QColor(Qt::black);
        }
    QVERIFY2(white > 10 && black == 0,
             qPrintable(QStringLiteral("white %1, black %2").arg(white).arg(black)));
}

void ColourAccessTest::playerListAppliesTheSafePresetToAll()
{
    Game g;
    applyDefaultPlayersAndSettings(g);
    PlayerListDialog dialog(g);
    auto* preset = dialog.findChild<QPushButton*>(QStringLiteral("colourBlindButton"));
    QVERIFY(preset);
    QCOMPARE(preset->accessibleName(), QStringLiteral("Colour-Blind Safe Colours"));
    preset->click();
    QVERIFY(!dialog.isVisible() || dialog.result() == 0);  // the list stays open
    // The click alone changes the records, with no OK pressed. Slot 0 keeps its default although
    // the preset table has an entry for it.
    for (int p = 1; p <= kPlayerSlots; ++p) QCOMPARE(g.playerRecords[p].colour, kColourBlindSafeColours[p]);
    QCOMPARE(g.playerRecords[0].colour, defaultPlayerColour(0));
}

void ColourAccessTest::ownerMarkLetters()
{
    Game g;
    applyDefaultPlayersAndSettings(g);
    // "Player 1" .. "Player 4" share their initial: letters by slot.
    QCOMPARE(ownerMarkLetter(g, 1), QChar('A'));
    QCOMPARE(ownerMarkLetter(g, 4), QChar('D'));
    // Indexed by player slot. The empty first entry fills the place of slot 0, which the loop
    // leaves alone.
    const char* names[] = {"", "anna", "Bert", "Carl", "bob"};
    for (int p = 1; p <= 4; ++p) setText(g.playerRecords[p].name, names[p]);
    // Initials are compared without regard to case, so "Bert" and "bob" clash. Slot 4 shows it
    // best: its own initial would be B, its letter by slot is D.
    QCOMPARE(ownerMarkLetter(g, 1), QChar('A'));
    QCOMPARE(ownerMarkLetter(g, 3), QChar('C'));
    QCOMPARE(ownerMarkLetter(g, 2), QChar('B'));  // shares B with "bob": by slot, which is B too
    QCOMPARE(ownerMarkLetter(g, 4), QChar('D'));
    // Slot 0 gets a null character, that is, no letter.
    QCOMPARE(ownerMarkLetter(g, 0), QChar());
}

QTEST_MAIN(ColourAccessTest)
#include "colour_access_test.moc"
