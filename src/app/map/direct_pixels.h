#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <optional>

namespace orv {

// The picture behind a painter, when its pixels may be written straight
// into memory instead of through the painter: a raster engine on a 32-bit
// image (RGB32, ARGB32 or ARGB32_Premultiplied, in which an opaque pixel is
// the same word), drawn at full opacity through a transform that is only
// the device pixel ratio and a shift by whole device pixels. A full window's
// worth of pixels through the painter's clip costs more than the pixels
// themselves; written here, each costs one store.
class DirectPixels {
public:
    // Empty when the painter's pixels cannot be written directly at ratio r
    // (a fractional ratio, a transformed or translucent painter, another
    // format or engine): the caller paints through the painter then.
    static std::optional<DirectPixels> of(QPainter& p, int r);

    // The row of device pixels dy (the painter's logical y times r), from
    // its device pixel 0 (which may lie outside the picture: see bounds).
    QRgb* row(int dy) const
    {
        return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(dy + offset_.y()) * bytesPerLine_) +
               offset_.x();
    }
    // The picture's device pixels in the painter's device pixels (logical times r).
    QRect bounds() const { return bounds_; }

private:
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    QPoint offset_;
    QRect bounds_;
};

}  // namespace orv
