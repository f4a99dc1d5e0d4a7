/*
 * Paints the client area for the screen modes other than the map, choosing a helper by the game's
 * mode. The preview and the bar charts get their picture from raster.sync, so its colours match
 * the image's colour table at each paint. The title picture and notice are loaded by separate
 * functions and come back in through ScreenAssets, so a paint reads no resource for them.
 * Placement is worked out from sizes alone.
 */
#include "map/screen_painter.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "map/map_painter.h"

namespace orv {
namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine;

// A stand-in for a missing title picture: the name on a sea with a few islands.
QImage drawnTitlePicture()
{
    // A new QImage holds uninitialised pixels; the gradient fill below covers them all.
    QImage img(kTitleWidth, kTitleHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, kTitleHeight);
    sea.setColorAt(0, QColor(20, 60, 130));
    sea.setColorAt(1, QColor(10, 30, 80));
    p.fillRect(img.rect(), sea);
    const QColor lands[] = {{20, 240, 20}, {255, 0, 0}, {0, 184, 184}, {127, 127, 64}, {255, 128, 0}};
    const QPointF centres[] = {{90, 90}, {510, 110}, {120, 300}, {480, 300}, {300, 330}};
    // The radii change with the index: 60 by 38 for the first island, 40 by 50 for the last.
    for (int i = 0; i < 5; ++i) {
        QPainterPath island;
        island.addEllipse(centres[i], 60 - 5 * i, 38 + 3 * i);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(lands[i].darker(120));
        p.drawPath(island);
    }
    QFont f(QStringLiteral("DejaVu Serif"), 64, QFont::Bold);
    p.setFont(f);
    // The shadow goes first, 4 pixels right and down, so that the name covers it. Taking 60 pixels
    // off the bottom raises both centred texts by 30.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(img.rect().translated(4, 4).adjusted(0, 0, 0, -60), Qt::AlignCenter,
               QStringLiteral("ORVANTIS"));
    p.setPen(QColor(250, 230, 160));
    p.drawText(img.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("ORVANTIS"));
    return img;
}

void paintTitle(QPainter& p, const QImage& title, const QString& notice, QSize client)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // A one-pixel pen draws a rectangle's right and bottom edges just outside it, so one pixel
    // less keeps the frame visible.
    p.drawRect(QRect(QPoint(0, 0), client).adjusted(0, 0, -1, -1));
    const TitlePlacement place = placeTitle(client);
    const QRect target(place.topLeft, QSize(kTitleWidth, kTitleHeight) * place.scale);
    p.drawImage(target, title);
    p.setPen(Qt::black);
    // Both lines sit on the picture's ribbon: their bands (30 pixels each,
    // 10 above the picture's bottom) and their type grow with the picture.
    const int s = place.scale;
    // QRect::bottom() is the last row inside, hence the 1. With the picture at row 0 and scale 1
    // this is 400: the notice starts at 360 and the version above it at 330.
    const int bottom = target.bottom() + 1;
    QFont noticeFont(QStringLiteral("DejaVu Serif"));
    noticeFont.setPixelSize(13 * s);
    noticeFont.setItalic(true);
    p.setFont(noticeFont);
    p.drawText(QRect(QPoint(target.left(), bottom - 40 * s), QPoint(target.right(), bottom - 10 * s)),
               kTextFlags, notice);
    QFont version(QStringLiteral("DejaVu Serif"));
    version.setPixelSize(16 * s);
    version.setBold(true);
    p.setFont(version);
    p.drawText(QRect(QPoint(target.left(), bottom - 70 * s), QPoint(target.right(), bottom - 40 * s)),
               kTextFlags, QString::fromLatin1(kVersionText));
}

void paintPreview(QPainter& p, const MapImage& image, const QImage& rgb, QSize client)
{
    if (image.empty()) return;
    const PreviewFit fit = fitPreview(client, image.mapWidth, image.mapHeight);
    const MapFrame frame{MapView{fit.zoom, fit.offsetX, fit.offsetY}, client, image.mapWidth,
                         image.mapHeight};
    paintMapMargins(p, frame);
    drawMapPicture(p, rgb, frame, QRect(QPoint(0, 0), client));
}

void paintLoading(QPainter& p, QSize client)
{
    const QRect all(QPoint(0, 0), client);
    p.fillRect(all, Qt::black);
    p.setPen(Qt::white);
    p.drawText(all, kTextFlags, QStringLiteral("Loading Map..."));
}

}  // namespace

QImage loadTitlePicture()
{
    QImage img = builtInTitlePicture();
    return img.isNull() ? drawnTitlePicture() : img;
}

QString titleNotice()
{
    QFile file(QStringLiteral(":/title/notice.txt"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    // readLine keeps the line break; trimmed takes it off.
    return QString::fromUtf8(file.readLine()).trimmed();
}

TitlePlacement placeTitle(QSize client)
{
    const int w = client.width();
    const int h = client.height();
    TitlePlacement place;
    // Both sides must exceed the doubled size: a client of 1200 x 800 still gives 1, one of 1201 x
    // 801 gives 2.
    place.scale = (h > 2 * kTitleHeight && w > 2 * kTitleWidth) ? 2 : 1;
    place.topLeft = QPoint(std::max(0, (w - kTitleWidth * place.scale) / 2),
                           std::max(0, (h - kTitleHeight * place.scale) / 2));
    return place;
}

PreviewFit fitPreview(QSize client, int mapWidth, int mapHeight)
{
    PreviewFit fit;
    // The second loop goes on from the first one's result, so both directions fit unless 20 is
    // reached. A 1000 x 600 map in an 810 x 400 client stops at 80 for the width, then at 65 for
    // the height.
    int f = 100;
    while (f > 20 && f * mapWidth > (client.width() - 10) * 100) --f;
    while (f > 20 && f * mapHeight > (client.height() - 10) * 100) --f;
    fit.zoom = f;
    // Negative offsets centre the map: 650 pixels in a client of 810 give -80. A map larger than
    // the client stays at 0.
    fit.offsetX = std::min(0, (f * mapWidth / 100 - client.width()) / 2);
    fit.offsetY = std::min(0, (f * mapHeight / 100 - client.height()) / 2);
    return fit;
}

void paintScreen(QPainter& p, const Game& g, const MapImage& image, ViewRaster& raster,
                 const ScreenAssets& assets, QSize client)
{
    switch (g.display.screenMode) {
        case ScreenMode::Title:
            paintTitle(p, assets.title, assets.notice, client);
            break;
        case ScreenMode::MapPreview:
            paintPreview(p, image, raster.sync(g, image), client);
            break;
        case ScreenMode::Loading:
            paintLoading(p, client);
            break;
        case ScreenMode::BarCharts:
            if (g.flags.noGame == 0)
                paintBarCharts(p, g, image, raster.sync(g, image), client, assets.newArmies);
            break;
        default:
            break;
    }
}

}  // namespace orv
