#pragma once

#include <QIcon>

namespace orv {

// The program's icon at the sizes built into it, for the desktop. Decoding
// the pictures takes a couple of milliseconds (the 256-pixel one most), so
// the program sets it once the title is on the screen.
QIcon programIcon();

}  // namespace orv
