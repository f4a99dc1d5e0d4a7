#include "map/label_sprites.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <cmath>

namespace orv {
namespace {

// Text may spill out of its box without being cut: at zoom 100 an army number's box is 7 pixels
// wide while its font is 13 pixels high.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine;

// Room around a text's logical bounds for the halo and for glyphs that
// reach past their advance.
constexpr int kSpriteMargin = 3;

// Cuts the fully transparent rows and columns off the edges of a sprite
// (the room left for the halo and for glyphs that reach past their
// advance), moving offset, a logical position, with them. Blending a
// transparent pixel leaves the window's pixel as it is, so the window shows
// the same; the blend has a third fewer pixels to look at. Only at a
// whole-number ratio and in whole logical pixels, so the sprite still lands
// on whole device pixels.
void trimToInk(QImage& image, QPoint& offset)
{
    const qreal dpr = image.devicePixelRatio();
    const int r = static_cast<int>(dpr);
    if (r < 1 || r != dpr || image.isNull()) return;
    auto inked = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = x0; x < x0 + w; ++x)
                if (line[x] != 0) return true;
        }
        return false;
    };
    // A sprite is a whole number of logical pixels: its size is its bounds times r.
    const int w = image.width() / r, h = image.height() / r;
    int left = 0, top = 0, right = w, bottom = h;  // in logical pixels, right and bottom past the end
    while (top < bottom && !inked(0, top * r, image.width(), r)) ++top;
    while (bottom > top && !inked(0, (bottom - 1) * r, image.width(), r)) --bottom;
    if (top == bottom) return;
    while (left < right && !inked(left * r, top * r, r, (bottom - top) * r)) ++left;
    while (right > left && !inked((right - 1) * r, top * r, r, (bottom - top) * r)) --right;
    if (left == 0 && top == 0 && right == w && bottom == h) return;
    image = image.copy(left * r, top * r, (right - left) * r, (bottom - top) * r);
    image.setDevicePixelRatio(dpr);
    offset += QPoint(left, top);
}

}  // namespace

void drawArmyNumber(QPainter& p, const QRect& box, const QString& text, const QColor& ink, const QColor& halo)
{
    // The halo goes down first so that the ink covers it where the two overlap.
    p.setPen(halo);
    for (const QPoint& d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        p.drawText(box.translated(d), kTextFlags, text);
    p.setPen(ink);
    p.drawText(box, kTextFlags, text);
}

void drawContinentMarker(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                         const QColor& fill, bool circle)
{
    p.setPen(ink);
    if (circle) {
        p.setBrush(fill);
        p.drawEllipse(box);
        p.setBrush(Qt::NoBrush);
    }
    p.drawText(box, kTextFlags, text);
}

namespace {

struct ReachKey {
    QFont font;
    QSize box;
    QString text;
    bool operator==(const ReachKey&) const = default;
};

size_t qHash(const ReachKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.box.width(), key.box.height(), key.text);
}

}  // namespace

QRect armyNumberReach(const QFont& font, const QRect& box, const QString& text)
{
    // Laying the text out costs more than the rest of a territory's repaint
    // region. Its bounds move with the box by whole pixels, so they are kept
    // for each font, box size and text, from the box's corner.
    thread_local QHash<ReachKey, QRect> known;
    const ReachKey key{font, box.size(), text};
    if (const auto it = known.constFind(key); it != known.constEnd()) return it->translated(box.topLeft());
    // The sprite's own bounds, and a pixel for rounding at a fractional ratio.
    const QRect bounds =
        QFontMetrics(font)
            .boundingRect(box, kTextFlags, text)
            .adjusted(-kSpriteMargin - 1, -kSpriteMargin - 1, kSpriteMargin + 1, kSpriteMargin + 1);
    if (known.size() >= 256) known.clear();
    known.insert(key, bounds.translated(-box.topLeft()));
    return bounds;
}

size_t qHash(const LabelSprites::Key& key, size_t seed)
{
    // The font is left to the equality test: one paint uses one or two fonts,
    // and hashing one costs more than the rest of the key.
    return qHashMulti(seed, key.text, key.box.width(), key.box.height(), key.ink, key.back, key.kind,
                      key.dpr);
}

template <class Draw>
void LabelSprites::blit(QPainter& p, const QRect& box, Key key, Draw draw, bool coverBox)
{
    auto found = sprites_.constFind(key);
    if (found == sprites_.constEnd()) {
        if (size() >= kMaxSprites) sprites_.clear();
        // Laid out in a box of the same size at the origin, so the glyphs
        // fall on the same fractions of a pixel as they do in the window.
        const QRect local(QPoint(0, 0), box.size());
        QRect bounds = QFontMetrics(key.font).boundingRect(local, kTextFlags, key.text);
        if (coverBox) bounds |= local;
        bounds.adjust(-kSpriteMargin, -kSpriteMargin, kSpriteMargin, kSpriteMargin);
        Sprite sprite;
        sprite.offset = bounds.topLeft();
        sprite.image = QImage(static_cast<int>(std::ceil(bounds.width() * key.dpr)),
                              static_cast<int>(std::ceil(bounds.height() * key.dpr)),
                              QImage::Format_ARGB32_Premultiplied);
        sprite.image.setDevicePixelRatio(key.dpr);
        sprite.image.fill(Qt::transparent);
        QPainter sp(&sprite.image);
        sp.setRenderHints(p.renderHints());
        sp.setFont(key.font);
        sp.translate(-bounds.topLeft());
        draw(sp, local);
        sp.end();
        trimToInk(sprite.image, sprite.offset);
        found = sprites_.insert(key, std::move(sprite));
    }
    p.drawImage(box.topLeft() + found->offset, found->image);
}

void LabelSprites::drawArmyNumber(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                                  const QColor& halo)
{
    const Key key{text, p.font(), box.size(), ink.rgba(), halo.rgba(), 0, p.device()->devicePixelRatio()};
    blit(
        p, box, key,
        [&](QPainter& sp, const QRect& local) { orv::drawArmyNumber(sp, local, text, ink, halo); }, false);
}

void LabelSprites::drawContinentMarker(QPainter& p, const QRect& box, const QString& text, const QColor& ink,
                                       const QColor& fill, bool circle)
{
    // Without a circle the fill affects no pixel, so it is keyed as 0 and bare markers that differ
    // only in fill share one sprite.
    const Key key{text,
                  p.font(),
                  box.size(),
                  ink.rgba(),
                  circle ? fill.rgba() : 0u,
                  circle ? 2 : 1,
                  p.device()->devicePixelRatio()};
    blit(
        p, box, key,
        [&](QPainter& sp, const QRect& local) {
            orv::drawContinentMarker(sp, local, text, ink, fill, circle);
        },
        circle);
}

}  // namespace orv
