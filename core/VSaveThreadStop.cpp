/*
 * Ends a thread in two steps: a bounded wait, then cancel and an unbounded wait.
 */
#include "VSaveThreadStop.h"

#include <QMetaObject>
#include <QThread>

bool VSaveThreadStop::stop(QThread* thread, QObject* worker, std::atomic<bool>& cancel, int boundMs)
{
    if (worker)
        QMetaObject::invokeMethod(
            worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    else
        thread->quit();
    // qMax keeps a negative bound from turning into a huge unsigned wait.
    if (thread->wait(static_cast<unsigned long>(qMax(0, boundMs))))
        return true;
    cancel = true;
    thread->wait();
    return false;
}
