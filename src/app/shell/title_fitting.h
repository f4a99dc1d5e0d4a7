#pragma once

class QWidget;

namespace orv {

// The width a window needs so that a window manager's title bar shows its
// whole title: the title in the bold type title bars use, the window's icon
// and its three buttons. Measured in the window's own font, which is at
// least the size of the title bar's in the usual themes.
int widthForTitle(const QWidget& window);

// Widens a dialog or message box that is narrower than its title needs. A
// message box sizes itself each time it is shown, so for one the row of
// buttons is given the width instead.
void fitTitle(QWidget& window);

// From now on every dialog and message box of the program is fitted to its
// title as it is shown: new dialogs need nothing of their own. Installing it
// twice changes nothing.
void fitEveryDialogToItsTitle();

}  // namespace orv
