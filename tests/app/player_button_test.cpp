/*
 * Checks two helpers for player buttons: the choice of a text colour that can be read on a given
 * fill, and the painting of a whole button. The first runs through a table of colours. The second
 * paints on a small cyan image and reads pixels back, so cyan that survives means nothing was
 * drawn there.
 */
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "map/palette.h"
#include "model/defaults.h"
#include "model/game.h"
#include "settings/player_button.h"

class PlayerButtonTest : public QObject {
    Q_OBJECT

private slots:
    void namesAreWrittenInAColourThatReads();
    void drawsNothingForNonPlayers();
};

void PlayerButtonTest::namesAreWrittenInAColourThatReads()
{
    // Black asked for on (127, 0, 127) must come back as white, while yellow on (0, 0, 128) is
    // kept.
    struct Case {
        QColor fill, preferred, expected;
    };
    const Case cases[] = {
        {QColor(20, 240, 20), Qt::black, Qt::black},          // configured colour kept
        {QColor(255, 255, 0), QColor(255, 0, 0), Qt::black},  // red on yellow is too faint
        {QColor(127, 0, 127), Qt::black, Qt::white},
        {QColor(190, 30, 30), Qt::black, Qt::white},
        {QColor(0, 0, 128), Qt::white, Qt::white},
        {QColor(0, 0, 128), QColor(255, 255, 0), QColor(255, 255, 0)},
    };
    for (const Case& c : cases)
        QVERIFY2(orv::readableTextColour(c.fill, c.preferred) == c.expected, qPrintable(c.fill.name()));
}

void PlayerButtonTest::drawsNothingForNonPlayers()
{
    orv::Game g;
    for (int p = 0; p <= orv::kPlayerSlots; ++p) g.playerRecords[p] = orv::defaultPlayer(p);
    // Record 0 is filled in above as well, yet number 0 must still draw nothing.
    for (int p : {0, 9, -1}) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::cyan);
        QPainter painter(&image);
        orv::drawPlayerButton(painter, image.rect(), g, p);
        painter.end();
        QVERIFY2(image.pixelColor(0, 0) == QColor(Qt::cyan), qPrintable(QString::number(p)));
        QVERIFY2(image.pixelColor(20, 10) == QColor(Qt::cyan), qPrintable(QString::number(p)));
    }
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QPainter painter(&image);
    orv::drawPlayerButton(painter, image.rect(), g, 1);
    painter.end();
    // The same set-up with a real player turns the corner black, which shows that the cyan checks
    // above can fail.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
}

QTEST_MAIN(PlayerButtonTest)
#include "player_button_test.moc"
