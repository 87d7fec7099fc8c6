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
// Posted events: a post from our code (postEvent, invokeMethod with a
// functor, deleteLater) releases on the receiver before Qt queues it, and each
// event delivered acquires its receiver. A queued signal copies its arguments
// inside Qt, after the emit began and just before it queues the event: the
// emit releases on the sender when it begins and whenever it wakes a thread's
// GLib context (right after queueing), and a queued signal's delivery waits
// until no emit of its sender is under way on another thread, then acquires
// the sender. A thread has no context to wake until it has made its event
// dispatcher, so QThread::start returns only once it has.

#include <dlfcn.h>
#include <glib.h>
#include <sanitizer/tsan_interface.h>
#include <sched.h>

#include <QtCore/private/qobject_p.h>
#include <QtCore/qnamespace.h>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <type_traits>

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

void acquire(const void* a)
{
    __tsan_acquire(const_cast<void*>(a));
}

void release(const void* a)
{
    __tsan_release(const_cast<void*>(a));
}

// Qt's lock (or acquire) function fn on lock: acquires once it holds it.
template <typename F, typename... A>
auto locked(F fn, void* lock, A... a)
{
    if constexpr (std::is_void_v<decltype(fn(lock, a...))>) {
        fn(lock, a...);
        acquire(lock);
    } else {
        const bool got = fn(lock, a...);
        if (got)
            acquire(lock);
        return got;
    }
}

// Qt's unlock (or release) function fn on lock.
template <typename F, typename... A>
void unlocked(F fn, void* lock, A... a)
{
    release(lock);
    fn(lock, a...);
}

// A wait of condition w, which unlocks lock and locks it again inside Qt.
template <typename F, typename... A>
bool waited(F fn, void* w, void* lock, A... a)
{
    release(lock);
    const bool woken = fn(w, lock, a...);
    acquire(lock);
    return woken;
}

GMainContext* threadContext()
{
    GMainContext* c = g_main_context_get_thread_default();
    return c ? c : g_main_context_default();
}

// ---- emits under way, counted per sender (hashed); relaxed, so that the
// counts themselves order nothing for the checker. A count's address is also
// its senders' sync object: a sender may be gone (its memory freed, and with
// it what the checker keeps there) when its queued signal is delivered.

constexpr size_t kBuckets = 4096;
std::atomic<int> g_emitting[kBuckets];

std::atomic<int>& emitting(const void* sender)
{
    return g_emitting[(reinterpret_cast<uintptr_t>(sender) >> 4) % kBuckets];
}

struct Emit
{
    const void* sender;
    Emit* outer;
};
thread_local Emit* t_emit = nullptr;

class Emitting
{
public:
    explicit Emitting(const void* sender) : m_emit{sender, t_emit}
    {
        emitting(sender).fetch_add(1, std::memory_order_relaxed);
        release(&emitting(sender));
        t_emit = &m_emit;
    }
    ~Emitting()
    {
        t_emit = m_emit.outer;
        emitting(m_emit.sender).fetch_sub(1, std::memory_order_relaxed);
    }
    Emitting(const Emitting&) = delete;
    Emitting& operator=(const Emitting&) = delete;

private:
    Emit m_emit;
};

bool emittingHere(const void* sender)
{
    for (const Emit* e = t_emit; e; e = e->outer) {
        if (e->sender == sender)
            return true;
    }
    return false;
}

