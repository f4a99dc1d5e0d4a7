#pragma once

namespace orv {

// The menu bar's first icon (one of Qt's style) is read with its format
// guessed, so Qt loads every image format plugin then: the plugins and
// libjpeg, about 1.5 ms of the start. warmUpImageFormats() has them loaded
// on a thread of its own, once the application object exists, while the
// window is built; the icon then finds them loaded (or waits for the thread
// behind Qt's lock). awaitImageFormats() waits for the thread to end, before
// the application object goes.
void warmUpImageFormats();
void awaitImageFormats();

}  // namespace orv
