#pragma once

#include <atomic>

class QObject;
class QThread;

// Ends a save thread whose worker checks a stop flag between store
// transactions. The quit is posted behind the work already queued to the
// worker (or sent at once when there is none); past boundMs the flag is set
// and the call waits for the transaction under way, so the thread never
// outlives it. Returns whether the thread ended within the bound.
class VSaveThreadStop
{
public:
    static bool stop(QThread* thread, QObject* worker, std::atomic<bool>& cancel, int boundMs);
};
