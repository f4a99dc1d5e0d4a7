#include "map/direct_pixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QRegion>
#include <QTransform>
#include <cmath>

namespace orv {

std::optional<DirectPixels> DirectPixels::of(QPainter& p, int r)
{
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
    // A widget's painter draws into its window's backing store: the engine's
    // device is that image, the painter's own device the widget.
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // The engine writes into the image's own buffer; a shared one would be
    // copied by bits() and the painter would go on drawing into the old.
    if (!image->isDetached()) return std::nullopt;
    if (p.opacity() < 1.0) return std::nullopt;
    const QPainter::CompositionMode mode = p.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return std::nullopt;
    // Logical to the image's device pixels: scaled by r (the device pixel
    // ratio) and shifted by the widget's place in its window.
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != r || t.m22() != r) return std::nullopt;
    if (t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return std::nullopt;
    DirectPixels d;
    d.bits_ = image->bits();
    d.bytesPerLine_ = image->bytesPerLine();
    d.offset_ = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    // Never outside what the engine may paint (a widget's own part of its window).
    QRect allowed = image->rect();
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty()) allowed &= systemClip.boundingRect();
    d.bounds_ = allowed.translated(-d.offset_);
    return d;
}

}  // namespace orv
