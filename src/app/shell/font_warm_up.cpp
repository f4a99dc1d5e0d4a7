#include "shell/font_warm_up.h"

#include <dlfcn.h>

#include <thread>

namespace orv {
namespace {

std::thread& warmUp()
{
    static std::thread thread;
    return thread;
}

}  // namespace

void warmUpFonts()
{
    // Qt's own fontconfig, already loaded with Qt Gui: no library of our own to link.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init || warmUp().joinable()) return;
    warmUp() = std::thread(init);
}

void awaitFonts()
{
    if (warmUp().joinable()) warmUp().join();
}

}  // namespace orv
