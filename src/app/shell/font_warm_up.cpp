#include "shell/font_warm_up.h"

#include <dlfcn.h>

#include "shell/start_up_thread.h"

namespace orv {
namespace {

StartUpThread& fontThread()
{
    static StartUpThread thread;
    return thread;
}

}  // namespace

void warmUpFonts()
{
    // Qt's own fontconfig, already loaded with Qt Gui: no library of our own to link.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) fontThread().start(init);
}

void awaitFonts()
{
    fontThread().await();
}

}  // namespace orv
