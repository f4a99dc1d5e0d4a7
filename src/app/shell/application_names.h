#pragma once

namespace orv {

// Names the program for the desktop: its settings and Qt's own files go
// under "orvantis". It sets no display name on purpose: with one, Qt appends
// it to every window title under a window manager ("Orvantis Round: 7 —
// Orvantis"), and every title must read exactly as the program sets it.
void nameApplication();

}  // namespace orv
