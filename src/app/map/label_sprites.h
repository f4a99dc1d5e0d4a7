#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace orv {

// An army number centred in box, in the painter's font: four one-pixel
// offset copies in halo, then the number itself in ink.
void drawArmyNumber(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                    const QColor& halo);

// Every pixel an army number text drawn in box (directly or from a sprite)
// can touch, in font.
QRect armyNumberReach(const QFont& font, const QRect& box, const QString& text);

// A continent value centred in box, in the painter's font and ink; with a
// circle, first an ellipse inscribed in box, outlined in ink and filled.
void drawContinentMarker(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                         const QColor& fill, bool circle);

// Labels drawn once each into a small premultiplied image and then only
// blitted: laying out a text and rasterising its glyphs five times costs far
// more than copying the few hundred pixels they cover. A sprite is keyed on
// everything that decides its pixels (text, colours, font, box size, device
// pixel ratio), so a changed colour or zoom simply finds no sprite and draws
// a new one; nothing ever needs invalidating. The glyphs keep the sub-pixel
// position they have when drawn directly, because each sprite is drawn at an
// integer offset from the box it was laid out in.
class LabelSprites {
public:
    void drawArmyNumber(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                        const QColor& halo);
    void drawContinentMarker(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                             const QColor& fill, bool circle);

    int size() const { return static_cast<int>(sprites_.size()); }
    void clear() { sprites_.clear(); }

    // More than any map shows at once (200 territories in two inks, 50
    // continents); reached only after many colour or zoom changes, and then
    // the cache starts afresh.
    static constexpr int kMaxSprites = 1024;

    struct Key {
        QString text;
        QFont font;
        QSize box;
        QRgb ink = 0;
        QRgb back = 0;  // the halo, or a marker's fill
        int kind = 0;   // 0 army number, 1 bare marker text, 2 marker with circle
        qreal dpr = 1;
        bool operator==(const Key&) const = default;
    };

private:
    struct Sprite {
        QImage image;
        QPoint offset;  // of the image's top-left corner from the box's
    };
    template <class Draw>
    void blit(QPainter& p, const QRect& box, Key key, Draw draw, bool coverBox);

    QHash<Key, Sprite> sprites_;
};

size_t qHash(const LabelSprites::Key& key, size_t seed = 0);

}  // namespace orv
