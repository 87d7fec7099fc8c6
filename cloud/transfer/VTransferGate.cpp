/*
 * Keeps one semaphore per kind in a table under a single mutex. Callers copy the shared pointer
 * out under the lock and use the copy, so a wait never holds the mutex and a release from another
 * thread can get through meanwhile.
 */
#include "VTransferGate.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <memory>

namespace {

QMutex gateLock;
std::shared_ptr<QSemaphore> gates[VTransferGate::KindCount];

std::shared_ptr<QSemaphore> gate(VTransferGate::Kind kind)
{
    QMutexLocker lock(&gateLock);
    return gates[kind];
}

}  // namespace

void VTransferGate::open(Kind kind)
{
    QMutexLocker lock(&gateLock);
    gates[kind] = std::make_shared<QSemaphore>(0);
}

bool VTransferGate::release(Kind kind)
{
    const std::shared_ptr<QSemaphore> semaphore = gate(kind);
    if (!semaphore)
        return false;
    semaphore->release(1);
    return true;
}

bool VTransferGate::isOpen(Kind kind)
{
    return gate(kind) != nullptr;
}

bool VTransferGate::waitAndClose(Kind kind, int ms)
{
    const std::shared_ptr<QSemaphore> semaphore = gate(kind);
    const bool got = semaphore && semaphore->tryAcquire(1, ms);
    QMutexLocker lock(&gateLock);
    // A gate opened again during the wait holds a new semaphore and stays open.
    if (gates[kind] == semaphore)
        gates[kind].reset();
    return got;
}