// Bounded: an emit that waits for this thread (a blocking queued call, a
// direct slot waiting for the thread) must not hang the run.
void awaitEmits(const void* sender)
{
    if (emittingHere(sender) || emitting(sender).load(std::memory_order_relaxed) == 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (emitting(sender).load(std::memory_order_relaxed) != 0) {
        if (std::chrono::steady_clock::now() > end) {
            std::fprintf(stderr, "QtTsanSync: an emit of %p still under way after 1 s\n", sender);
            return;
        }
        sched_yield();
    }
}

// A blocking queued call's sender waits for its delivery: that event carries
// the sender's semaphore (a private member, read through an explicit
// instantiation, which may name it).
struct SemaphoreOf
{
    using type = QSemaphore* QAbstractMetaCallEvent::*;
    friend type member(SemaphoreOf);
};
template <typename Tag, typename Tag::type M>
struct Member
{
    friend typename Tag::type member(Tag) { return M; }
};
template struct Member<SemaphoreOf, &QAbstractMetaCallEvent::semaphore_>;

bool onEvent(void** data)
{
    const auto* receiver = static_cast<const QObject*>(data[0]);
    const auto* event = static_cast<const QEvent*>(data[1]);
    acquire(threadContext());
    if (event && event->type() == QEvent::MetaCall) {
        const auto* call = static_cast<const QAbstractMetaCallEvent*>(event);
        const QObject* sender = call->sender();
        if (sender) {
            if (!(call->*member(SemaphoreOf{})))
                awaitEmits(sender);
            acquire(&emitting(sender));
        }
    }
    if (receiver)
        acquire(receiver);
    return false;  // delivered as usual
}

[[maybe_unused]] const bool registered =
    QInternal::registerCallback(QInternal::EventNotifyCallback, onEvent);

}  // namespace

extern "C" {

// ---- posted events and emits

void g_main_context_wakeup(GMainContext* c)
{
    REAL(void (*)(GMainContext*), g_main_context_wakeup);
    if (t_emit)
        release(&emitting(t_emit->sender));
    release(c ? c : g_main_context_default());
    fn(c);
}

void _ZN11QMetaObject8activateEP7QObjectPKS_iPPv(QObject* sender, const QMetaObject* m, int index,
                                                 void** argv)
{
    REAL(void (*)(QObject*, const QMetaObject*, int, void**),
         _ZN11QMetaObject8activateEP7QObjectPKS_iPPv);
    Emitting e(sender);
    fn(sender, m, index, argv);
}

void _ZN11QMetaObject8activateEP7QObjectiiPPv(QObject* sender, int offset, int index, void** argv)
{
    REAL(void (*)(QObject*, int, int, void**), _ZN11QMetaObject8activateEP7QObjectiiPPv);
    Emitting e(sender);
    fn(sender, offset, index, argv);
}

void _ZN11QMetaObject8activateEP7QObjectiPPv(QObject* sender, int index, void** argv)
{
    REAL(void (*)(QObject*, int, void**), _ZN11QMetaObject8activateEP7QObjectiPPv);
    Emitting e(sender);
    fn(sender, index, argv);
}

void _ZN16QCoreApplication9postEventEP7QObjectP6QEventi(QObject* receiver, QEvent* event,
                                                        int priority)
{
    REAL(void (*)(QObject*, QEvent*, int), _ZN16QCoreApplication9postEventEP7QObjectP6QEventi);
    release(receiver);
    fn(receiver, event, priority);
}

bool _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv(
    QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, void* ret)
{
    REAL(
        bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*),
        _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv);
    release(object);
    return fn(object, slot, type, ret);
}

void _ZN7QObject11deleteLaterEv(QObject* object)
{
    REAL(void (*)(QObject*), _ZN7QObject11deleteLaterEv);
    release(object);
    fn(object);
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
    locked(fn, m);
}

bool _ZN11QBasicMutex12lockInternalEi(void* m, int timeout)
{
    REAL(bool (*)(void*, int), _ZN11QBasicMutex12lockInternalEi);
    return locked(fn, m, timeout);
}

void _ZN11QBasicMutex14unlockInternalEv(void* m)
{
    REAL(void (*)(void*), _ZN11QBasicMutex14unlockInternalEv);
    unlocked(fn, m);
}

// ---- QMutex

void _ZN6QMutex4lockEv(void* m)
{
    REAL(void (*)(void*), _ZN6QMutex4lockEv);
    locked(fn, m);
}

