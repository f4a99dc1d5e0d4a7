/*
 * Supplies the title picture in the one size and pixel format that the title screen expects,
 * either by converting a given picture or by wrapping the pixels built into the program.
 */
#include "map/title_picture.h"

#include <QResource>

namespace orv {

QImage normalisedTitlePicture(QImage picture)
{
    if (picture.isNull()) return picture;
    if (picture.size() != QSize(kTitleWidth, kTitleHeight))
        picture = picture.scaled(kTitleWidth, kTitleHeight);
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage builtInTitlePicture()
{
    constexpr qsizetype kBytesPerLine = kTitleWidth * 4;
    const QResource pixels(QStringLiteral(":/title/title.rgb32"));
    // data() gives the bytes as stored, so they must be uncompressed and exactly 600 * 4 * 400 =
    // 960000.
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != kBytesPerLine * kTitleHeight)
        return QImage();
    const QImage shared(pixels.data(), kTitleWidth, kTitleHeight, kBytesPerLine, QImage::Format_RGB32);
    // A QImage over outside pixels wants them 32-bit aligned; rcc gives no promise.
    if (reinterpret_cast<quintptr>(pixels.data()) % alignof(quint32) != 0) return shared.copy();
    return shared;
}

}  // namespace orv
