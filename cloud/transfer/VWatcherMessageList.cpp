#include "VWatcherMessageList.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include "VWatcher.h"

namespace {

QThread* s_timerThread = nullptr;
QMutex s_timerThreadLock;

void endTimerThread()
{
    QMutexLocker lock(&s_timerThreadLock);
    if (!s_timerThread)
        return;
    s_timerThread->quit();
    if (s_timerThread->wait(5000))
        delete s_timerThread;
    s_timerThread = nullptr;
}

bool timerThreadRuns()
{
    QMutexLocker lock(&s_timerThreadLock);
    return s_timerThread && s_timerThread->isRunning();
}

}  // namespace

QThread* VWatcherMessageList::timerThread()
{
    QMutexLocker lock(&s_timerThreadLock);
    if (!s_timerThread) {
        s_timerThread = new QThread();
        s_timerThread->setObjectName(QStringLiteral("VWatcherTimers"));
        qAddPostRoutine(endTimerThread);
    }
    if (!s_timerThread->isRunning())
        s_timerThread->start(QThread::InheritPriority);
    return s_timerThread;
}

VWatcherMessageList::VWatcherMessageList(VWatcher* watcher, int interval)
    : QObject(watcher), m_watcher(watcher), m_timer(new QTimer()), m_interval(interval)
{
    m_timer->setSingleShot(true);
    m_timer->moveToThread(timerThread());
    connect(m_timer, &QTimer::timeout, this, &VWatcherMessageList::onTimeout, Qt::DirectConnection);
    connect(this, &VWatcherMessageList::startSignal, m_timer,
            static_cast<void (QTimer::*)(int)>(&QTimer::start), Qt::BlockingQueuedConnection);
    connect(this, &VWatcherMessageList::stopSignal, m_timer, &QTimer::stop,
            Qt::BlockingQueuedConnection);
    connect(this, &VWatcherMessageList::deleteSignal, m_timer, &QObject::deleteLater);
}

VWatcherMessageList::~VWatcherMessageList()
{
    if (timerThreadRuns() && QThread::currentThread() != m_timer->thread()) {
        emit stopSignal();
        emit deleteSignal();
    } else if (QThread::currentThread() == m_timer->thread()) {
        m_timer->stop();
        delete m_timer;
    } else {
        // The timer thread has ended: the timer can no longer fire.
        delete m_timer;
    }
}

void VWatcherMessageList::addEvent(const WatchEvent& event)
{
    {
        QMutexLocker lock(&m_lock);
        merge(m_events, event);
    }
    emit startSignal(m_interval);
}

QList<WatchEvent> VWatcherMessageList::takeEvents()
{
    QMutexLocker lock(&m_lock);
    QList<WatchEvent> taken;
    taken.swap(m_events);
    return taken;
}

void VWatcherMessageList::onTimeout()
{
    m_timer->stop();
    const QList<WatchEvent> events = takeEvents();
    const QString root = m_watcher->rootPath() + QLatin1Char('/');
    for (const WatchEvent& event : events) {
        switch (event.action) {
            case WatchEvent::Added:
                emit m_watcher->fileAdded(root + event.name);
                break;
            case WatchEvent::Removed:
                emit m_watcher->fileRemoved(root + event.name);
                break;
            case WatchEvent::Modified:
                emit m_watcher->fileModified(root + event.name);
                break;
            case WatchEvent::Renamed:
                emit m_watcher->fileRenamed(root + event.name, root + event.oldName);
                break;
            default:
                break;
        }
    }
}

bool VWatcherMessageList::applyRemoval(QList<WatchEvent>& events, const QString& name, int from)
{
    for (int i = qMin(from, events.size() - 1); i >= 0; --i) {
        if (events[i].name != name)
            continue;
        switch (events[i].action) {
            case WatchEvent::Added:
                // It came and went.
                events.removeAt(i);
                return false;
            case WatchEvent::Removed:
                return false;
            case WatchEvent::Modified:
                events.removeAt(i);
                break;
            case WatchEvent::Renamed: {
                const QString older = events[i].oldName;
                events.removeAt(i);
                if (applyRemoval(events, older, i - 1))
                    events.append({WatchEvent::Removed, QString(), older});
                return false;
            }
            default:
                break;
        }
    }
    return true;
}

void VWatcherMessageList::applyRename(QList<WatchEvent>& events, const WatchEvent& event)
{
    const QString& from = event.oldName;
    const QString& to = event.name;
    for (int i = events.size() - 1; i >= 0; --i) {
        WatchEvent& pending = events[i];
        if (pending.action == WatchEvent::Added && pending.name == from) {
            pending.name = to;
            return;
        }
        if (pending.action == WatchEvent::Removed && pending.name == to) {
            // Saved over the old file: the name was never really gone.
            events.removeAt(i);
            events.append({WatchEvent::Modified, QString(), to});
            if (applyRemoval(events, from, i - 1))
                events.append({WatchEvent::Removed, QString(), from});
            return;
        }
        if (pending.action == WatchEvent::Renamed && pending.name == from) {
            pending.name = to;
            return;
        }
        if (pending.action == WatchEvent::Renamed && pending.oldName == to) {
            pending.action = WatchEvent::Added;
            pending.oldName.clear();
            events.append({WatchEvent::Modified, QString(), to});
            if (applyRemoval(events, from, i - 1))
                events.append({WatchEvent::Removed, QString(), from});
            return;
        }
    }
    events.append(event);
}

void VWatcherMessageList::merge(QList<WatchEvent>& events, const WatchEvent& event)
{
    switch (event.action) {
        case WatchEvent::Added:
            events.append(event);
            break;
        case WatchEvent::Modified:
            for (int i = events.size() - 1; i >= 0; --i) {
                if (events[i].name == event.name && (events[i].action == WatchEvent::Added ||
                                                     events[i].action == WatchEvent::Modified))
                    return;
            }
            events.append(event);
            break;
        case WatchEvent::Removed:
            if (applyRemoval(events, event.name, events.size() - 1))
                events.append(event);
            break;
        case WatchEvent::Renamed:
            applyRename(events, event);
            break;
        default:
            break;
    }
}
