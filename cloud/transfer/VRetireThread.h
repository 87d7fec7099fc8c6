#pragma once

#include <QObject>
#include <QThread>

// A thread told to quit goes once it has finished: at once when that is within
// waitMs, else when it finishes.
inline void retireThread(QThread* thread, unsigned long waitMs = 500)
{
    if (thread->wait(waitMs))
        delete thread;
    else
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}
