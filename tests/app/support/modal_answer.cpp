/*
 * Answers a modal window from outside the call that opens it: a 10 ms timer looks for one, runs
 * the act a single time, then rejects or closes a window that is still open.
 */
#include "support/modal_answer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace orv::testing {

void answerNextModal(std::function<void(QWidget*)> act, int timeoutMs)
{
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal != before.data() && modal->isVisible();
        if (!found && clock->elapsed() < timeoutMs) return;
        // Stopped before the act, so that an act which runs an event loop is not called twice;
        // deleted later because this lambda belongs to the timer's own connection and is still
        // running.
        timer->stop();
        timer->deleteLater();
        if (!found) return;
        const QPointer<QWidget> open = modal;
        act(modal);
        if (!open || !open->isVisible()) return;
        if (auto* dialog = qobject_cast<QDialog*>(open.data()))
            dialog->reject();
        else
            open->close();
    });
    timer->start(10);
}

QAbstractButton* buttonWithText(const QWidget* root, const QString& text)
{
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace orv::testing
