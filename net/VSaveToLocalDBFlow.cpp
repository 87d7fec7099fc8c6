#include "VSaveToLocalDBFlow.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QThread>

#include "VSaveCacheTask.h"
#include "VSaveThreadStop.h"
#include "VUtils.h"

VSaveToLocalDBFlow::VSaveToLocalDBFlow(QObject* parent) : VBaseFlow(parent)
{
    qRegisterMetaType<VSaveCacheData>("VSaveCacheData");
}

VSaveToLocalDBFlow::~VSaveToLocalDBFlow()
{
    stop();
}

void VSaveToLocalDBFlow::init(VTolVaneUser* user, VLocalDBService* store,
                              VNetworkDBService* service)
{
    m_user = user;
    m_store = store;
    m_service = service;
    m_state = Idle;
    if (!m_queue.isEmpty()) {
        startWorker();
        dispatchNext();
    }
}

void VSaveToLocalDBFlow::stop()
{
    if (m_thread)
        stopWorker();
}

int VSaveToLocalDBFlow::state() const
{
    return m_state;
}

bool VSaveToLocalDBFlow::isWorkerRunning() const
{
    return m_thread && m_thread->isRunning();
}

void VSaveToLocalDBFlow::setStopTimeout(int ms)
{
    m_stopTimeout = ms;
}

int VSaveToLocalDBFlow::stopTimeout() const
{
    return m_stopTimeout;
}

QJsonObject VSaveToLocalDBFlow::cacheRow(int dataType, const QJsonObject& list)
{
    return QJsonObject{
        {QStringLiteral("Id"), QString::number(dataType)},
        {QStringLiteral("DataType"), dataType},
        {QStringLiteral("DataContent"), QStringLiteral("@@") + VUtils::toJsonString(list)},
        {QStringLiteral("ItemIndex"), 0},
        {QStringLiteral("VersionNo"), 0},
        {QStringLiteral("LastModifyDate"), VUtils::dateTimeToJson(QDateTime::currentDateTime())},
        {QStringLiteral("RecordState"), 4}};
}

QJsonObject VSaveToLocalDBFlow::cachedList(const QJsonObject& cached)
{
    const QJsonArray rows = cached.value(QStringLiteral("Rows")).toArray();
    QString content = rows.first().toObject().value(QStringLiteral("DataContent")).toString();
    if (content.startsWith(QLatin1String("@@")))
        content.remove(0, 2);
    return VUtils::toJsonObject(content);
}

void VSaveToLocalDBFlow::saveCache(int dataType, QJsonObject row)
{
    if (row.isEmpty() || row.value(QStringLiteral("RecordState")).toInt(0) == 0)
        return;
    VSaveCacheData data;
    data.operation = VSaveCacheData::SaveRow;
    data.dataType = dataType;
    data.json = row;
    enqueue(data);
}

void VSaveToLocalDBFlow::deleteData(int dataType, QString conditions)
{
    if (conditions.isEmpty())
        return;
    VSaveCacheData data;
    data.operation = VSaveCacheData::DeleteRows;
    data.dataType = dataType;
    data.conditions = conditions;
    enqueue(data);
}

void VSaveToLocalDBFlow::removeFromCache(int dataType, const QString& id, CacheEntries which)
{
    if (id.isEmpty())
        return;
    VSaveCacheData data;
    data.operation =
        which == LastEntry ? VSaveCacheData::RemoveLastEntry : VSaveCacheData::RemoveEntry;
    data.dataType = dataType;
    data.json = QJsonObject{{QStringLiteral("Id"), id}};
    enqueue(data);
}

void VSaveToLocalDBFlow::enqueue(const VSaveCacheData& data)
{
    m_queue.append(data);
    if (m_state == NotInitialised || m_state == Dispatching)
        return;
    startWorker();
    dispatchNext();
}

void VSaveToLocalDBFlow::startWorker()
{
    if (m_thread)
        return;
    m_thread = new QThread;
    m_worker = new VSaveCacheTask(m_store);
    m_worker->moveToThread(m_thread);
    m_handed = 0;
    m_answered = 0;
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &VSaveToLocalDBFlow::saveData, m_worker, &VSaveCacheTask::execute);
    connect(m_worker, &VSaveCacheTask::saveFinished, this, &VSaveToLocalDBFlow::onSaveFinished);
    connect(m_worker, &VSaveCacheTask::saveSuccess, this, &VSaveToLocalDBFlow::onTaskSuccess);
    connect(m_worker, &VSaveCacheTask::saveError, this, &VSaveToLocalDBFlow::onTaskError);
    m_thread->start(QThread::InheritPriority);
}

void VSaveToLocalDBFlow::dispatchNext()
{
    while (!m_queue.isEmpty()) {
        m_state = Dispatching;
        const VSaveCacheData data = m_queue.takeFirst();
        ++m_handed;
        emit saveData(data);
    }
    m_state = Idle;
}

void VSaveToLocalDBFlow::onTaskSuccess(int dataType, QJsonObject json)
{
    if (m_worker && sender() == m_worker)
        ++m_answered;
    emit saveDataSuccess(dataType, json);
}

void VSaveToLocalDBFlow::onTaskError(int code, QString error, QByteArray data)
{
    if (m_worker && sender() == m_worker)
        ++m_answered;
    emit saveDataError(code, error, QString::fromUtf8(data));
}

void VSaveToLocalDBFlow::onSaveFinished()
{
    // A worker's queue can run empty while more requests are on their way to it.
    // A stopped worker's late answers find no worker here (their sender may be
    // gone, which reads as null).
    if (!m_worker || sender() != m_worker || !m_queue.isEmpty() || m_answered != m_handed)
        return;
    stopWorker();
}

void VSaveToLocalDBFlow::stopWorker()
{
    QThread* thread = m_thread;
    VSaveCacheTask* worker = m_worker;
    const std::shared_ptr<std::atomic<bool>> cancel = worker->cancelFlag();
    m_thread = nullptr;
    m_worker = nullptr;
    disconnect(this, &VSaveToLocalDBFlow::saveData, worker, &VSaveCacheTask::execute);
    if (!VSaveThreadStop::stop(thread, worker, *cancel, m_stopTimeout))
        qWarning().noquote() << "VSaveToLocalDBFlow: the save thread did not stop within"
                             << m_stopTimeout << "ms; the requests left are dropped";
    delete thread;
}
