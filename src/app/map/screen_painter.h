#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include "map/bar_chart_painter.h"
#include "map/map_image.h"
#include "map/title_picture.h"
#include "map/view_raster.h"
#include "model/game.h"

namespace orv {

inline const char* const kVersionText = "Version 2.40.01";

// The title picture built into the program, or one drawn here when it is missing.
QImage loadTitlePicture();

// The notice line under the title: the first line of the notice built into
// the program.
QString titleNotice();

// What the screens other than the map are drawn with, loaded once by the
// widget that shows them.
struct ScreenAssets {
    QImage title;
    QString notice;
    NewArmiesEstimate newArmies;  // the bar charts' third chart
};

// The title picture is doubled when there is room for twice its size.
struct TitlePlacement {
    int scale = 1;
    QPoint topLeft;
};
TitlePlacement placeTitle(QSize client);

// The largest zoom, 20..100, at which the map fits the client with 10 pixels
// to spare in each direction, and the offsets that centre it.
struct PreviewFit {
    int zoom = 100;
    int offsetX = 0;
    int offsetY = 0;
};
PreviewFit fitPreview(QSize client, int mapWidth, int mapHeight);

// Every screen but the map: 1 title, 2 map preview, 4 "Loading Map...",
// 10 bar charts; other modes paint nothing.
void paintScreen(QPainter& p, const Game& g, const MapImage& image, ViewRaster& raster,
                 const ScreenAssets& assets, QSize client);

}  // namespace orv
