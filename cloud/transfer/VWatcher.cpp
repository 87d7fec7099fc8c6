#include "VWatcher.h"

#include <QDebug>
#include <QMutexLocker>

#include "VManualResetEvent.h"
#include "VSystemError.h"
#include "VWatcherMessageList.h"

namespace {

VWatcher* s_instance = nullptr;
QMutex s_instanceLock;

VManualResetEvent& pausedEvent()
{
    static VManualResetEvent event;
    return event;
}

QString errorMessage(int number)
{
    return VSystemError::text(number) + QStringLiteral(",errorCode:") + QString::number(number);
}

}  // namespace

VWatcher* VWatcher::instance()
{
    QMutexLocker lock(&s_instanceLock);
    if (!s_instance)
        s_instance = new VWatcher();
    return s_instance;
}

void VWatcher::destroyInstance()
{
    VWatcher* watcher;
    {
        // Forgotten at once, so a new watcher can be made while this one ends.
        QMutexLocker lock(&s_instanceLock);
        watcher = s_instance;
        s_instance = nullptr;
    }
    if (!watcher)
        return;
    QMutexLocker lock(&watcher->m_lock);
    if (watcher->m_running) {
        watcher->m_destroyWhenStopped = 1;
        watcher->m_stopped = 1;
        if (watcher->m_loopActive)
            watcher->m_source.wake();
        else
            watcher->cleanUpLocked();
    } else {
        // A start still queued on the watcher's thread must not begin the loop.
        watcher->m_ended = true;
        watcher->deleteLater();
    }
}

bool VWatcher::waitForPause(int ms)
{
    const bool paused = pausedEvent().wait(ms);
    pausedEvent().reset();
    return paused;
}

VWatcher::VWatcher() = default;

VWatcher::~VWatcher()
{
    m_source.close();
}

QString VWatcher::rootPath() const
{
    QMutexLocker lock(&m_lock);
    return m_rootPath;
}

bool VWatcher::isRunning() const
{
    QMutexLocker lock(&m_lock);
    return m_running;
}

bool VWatcher::isWatching() const
{
    QMutexLocker lock(&m_lock);
    return m_watching;
}

bool VWatcher::isPaused() const
{
    QMutexLocker lock(&m_lock);
    return m_paused && !m_loopActive;
}

void VWatcher::start(QString rootPath)
{
    {
        QMutexLocker lock(&m_lock);
        if (m_ended)
            return;
        if (m_running) {
            qDebug() << "VWatcher::start"
                     << "监控已经启动";
            return;
        }
        qDebug() << "VWatcher::start"
                 << "监控根目录名:" << rootPath;
        m_rootPath = rootPath;
        m_running = 1;
        m_loopActive = true;
        m_destroyWhenStopped = 0;
        m_paused = 0;
        m_stopped = 0;
    }
    int error = 0;
    if (!m_source.open(rootPath, &error)) {
        const QString message = errorMessage(error);
        QMutexLocker lock(&m_lock);
        m_running = 0;
        m_loopActive = false;
        m_stopped = 1;
        m_source.close();
        qDebug() << "VWatcher::start" << message;
        if (m_destroyWhenStopped)
            deleteLater();
        return;
    }
    watchLoop();
}

void VWatcher::watchLoop()
{
    {
        QMutexLocker lock(&m_lock);
        m_running = 1;
        m_loopActive = true;
        if (m_stopped || m_paused) {
            // Asked to stop while the folder was being opened.
            lock.unlock();
            endLoop();
            return;
        }
        m_watching = true;
    }
    for (;;) {
        int error = 0;
        if (m_source.wait(&error) == VDirChangeSource::Failed) {
            qDebug() << "VWatcher::watchLoop"
                     << QStringLiteral("WaitForSingleObject failed,errorCode:") +
                            QString::number(error) + "," + VSystemError::text(error) +
                            ",WaitForSingleObject 出现错误,需要重新启动";
            break;
        }
        m_source.resetWake();
        {
            QMutexLocker lock(&m_lock);
            if (m_stopped) {
                qDebug() << "VWatcher::watchLoop"
                         << "文件监控终止!";
                break;
            }
            if (m_paused) {
                qDebug() << "VWatcher::watchLoop"
                         << "文件监控临时终止";
                break;
            }
        }
        QVector<VDirChangeSource::Record> records;
        bool overflow = false;
        if (!m_source.read(records, &overflow, &error)) {
            qDebug() << "VWatcher::watchLoop"
                     << QStringLiteral("文件监控停止 ! read failed,errorCode:") +
                            QString::number(error) + "," + VSystemError::text(error);
            break;
        }
        if (overflow)
            qDebug() << "VWatcher::watchLoop"
                     << "文件监控事件溢出,部分变化已丢失,需要重新扫描" << rootPath();
        report(records);
    }
    endLoop();
}

void VWatcher::endLoop()
{
    QMutexLocker lock(&m_lock);
    m_loopActive = false;
    m_watching = false;
    if (m_paused && !m_stopped) {
        pausedEvent().set();
        return;
    }
    cleanUpLocked();
}

void VWatcher::cleanUpLocked()
{
    m_source.close();
    m_running = 0;
    m_paused = 0;
    m_stopped = 1;
    if (m_destroyWhenStopped)
        deleteLater();
}

QString VWatcher::folderKey(const QString& name)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? name : name.left(slash);
}

void VWatcher::report(const QVector<VDirChangeSource::Record>& records)
{
    QString oldName;
    for (const VDirChangeSource::Record& record : records) {
        WatchEvent event;
        switch (record.action) {
            case VDirChangeSource::Added:
            case VDirChangeSource::Removed:
            case VDirChangeSource::Modified:
                event = {record.action, QString(), record.name};
                break;
            case VDirChangeSource::RenamedOldName:
                oldName = record.name;
                continue;
            case VDirChangeSource::RenamedNewName:
                event = {WatchEvent::Renamed, oldName, record.name};
                break;
            default:
                continue;
        }
        const QString key = folderKey(event.name);
        VWatcherMessageList*& list = m_lists[key];
        if (!list)
            list = new VWatcherMessageList(this, m_interval);
        list->addEvent(event);
    }
}

void VWatcher::stop()
{
    QMutexLocker lock(&m_lock);
    if (m_running) {
        m_destroyWhenStopped = 0;
        m_stopped = 1;
        if (m_loopActive)
            m_source.wake();
        else
            cleanUpLocked();
    } else if (m_stopped) {
        qDebug() << "VWatcher::stop"
                 << "已经停止了,使用start重新启动";
    }
}

bool VWatcher::stopTemporary()
{
    QMutexLocker lock(&m_lock);
    if (m_running && m_loopActive && !m_paused && !m_stopped) {
        m_destroyWhenStopped = 0;
        m_paused = 1;
        pausedEvent().reset();
        m_source.wake();
        return true;
    }
    if (m_stopped)
        qDebug() << "VWatcher::stopTemporary"
                 << "已经停止了";
    return false;
}

void VWatcher::awakeWatch()
{
    {
        QMutexLocker lock(&m_lock);
        if (!m_paused || m_loopActive || !m_running)
            return;
        qDebug() << "VWatcher::awakeWatch"
                 << "继续监控";
        m_paused = 0;
        m_stopped = 0;
        m_running = 1;
    }
    watchLoop();
}
