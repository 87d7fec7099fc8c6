#pragma once

#include <QMutex>
#include <QWaitCondition>

// An event that stays signalled until it is reset; waiters wait with a bound.
class VManualResetEvent
{
public:
    void set();
    void reset();
    bool isSet();
    // True when the event is (or becomes) signalled within ms; -1 waits without a bound.
    bool wait(int ms);

private:
    QMutex m_lock;
    QWaitCondition m_signalled;
    bool m_set = false;
};
