#include "startup/program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace orv {

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 256}) {
        // Read as the PNG files they are: left to guess, the reader would load
        // every image format plugin to ask each whether it reads them.
        QImageReader reader(QStringLiteral(":/icons/orvantis-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace orv
