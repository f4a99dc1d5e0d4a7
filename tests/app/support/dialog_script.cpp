#include "support/dialog_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

#include <memory>

namespace orv::testing {

DialogScript::DialogScript(std::deque<Act> acts) : acts_(std::move(acts))
{
    connect(&timer_, &QTimer::timeout, this, &DialogScript::poll);
    timer_.start(10);
}

void DialogScript::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_.data()) return;
    last_ = modal;
    titles << modal->windowTitle();
    if (acts_.empty()) {
        unexpected << modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // Act from a timer of its own: Qt never re-enters a timer's slot, so a box
    // that the act opens could not be answered from inside this one.
    auto act = std::make_shared<Act>(std::move(acts_.front()));
    acts_.pop_front();
    const QPointer<QWidget> open = modal;
    QTimer::singleShot(0, this, [this, act, open] {
        if (!open) return;
        (*act)(open.data());
        // Left open by its act: reject it, so the test goes on (and fails).
        if (open && open->isVisible() && QApplication::activeModalWidget() == open.data()) {
            unexpected << open->windowTitle() + QStringLiteral(" (left open)");
            if (auto* dialog = qobject_cast<QDialog*>(open.data())) dialog->reject();
        }
    });
}

QWidget* controlNamed(const QWidget* root, const QString& name)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        QString accessible = w->accessibleName();
        // A button without a name of its own is read by its text, as the
        // accessibility tree reads it (the buttons of Qt's message boxes).
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && accessible.isEmpty())
            accessible = b->text().remove(QLatin1Char('&'));
        if (accessible == name && w->isVisibleTo(root->window())) return w;
    }
    return nullptr;
}

}  // namespace orv::testing
