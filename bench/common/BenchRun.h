#pragma once
// What every benchmark shares: it waits in the event loop (asleep until an
// event comes, never polling), prints the machine's load with its figures and
// draws on a screen of a desktop's size.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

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

// The load average over 1, 5 and 15 minutes, "0.52 0.58 0.59".
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() < 3 ? QStringLiteral("unknown")
                             : QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2]);
}

// "load average 1 5 15 min: A at the start, B at the end, N cores".
inline QString loadLine(const QString& atStart)
{
    return QStringLiteral("load average (1, 5, 15 min): %1 at the start, %2 at the end, %3 cores")
        .arg(atStart, loadAverage())
        .arg(QThread::idealThreadCount());
}

// An X display of its own, one screen of a desktop's size and depth, for as
// long as the object lives.
class Screen
{
public:
    static constexpr const char* kGeometry = "1920x1080x24";

    bool start(QString* error)
    {
        m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        m_xvfb.setStandardErrorFile(QProcess::nullDevice());
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-screen"), QStringLiteral("0"),
                                              QString::fromLatin1(kGeometry)});
        if (!m_xvfb.waitForStarted(10000)) {
            *error = QStringLiteral("Xvfb did not start");
            return false;
        }
        while (!m_xvfb.canReadLine() && m_xvfb.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_xvfb.readLine().trimmed();
        if (number.isEmpty()) {
            *error = QStringLiteral("Xvfb named no display");
            return false;
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
        return true;
    }
    ~Screen()
    {
        if (m_xvfb.state() == QProcess::NotRunning)
            return;
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished();
        }
    }
    // ":N"
    QString display() const { return m_display; }

private:
    QProcess m_xvfb;
    QString m_display;
};

}  // namespace Bench
