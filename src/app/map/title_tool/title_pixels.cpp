// Writes the title picture's pixels as the title screen draws them (600 × 400
// RGB32, rows one after the other), for the program to take as they are.
// An unreadable picture gives an empty file: the program then draws its own.
//
//   orvantis-title-pixels PICTURE OUTPUT

#include <QFile>
#include <QImage>
#include <cstdio>

#include "map/title_picture.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: orvantis-title-pixels PICTURE OUTPUT\n", stderr);
        return 2;
    }
    const QImage picture = orv::normalisedTitlePicture(QImage(QString::fromLocal8Bit(argv[1])));
    if (picture.isNull()) std::fprintf(stderr, "orvantis-title-pixels: cannot read %s\n", argv[1]);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    if (!picture.isNull()) {
        const auto bytes = static_cast<qint64>(picture.bytesPerLine()) * picture.height();
        if (out.write(reinterpret_cast<const char*>(picture.constBits()), bytes) != bytes) return 1;
    }
    return out.flush() ? 0 : 1;
}
