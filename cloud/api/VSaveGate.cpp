#include "VSaveGate.h"

void VSaveGate::open()
{
    QMutexLocker locker(&m_lock);
    m_permits.tryAcquire(m_permits.available());
    m_open = true;
}

bool VSaveGate::wait(int count, int timeoutMs)
{
    return m_permits.tryAcquire(count, timeoutMs);
}

void VSaveGate::close()
{
    QMutexLocker locker(&m_lock);
    m_open = false;
    m_permits.tryAcquire(m_permits.available());
}

void VSaveGate::release()
{
    QMutexLocker locker(&m_lock);
    if (m_open)
        m_permits.release();
}
