#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include "VDirChangeSource.h"

class VWatcherMessageList;

// Watches the local cache folder of the cloud storage (the whole tree) and
// reports added, removed, modified and renamed files, merged per folder and
// delivered when the folder has been quiet for the report interval. One per
// process; start() runs the blocking loop on the watcher's thread, stop(),
// stopTemporary() and destroyInstance() are called from other threads.
class VWatcher : public QObject
{
    Q_OBJECT
public:
    static VWatcher* instance();
    static void destroyInstance();
    // After a stopTemporary() that answered true: waits at most ms for the
    // loop to stop, then resets the pause event. False when it did not stop.
    static bool waitForPause(int ms);

    QString rootPath() const;
    bool isRunning() const;
    bool isPaused() const;
    // The folder is open and its changes are being read.
    bool isWatching() const;
    // The quiet time before a folder's changes are reported (1000 ms).
    void setReportInterval(int ms) { m_interval = ms; }

signals:
    void fileAdded(QString relativePath);
    void fileRemoved(QString relativePath);
    void fileModified(QString relativePath);
    void fileRenamed(QString newRelativePath, QString oldRelativePath);

public slots:
    void start(QString rootPath);
    void stop();
    // True when a pause will be signalled (the loop runs and is not paused yet).
    bool stopTemporary();
    void awakeWatch();

private:
    VWatcher();
    ~VWatcher() override;

    void watchLoop();
    void endLoop();
    void cleanUpLocked();
    void report(const QVector<VDirChangeSource::Record>& records);
    static QString folderKey(const QString& name);

    int m_stopped = 1;
    int m_running = 0;
    int m_destroyWhenStopped = 0;
    int m_paused = 0;
    // The loop is inside watchLoop (not returned for a pause).
    bool m_loopActive = false;
    bool m_watching = false;
    // Destroyed before it started: a start that arrives later does nothing.
    bool m_ended = false;
    VDirChangeSource m_source;
    QString m_rootPath;
    QMap<QString, VWatcherMessageList*> m_lists;
    int m_interval = 1000;
    // Guards the flags, the root path and the clean-up across threads.
    mutable QMutex m_lock;
};
