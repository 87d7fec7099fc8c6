#pragma once
// What every benchmark shares: it waits in the event loop (asleep until an
// event comes, never polling) and prints the machine's load with its figures.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <atomic>

#include "BenchLoad.h"

namespace Bench {

// Runs the event loop until done() holds or timeoutMs has passed; done() is
// asked each time the loop has nothing left to do. True when it holds.
// Where another thread makes done() hold, it calls wakeMain().
template <typename Done>
bool waitUntil(Done done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    bool held = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&] {
                         if (!held && done()) {
                             held = true;
                             loop.quit();
                         }
                     });
    timeout.start(timeoutMs);
    loop.exec();
    return held || done();
}

// Runs the event loop for ms.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace detail {
inline std::atomic<QAbstractEventDispatcher*>& mainDispatcher()
{
    static std::atomic<QAbstractEventDispatcher*> dispatcher{nullptr};
    return dispatcher;
}
}  // namespace detail

// Call once on the main thread, before another thread may call wakeMain().
inline void setUpWaking()
{
    detail::mainDispatcher() = QAbstractEventDispatcher::instance();
}

// From any thread: the main thread's waitUntil looks at its condition again.
inline void wakeMain()
{
    if (QAbstractEventDispatcher* dispatcher = detail::mainDispatcher())
        dispatcher->wakeUp();
}

// BenchLoad.h's load average and load line as Qt texts.
inline QString loadAverage()
{
    return QString::fromStdString(loadAverageText());
}

inline QString loadLine(const QString& atStart)
{
    return QString::fromStdString(loadLineText(atStart.toStdString()));
}

}  // namespace Bench
