#pragma once

#include <QObject>
#include <QThread>

// A thread told to quit goes once it has finished: at once when that is within
// waitMs, else when it finishes.
inline void retireThread(QThread* thread, unsigned long waitMs = 500)
{
    // Connected before the wait, so a thread that finishes right after it is not missed;
    // deleting it removes the deletion its end may have posted.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->wait(waitMs))
        delete thread;
}
