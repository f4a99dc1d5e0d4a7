#include "shell/title_fitting.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace orv {
namespace {

constexpr int kTitleBarButtons = 4;  // window menu, minimise, maximise, close

class TitleFitter : public QObject {
public:
    explicit TitleFitter(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("titleFitter")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show reaches the filter before the window is mapped and before a
        // message box sizes itself, so the frame and the placement see the
        // final width.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && qobject_cast<QDialog*>(window)) fitTitle(*window);
        }
        return false;
    }
};

}  // namespace

int widthForTitle(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int button = metrics.height() + 6;
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarButtons * button + 2 * metrics.height();
}

void fitTitle(QWidget& window)
{
    if (window.windowTitle().isEmpty() || (window.windowFlags() & Qt::FramelessWindowHint)) return;
    // A title longer than the screen is wide cannot show whole anyway.
    const QScreen* screen = window.screen();
    const int needed =
        std::min(widthForTitle(window), screen ? screen->availableGeometry().width() : QWIDGETSIZE_MAX);
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        // The box takes its width from its layout's minimum; the button row
        // spans the whole box.
        auto* buttons = box->findChild<QDialogButtonBox*>();
        if (!buttons || !box->layout()) return;
        const QMargins margins = box->layout()->contentsMargins();
        buttons->setMinimumWidth(
            std::max(buttons->minimumWidth(), needed - margins.left() - margins.right()));
        // Its own sizing comes later; the width now is the one it will take,
        // so the box is placed at its final size.
        if (box->width() < needed) box->resize(needed, box->height());
        return;
    }
    if (window.minimumWidth() >= needed) return;
    window.setMaximumWidth(std::max(window.maximumWidth(), needed));
    window.setMinimumWidth(needed);
}

void fitEveryDialogToItsTitle()
{
    if (!qApp || qApp->findChild<TitleFitter*>(QStringLiteral("titleFitter"), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new TitleFitter(qApp));
}

}  // namespace orv
