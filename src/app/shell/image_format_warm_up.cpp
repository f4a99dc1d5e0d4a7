#include "shell/image_format_warm_up.h"

#include <QBuffer>
#include <QImageReader>

#include "shell/start_up_thread.h"

namespace orv {
namespace {

StartUpThread& pluginThread()
{
    static StartUpThread thread;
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
    pluginThread().start(loadImageFormatPlugins);
}

void awaitImageFormats()
{
    pluginThread().await();
}

}  // namespace orv
