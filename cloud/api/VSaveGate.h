#pragma once

#include <QMutex>
#include <QSemaphore>

// The rendezvous of the cloud tear-down with the save thread: while open, every
// finished storage or batch write releases one permit. Shared by the registry and
// its workers, so a late release never meets a deleted semaphore.
class VSaveGate
{
public:
    void open();
    // Waits for count permits; false when they did not come in time.
    bool wait(int count, int timeoutMs);
    void close();
    // From the save thread: one permit, only while the gate is open.
    void release();

private:
    QMutex m_lock;
    QSemaphore m_permits;
    bool m_open = false;
};
