/*
 * Runs a nested event loop until a timer quits it; dropQueuedInput then delivers the user input
 * that loop left queued.
 */
#include "shell/blocking_pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace orv {

void blockingPause(int milliseconds)
{
    if (milliseconds <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void dropQueuedInput()
{
    QCoreApplication::processEvents();
}

}  // namespace orv