bool _ZN6QMutex7tryLockEi(void* m, int timeout)
{
    REAL(bool (*)(void*, int), _ZN6QMutex7tryLockEi);
    return locked(fn, m, timeout);
}

void _ZN6QMutex6unlockEv(void* m)
{
    REAL(void (*)(void*), _ZN6QMutex6unlockEv);
    unlocked(fn, m);
}

// ---- QReadWriteLock (readers release too: a later writer follows them)

void _ZN14QReadWriteLock11lockForReadEv(void* l)
{
    REAL(void (*)(void*), _ZN14QReadWriteLock11lockForReadEv);
    locked(fn, l);
}

void _ZN14QReadWriteLock12lockForWriteEv(void* l)
{
    REAL(void (*)(void*), _ZN14QReadWriteLock12lockForWriteEv);
    locked(fn, l);
}

bool _ZN14QReadWriteLock14tryLockForReadEv(void* l)
{
    REAL(bool (*)(void*), _ZN14QReadWriteLock14tryLockForReadEv);
    return locked(fn, l);
}

bool _ZN14QReadWriteLock14tryLockForReadEi(void* l, int timeout)
{
    REAL(bool (*)(void*, int), _ZN14QReadWriteLock14tryLockForReadEi);
    return locked(fn, l, timeout);
}

bool _ZN14QReadWriteLock15tryLockForWriteEv(void* l)
{
    REAL(bool (*)(void*), _ZN14QReadWriteLock15tryLockForWriteEv);
    return locked(fn, l);
}

bool _ZN14QReadWriteLock15tryLockForWriteEi(void* l, int timeout)
{
    REAL(bool (*)(void*, int), _ZN14QReadWriteLock15tryLockForWriteEi);
    return locked(fn, l, timeout);
}

void _ZN14QReadWriteLock6unlockEv(void* l)
{
    REAL(void (*)(void*), _ZN14QReadWriteLock6unlockEv);
    unlocked(fn, l);
}

// ---- QWaitCondition: Qt unlocks and locks the given lock inside

bool _ZN14QWaitCondition4waitEP6QMutexm(void* w, void* m, unsigned long ms)
{
    REAL(bool (*)(void*, void*, unsigned long), _ZN14QWaitCondition4waitEP6QMutexm);
    return waited(fn, w, m, ms);
}

bool _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(void* w, void* m, QDeadlineTimer d)
{
    REAL(bool (*)(void*, void*, QDeadlineTimer), _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer);
    return waited(fn, w, m, d);
}

bool _ZN14QWaitCondition4waitEP14QReadWriteLockm(void* w, void* l, unsigned long ms)
{
    REAL(bool (*)(void*, void*, unsigned long), _ZN14QWaitCondition4waitEP14QReadWriteLockm);
    return waited(fn, w, l, ms);
}

bool _ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer(void* w, void* l, QDeadlineTimer d)
{
    REAL(bool (*)(void*, void*, QDeadlineTimer),
         _ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer);
    return waited(fn, w, l, d);
}

// ---- QSemaphore

void _ZN10QSemaphore7acquireEi(void* s, int n)
{
    REAL(void (*)(void*, int), _ZN10QSemaphore7acquireEi);
    locked(fn, s, n);
}

bool _ZN10QSemaphore10tryAcquireEi(void* s, int n)
{
    REAL(bool (*)(void*, int), _ZN10QSemaphore10tryAcquireEi);
    return locked(fn, s, n);
}

bool _ZN10QSemaphore10tryAcquireEii(void* s, int n, int timeout)
{
    REAL(bool (*)(void*, int, int), _ZN10QSemaphore10tryAcquireEii);
    return locked(fn, s, n, timeout);
}

void _ZN10QSemaphore7releaseEi(void* s, int n)
{
    REAL(void (*)(void*, int), _ZN10QSemaphore7releaseEi);
    unlocked(fn, s, n);
}

}  // extern "C"
