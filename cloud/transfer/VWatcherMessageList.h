#pragma once

#include <QList>
#include <QMutex>
#include <QObject>

#include "WatchEvent.h"

class QThread;
class QTimer;
class VWatcher;

// The pending changes of one folder of the watched tree. Changes that cancel
// or supersede each other are merged; what is left is reported through the
// watcher when the folder has been quiet for the interval. The timer lives on
// one timer thread shared by every list.
class VWatcherMessageList : public QObject
{
    Q_OBJECT
public:
    VWatcherMessageList(VWatcher* watcher, int interval = 1000);
    ~VWatcherMessageList() override;

    // Called by the watch loop: merges the change and restarts the timer.
    void addEvent(const WatchEvent& event);
    QList<WatchEvent> takeEvents();

    // The merge rules on their own.
    static void merge(QList<WatchEvent>& events, const WatchEvent& event);

    static QThread* timerThread();

signals:
    void startSignal(int nMsc);
    void stopSignal();
    void deleteSignal();

public slots:
    void onTimeout();

private:
    // Whether removed(name) still has to be reported after the pending
    // events from index from towards the oldest have been looked at.
    static bool applyRemoval(QList<WatchEvent>& events, const QString& name, int from);
    static void applyRename(QList<WatchEvent>& events, const WatchEvent& event);

    VWatcher* m_watcher;
    QList<WatchEvent> m_events;
    QTimer* m_timer;
    int m_interval;
    // The loop appends on the watcher's thread, the timer takes on its own.
    QMutex m_lock;
};
