// Makes Qt's own synchronisation visible to ThreadSanitizer in the TSan build
// of the tests (TOLVANE_TSAN). Qt is not built with the checker: its mutexes
// wait on futexes and its event queues are guarded by those mutexes, so the
// order they give between our threads is invisible and every queued signal
// would look like a race. Linked into each test ahead of Qt, this library
// stands in for the exported locking functions our code calls and forwards
// them to Qt, telling the checker where they acquire and release. The inline
// fast paths of QBasicMutex are atomics on the mutex itself, which the checker
// sees in our code; the same address serves as the sync object here.
//
// Posted events: Qt wakes the receiving thread's GLib context after each post
// (release on that context); every event delivered on a thread acquires its
// context first. A thread has no context to wake until it has made its event
// dispatcher, so QThread::start returns only once it has.

#include <dlfcn.h>
#include <glib.h>
#include <sanitizer/tsan_interface.h>

#include <QtCore/qnamespace.h>
#include <QDeadlineTimer>
#include <QThread>

namespace {

template <typename F>
F real(const char* name)
{
    void* f = dlvsym(RTLD_NEXT, name, "Qt_5");
    if (!f)
        f = dlsym(RTLD_NEXT, name);
    if (!f)
        g_error("QtTsanSync: %s not found", name);
    return reinterpret_cast<F>(f);
}

#define REAL(type, name)                      \
    static const auto fn = real<type>(#name); \
    (void)0

void acquire(void* a)
{
    __tsan_acquire(a);
}

void release(void* a)
{
    __tsan_release(a);
}

GMainContext* threadContext()
{
    GMainContext* c = g_main_context_get_thread_default();
    return c ? c : g_main_context_default();
}

bool onEvent(void**)
{
    acquire(threadContext());
    return false;  // delivered as usual
}

[[maybe_unused]] const bool registered =
    QInternal::registerCallback(QInternal::EventNotifyCallback, onEvent);

}  // namespace

extern "C" {

// ---- posted events

void g_main_context_wakeup(GMainContext* c)
{
    REAL(void (*)(GMainContext*), g_main_context_wakeup);
    release(c ? c : g_main_context_default());
    fn(c);
}

void _ZN7QThread5startENS_8PriorityE(QThread* t, QThread::Priority priority)
{
    REAL(void (*)(QThread*, QThread::Priority), _ZN7QThread5startENS_8PriorityE);
    fn(t, priority);
    while (t->isRunning() && !t->eventDispatcher())
        QThread::yieldCurrentThread();
}

// ---- QBasicMutex (the slow paths of its inline lock and unlock)

void _ZN11QBasicMutex12lockInternalEv(void* m)
{
    REAL(void (*)(void*), _ZN11QBasicMutex12lockInternalEv);
    fn(m);
    acquire(m);
}

bool _ZN11QBasicMutex12lockInternalEi(void* m, int timeout)
{
    REAL(bool (*)(void*, int), _ZN11QBasicMutex12lockInternalEi);
    const bool got = fn(m, timeout);
    if (got)
        acquire(m);
    return got;
}

void _ZN11QBasicMutex14unlockInternalEv(void* m)
{
    REAL(void (*)(void*), _ZN11QBasicMutex14unlockInternalEv);
    release(m);
    fn(m);
}

// ---- QMutex

void _ZN6QMutex4lockEv(void* m)
{
    REAL(void (*)(void*), _ZN6QMutex4lockEv);
    fn(m);
    acquire(m);
}

bool _ZN6QMutex7tryLockEi(void* m, int timeout)
{
    REAL(bool (*)(void*, int), _ZN6QMutex7tryLockEi);
    const bool got = fn(m, timeout);
    if (got)
        acquire(m);
    return got;
}

void _ZN6QMutex6unlockEv(void* m)
{
    REAL(void (*)(void*), _ZN6QMutex6unlockEv);
    release(m);
    fn(m);
}

// ---- QReadWriteLock (readers release too: a later writer follows them)

void _ZN14QReadWriteLock11lockForReadEv(void* l)
{
    REAL(void (*)(void*), _ZN14QReadWriteLock11lockForReadEv);
    fn(l);
    acquire(l);
}

void _ZN14QReadWriteLock12lockForWriteEv(void* l)
{
    REAL(void (*)(void*), _ZN14QReadWriteLock12lockForWriteEv);
    fn(l);
    acquire(l);
}

bool _ZN14QReadWriteLock14tryLockForReadEv(void* l)
{
    REAL(bool (*)(void*), _ZN14QReadWriteLock14tryLockForReadEv);
    const bool got = fn(l);
    if (got)
        acquire(l);
    return got;
}

bool _ZN14QReadWriteLock14tryLockForReadEi(void* l, int timeout)
{
    REAL(bool (*)(void*, int), _ZN14QReadWriteLock14tryLockForReadEi);
    const bool got = fn(l, timeout);
    if (got)
        acquire(l);
    return got;
}

bool _ZN14QReadWriteLock15tryLockForWriteEv(void* l)
{
    REAL(bool (*)(void*), _ZN14QReadWriteLock15tryLockForWriteEv);
    const bool got = fn(l);
    if (got)
        acquire(l);
    return got;
}

bool _ZN14QReadWriteLock15tryLockForWriteEi(void* l, int timeout)
{
    REAL(bool (*)(void*, int), _ZN14QReadWriteLock15tryLockForWriteEi);
    const bool got = fn(l, timeout);
    if (got)
        acquire(l);
    return got;
}

void _ZN14QReadWriteLock6unlockEv(void* l)
{
    REAL(void (*)(void*), _ZN14QReadWriteLock6unlockEv);
    release(l);
    fn(l);
}

// ---- QWaitCondition: Qt unlocks and locks the given lock inside

bool _ZN14QWaitCondition4waitEP6QMutexm(void* w, void* m, unsigned long ms)
{
    REAL(bool (*)(void*, void*, unsigned long), _ZN14QWaitCondition4waitEP6QMutexm);
    release(m);
    const bool woken = fn(w, m, ms);
    acquire(m);
    return woken;
}

bool _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(void* w, void* m, QDeadlineTimer d)
{
    REAL(bool (*)(void*, void*, QDeadlineTimer), _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer);
    release(m);
    const bool woken = fn(w, m, d);
    acquire(m);
    return woken;
}

bool _ZN14QWaitCondition4waitEP14QReadWriteLockm(void* w, void* l, unsigned long ms)
{
    REAL(bool (*)(void*, void*, unsigned long), _ZN14QWaitCondition4waitEP14QReadWriteLockm);
    release(l);
    const bool woken = fn(w, l, ms);
    acquire(l);
    return woken;
}

bool _ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer(void* w, void* l, QDeadlineTimer d)
{
    REAL(bool (*)(void*, void*, QDeadlineTimer),
         _ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer);
    release(l);
    const bool woken = fn(w, l, d);
    acquire(l);
    return woken;
}

// ---- QSemaphore

void _ZN10QSemaphore7acquireEi(void* s, int n)
{
    REAL(void (*)(void*, int), _ZN10QSemaphore7acquireEi);
    fn(s, n);
    acquire(s);
}

bool _ZN10QSemaphore10tryAcquireEi(void* s, int n)
{
    REAL(bool (*)(void*, int), _ZN10QSemaphore10tryAcquireEi);
    const bool got = fn(s, n);
    if (got)
        acquire(s);
    return got;
}

bool _ZN10QSemaphore10tryAcquireEii(void* s, int n, int timeout)
{
    REAL(bool (*)(void*, int, int), _ZN10QSemaphore10tryAcquireEii);
    const bool got = fn(s, n, timeout);
    if (got)
        acquire(s);
    return got;
}

void _ZN10QSemaphore7releaseEi(void* s, int n)
{
    REAL(void (*)(void*, int), _ZN10QSemaphore7releaseEi);
    release(s);
    fn(s, n);
}

}  // extern "C"
