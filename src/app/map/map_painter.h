#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include "map/label_sprites.h"
#include "map/map_image.h"
#include "map/map_transform.h"
#include "model/game.h"

namespace orv {

// Where a zoomed map lies in the window: zoom, scroll (negative to centre)
// and the client size.
struct MapFrame {
    MapView view;
    QSize client;
    int mapWidth = 0;
    int mapHeight = 0;

    int zoomedWidth() const { return view.zoomPercent * mapWidth / 100; }
    int zoomedHeight() const { return view.zoomPercent * mapHeight / 100; }
    QRect mapRect() const { return QRect(-view.scrollX, -view.scrollY, zoomedWidth(), zoomedHeight()); }
};

inline const QColor kMarginGrey(96, 96, 96);

// The grey margins around the map and, when the whole map shows with room to
// its right and below, a six-pixel bevel frame.
void paintMapMargins(QPainter& p, const MapFrame& f);
// Whether paintMapMargins draws the bevel in f.
bool hasBevel(const MapFrame& f);

// The device's pixels to a logical pixel when that is a whole number (1 to
// 4), else 1: a fractional ratio is left to Qt's scaling.
int wholePixelRatio(const QPaintDevice* device);

// The picture, nearest neighbour, inside dirty only, at whole device pixels.
// Every window pixel (the top-left device pixel of each logical one) shows
// the map pixel the hit test reads there.
void drawMapPicture(QPainter& p, const QImage& rgb, const MapFrame& f, const QRect& dirty);

// The font of the army numbers at a zoom, from the widget's font.
QFont armyNumberFont(const QFont& base, int zoom);

// The box an army number is centred in.
QRect armyNumberBox(const Territory& terr, const MapView& view);

// Where a label centred on a box may reach: a text of n characters is at
// most n widest glyphs wide and one line high (plus its one-pixel halo),
// measured in the largest font the labels use; the margin is twice that.
class LabelReach {
public:
    explicit LabelReach(const QFont& font);
    QRect around(const QRect& box, int characters) const;

private:
    int glyphWidth_ = 0;
    int lineHeight_ = 0;
};

// The characters QString::number(n) writes, counted without writing them.
int numberCharacters(int n);

// Army numbers and continent value markers, in the live table's colours.
// Only those that can reach dirty are drawn (all of them for an empty
// dirty); the painter must be clipped to dirty. With sprites, each label is
// blitted from the cache; without, it is drawn glyph by glyph.
void paintMapLabels(QPainter& p, const Game& g, const MapImage& image, const MapView& view,
                    LabelSprites* sprites, const QRegion& dirty = QRegion());

}  // namespace orv
