/*
 * Watches the application's events for the first shown Quick window whose class name starts with a
 * given prefix, and at that window's first swapped frame prints the monotonic time in nanoseconds
 * with the resident memory in KiB and ends the process.
 */
#include "FirstFrameProbe.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QQuickWindow>
#include <cstdio>
#include <ctime>

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

}  // namespace

FirstFrameProbe::FirstFrameProbe(const QString& classPrefix, QObject* parent)
    : QObject(parent), m_prefix(classPrefix)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event)
{
    // Once a window is being watched, later Show events are passed over. Every event still goes on
    // to its receiver.
    if (!m_watching && event->type() == QEvent::Show) {
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (window && QString::fromLatin1(window->metaObject()->className()).startsWith(m_prefix))
            watch(window);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameProbe::watch(QQuickWindow* window)
{
    m_watching = true;
    // Direct: frameSwapped comes from the render thread where there is one.
    connect(
        window, &QQuickWindow::frameSwapped, window,
        []() {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
            std::printf("frame %lld %ld\n", ns, residentKb());
            std::fflush(stdout);
            // Leaves at once, without destructors or exit handlers, so no shutdown work runs after
            // the frame. _exit does not flush stdio either, hence the fflush before it.
            _exit(0);
        },
        Qt::DirectConnection);
}
