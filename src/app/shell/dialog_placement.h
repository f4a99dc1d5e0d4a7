#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orv {

// Where a window of frame size `frame` goes so that it is centred over
// `area` (global coordinates). Never negative on either axis.
QPoint centredPosition(const QRect& area, const QSize& frame);

// Where a window of frame size `frame` goes so that its right and bottom
// edges lie on those of `window` (global frame geometry). Never negative.
QPoint bottomRightPosition(const QRect& window, const QSize& frame);

// The part of `owner` a dialog is centred over, in global coordinates: the
// central widget of a main window (its client area below the menu bar),
// otherwise the widget itself. With no owner, the primary screen.
QRect clientAreaOf(const QWidget* owner);

// Where a window of frame size `frame` goes so that it sits flush in corner
// 1 top-left, 2 top-right, 3 bottom-left or 4 bottom-right of `window`.
// Never negative.
QPoint cornerPosition(const QRect& window, const QSize& frame, int corner);

enum class Placement {
    CentredOverClient,
    BottomRightOfWindow,
    TopLeftOfWindow,
    TopRightOfWindow,
    BottomLeftOfWindow,
};

// Places `dialog` now and again each time it is shown (when its frame is
// known), relative to `owner`'s window. Works for any top-level widget,
// including Qt's own file dialogs and message boxes.
void keepPlaced(QWidget* dialog, const QWidget* owner, Placement how = Placement::CentredOverClient);

}  // namespace orv
