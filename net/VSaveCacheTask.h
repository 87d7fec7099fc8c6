#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "VSaveCacheData.h"

class VLocalDBService;

// The worker of the cache-saving flow: lives on the flow's thread and runs
// its requests one at a time, in the order they arrive, through the store.
class VSaveCacheTask : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Idle = 1,
        Executing = 2
    };
    enum
    {
        StoreErrorCode = -1,
        InvalidOperationCode = 1003
    };

    explicit VSaveCacheTask(VLocalDBService* store);
    // Set from any thread: the requests not yet begun are dropped, the one
    // under way ends first.
    std::shared_ptr<std::atomic<bool>> cancelFlag() const;

public slots:
    void execute(VSaveCacheData data);

signals:
    void saveSuccess(int dataType, QJsonObject json);
    void saveError(int code, QString error, QByteArray data);
    // The worker's queue ran empty.
    void saveFinished();

private:
    void executeNext();
    // False when the store refused the request.
    bool removeEntry(const VSaveCacheData& data, QJsonObject* written);

    VLocalDBService* m_store;
    int m_state = Idle;
    QList<VSaveCacheData> m_queue;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
};
