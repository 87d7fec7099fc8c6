#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VBaseFlow.h"
#include "VSaveCacheData.h"

class QThread;
class VLocalDBService;
class VNetworkDBService;
class VSaveCacheTask;
class VTolVaneUser;

// Writes the cached lists into the local store off the GUI thread. Requests
// are queued and handed, in order, to a worker on a thread of the flow's own;
// the thread runs while there is work and stops once the worker has answered
// every request handed to it. Requests cross to the worker only as copies.
//
// Stopping lets the worker write what was handed to it for stopTimeout() ms;
// past that the requests not yet begun are dropped and the stop waits for the
// one under way, so the thread never outlives the stop.
class VSaveToLocalDBFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Dispatching = 2
    };
    enum
    {
        DefaultStopTimeout = 5000
    };

    explicit VSaveToLocalDBFlow(QObject* parent = nullptr);
    ~VSaveToLocalDBFlow() override;

    // Only the store is used. Requests made before init wait for it.
    void init(VTolVaneUser* user, VLocalDBService* store, VNetworkDBService* service);

    // Writes one row; rows that are empty or whose "RecordState" is not a
    // non-zero number are dropped.
    void saveCache(int dataType, QJsonObject row);
    // Deletes by condition; an empty condition is dropped.
    void deleteData(int dataType, QString conditions);
    enum CacheEntries
    {
        EveryEntry,
        LastEntry
    };
    // Drops every entry (or the last one) with this "Id" from the data type's
    // cached list and writes the list back, in queue order with the other
    // requests; nothing is written when the list is not cached or holds no
    // such entry.
    void removeFromCache(int dataType, const QString& id, CacheEntries which = EveryEntry);

    // Ends the worker thread behind the requests already handed to it; those
    // not begun within stopTimeout() are dropped. Returns once the thread has
    // ended; a later request starts a new one. For shutdown.
    void stop();

    // The cached-list row of a list document {"Rows": [...]}, written as a replace.
    static QJsonObject cacheRow(int dataType, const QJsonObject& list);
    // The list document of a store answer {"Rows": [cached-list row]}; empty
    // when no list is cached.
    static QJsonObject cachedList(const QJsonObject& cached);

    int state() const;
    bool isWorkerRunning() const;
    void setStopTimeout(int ms);
    int stopTimeout() const;

signals:
    void saveData(VSaveCacheData data);
    void saveDataSuccess(int dataType, QJsonObject json);
    void saveDataError(int code, QString error, QString data);

public slots:
    void onSaveFinished();

private slots:
    void onTaskSuccess(int dataType, QJsonObject json);
    void onTaskError(int code, QString error, QByteArray data);

private:
    void enqueue(const VSaveCacheData& data);
    void startWorker();
    void dispatchNext();
    void stopWorker();

    VTolVaneUser* m_user = nullptr;
    VLocalDBService* m_store = nullptr;
    VNetworkDBService* m_service = nullptr;
    // Owned; deleted once it has ended.
    QThread* m_thread = nullptr;
    VSaveCacheTask* m_worker = nullptr;
    int m_state = NotInitialised;
    QList<VSaveCacheData> m_queue;
    // Requests handed to the current worker and answers received from it:
    // the thread stops only when the two agree.
    int m_handed = 0;
    int m_answered = 0;
    int m_stopTimeout = DefaultStopTimeout;
};
