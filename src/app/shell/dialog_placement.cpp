/*
 * Computes where a dialog goes relative to its owner and keeps it there. keepPlaced moves the
 * dialog at once and attaches a PlacementKeeper, whose event filter moves it again at each show.
 * Both go through placeNow, which measures the frame and leaves the arithmetic to the position
 * functions.
 */
#include "shell/dialog_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace orv {

QPoint centredPosition(const QRect& area, const QSize& frame)
{
    // An area at x 100 and 800 wide puts a 300 wide frame at 100 + 250 = 350. A frame larger than
    // the area gives a negative offset, which the clamp below limits.
    const int x = area.x() + (area.width() - frame.width()) / 2;
    const int y = area.y() + (area.height() - frame.height()) / 2;
    return {std::max(0, x), std::max(0, y)};
}

QPoint bottomRightPosition(const QRect& window, const QSize& frame)
{
    const int x = window.x() + window.width() - frame.width();
    const int y = window.y() + window.height() - frame.height();
    return {std::max(0, x), std::max(0, y)};
}

QPoint cornerPosition(const QRect& window, const QSize& frame, int corner)
{
    // Any number other than 2, 3 or 4 counts as the top left corner.
    const bool right = corner == 2 || corner == 4;
    const bool bottom = corner == 3 || corner == 4;
    const int x = right ? window.x() + window.width() - frame.width() : window.x();
    const int y = bottom ? window.y() + window.height() - frame.height() : window.y();
    return {std::max(0, x), std::max(0, y)};
}

QRect clientAreaOf(const QWidget* owner)
{
    if (!owner) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    }
    const QWidget* window = owner->window();
    const QWidget* area = window;
    if (const auto* main = qobject_cast<const QMainWindow*>(window); main && main->centralWidget())
        area = main->centralWidget();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

namespace {

// The frame size a top-level widget will have: before it is first shown
// Qt knows only its client size, so lay it out first.
QSize frameSizeOf(QWidget* dialog)
{
    // WA_Resized marks a widget that was given a size explicitly; adjustSize would replace that
    // size.
    if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
    return dialog->frameGeometry().size();
}

void placeNow(QWidget* dialog, const QWidget* owner, Placement how)
{
    const QSize frame = frameSizeOf(dialog);
    // Without an owner there is no window to take a corner of, so every placement falls back to
    // centring on the screen. This also guards the use of owner below.
    if (how == Placement::CentredOverClient || !owner) {
        dialog->move(centredPosition(clientAreaOf(owner), frame));
        return;
    }
    const QRect window = owner->window()->frameGeometry();
    switch (how) {
        case Placement::TopLeftOfWindow:
            dialog->move(cornerPosition(window, frame, 1));
            break;
        case Placement::TopRightOfWindow:
            dialog->move(cornerPosition(window, frame, 2));
            break;
        case Placement::BottomLeftOfWindow:
            dialog->move(cornerPosition(window, frame, 3));
            break;
        default:
            dialog->move(bottomRightPosition(window, frame));
            break;
    }
}

class PlacementKeeper : public QObject {
public:
    PlacementKeeper(QWidget* dialog, const QWidget* owner, Placement how)
        : QObject(dialog), owner_(owner), how_(how)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        placeNow(dialog, owner_.data(), how_);
        // A window manager adds its frame only once the window is mapped;
        // placed against a corner, the box is moved again once it has one.
        if (how_ != Placement::CentredOverClient) {
            const QPointer<QWidget> shown = dialog;
            // With the keeper as context the timer is dropped if the dialog is deleted within the
            // 40 ms, and the visibility test skips a box already closed.
            QTimer::singleShot(40, this, [this, shown] {
                if (shown && shown->isVisible()) placeNow(shown, owner_.data(), how_);
            });
        }
        // False lets the show event go on to the dialog.
        return false;
    }

private:
    // Becomes null if the owner is deleted first; placeNow then centres on the screen.
    QPointer<const QWidget> owner_;
    Placement how_;
};

}  // namespace

void keepPlaced(QWidget* dialog, const QWidget* owner, Placement how)
{
    placeNow(dialog, owner, how);
    // The dialog is the keeper's parent and deletes it, so no pointer is kept here.
    new PlacementKeeper(dialog, owner, how);
}

}  // namespace orv
