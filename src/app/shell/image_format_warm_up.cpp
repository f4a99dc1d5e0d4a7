#include "shell/image_format_warm_up.h"

#include <QBuffer>
#include <QImageReader>
#include <thread>

namespace orv {
namespace {

std::thread& warmUp()
{
    static std::thread thread;
    return thread;
}

void loadImageFormatPlugins()
{
    // With a format named and guessing left on, Qt asks every plugin whether
    // it reads that format, loading each; nothing is read from the empty buffer.
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "png");
    reader.canRead();
}

}  // namespace

void warmUpImageFormats()
{
    if (warmUp().joinable()) return;
    warmUp() = std::thread(loadImageFormatPlugins);
}

void awaitImageFormats()
{
    if (warmUp().joinable()) warmUp().join();
}

}  // namespace orv
