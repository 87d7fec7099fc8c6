/*
 * Guards a flag with a mutex and a wait condition; waking the waiters leaves the flag set, so
 * later waits return at once until reset.
 */
#include "VManualResetEvent.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

void VManualResetEvent::set()
{
    QMutexLocker lock(&m_lock);
    m_set = true;
    m_signalled.wakeAll();
}

void VManualResetEvent::reset()
{
    QMutexLocker lock(&m_lock);
    m_set = false;
}

bool VManualResetEvent::isSet()
{
    QMutexLocker lock(&m_lock);
    return m_set;
}

bool VManualResetEvent::wait(int ms)
{
    QMutexLocker lock(&m_lock);
    QDeadlineTimer deadline(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
    // The loop absorbs wake-ups that find the flag clear, and the one deadline bounds all rounds
    // together.
    while (!m_set) {
        if (!m_signalled.wait(&m_lock, deadline))
            return m_set;
    }
    return true;
}
