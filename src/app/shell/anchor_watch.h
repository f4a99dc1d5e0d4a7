#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace orv {

// Keeps a small window of the client area beside its anchor (the status
// panel): refreshes it when the anchor is shown or hidden, and places it
// again while it is visible and the anchor moves or the client is resized.
// Owned by the follower.
class AnchorWatch : public QObject {
public:
    AnchorWatch(QWidget* follower, QWidget* anchor, std::function<void()> refresh,
                std::function<void()> place)
        : QObject(follower),
          follower_(follower),
          anchor_(anchor),
          refresh_(std::move(refresh)),
          place_(std::move(place))
    {
        anchor->installEventFilter(this);
        follower->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == anchor_ && (type == QEvent::Hide || type == QEvent::Show)) refresh_();
        if ((watched == anchor_ && type == QEvent::Move) ||
            (watched == follower_->parentWidget() && type == QEvent::Resize))
            if (follower_->isVisible()) place_();
        return false;
    }

private:
    QWidget* follower_;
    QWidget* anchor_;
    std::function<void()> refresh_;
    std::function<void()> place_;
};

}  // namespace orv
