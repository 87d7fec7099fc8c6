#include "VSaveCacheTask.h"

#include <QDebug>
#include <QJsonArray>

#include "VLocalDBService.h"
#include "VSaveToLocalDBFlow.h"

VSaveCacheTask::VSaveCacheTask(VLocalDBService* store) : QObject(nullptr), m_store(store) {}

std::shared_ptr<std::atomic<bool>> VSaveCacheTask::cancelFlag() const
{
    return m_cancelled;
}

void VSaveCacheTask::execute(VSaveCacheData data)
{
    m_queue.append(data);
    if (m_state != Executing)
        executeNext();
}

void VSaveCacheTask::executeNext()
{
    while (!m_queue.isEmpty()) {
        if (*m_cancelled) {
            qWarning().noquote() << "VSaveCacheTask: stopped;" << m_queue.size()
                                 << "request(s) not written";
            m_queue.clear();
            break;
        }
        m_state = Executing;
        const VSaveCacheData data = m_queue.takeFirst();
        QJsonObject written = data.json;
        int result = -1;
        switch (m_store ? data.operation : -1) {
            case VSaveCacheData::SaveRow:
                result = m_store->saveRowToLocalDB(data.dataType, data.json);
                break;
            case VSaveCacheData::SaveEntities:
                result = m_store->saveEntitiesToLocalDB(data.json, data.needClear);
                break;
            case VSaveCacheData::DeleteRows:
                result = m_store->deleteFromLocalDB(data.dataType, data.conditions);
                break;
            case VSaveCacheData::RemoveEntry:
            case VSaveCacheData::RemoveLastEntry:
                result = removeEntry(data, &written) ? 0 : -1;
                break;
            case -1:
                break;  // no store
            default:
                emit saveError(InvalidOperationCode, QStringLiteral("参数不合法"),
                               QStringLiteral("操作失败").toUtf8());
                continue;
        }
        if (result != 0) {
            qWarning().noquote() << "VSaveCacheTask::executeNext: the store refused operation"
                                 << data.operation << "of data type" << data.dataType;
            emit saveError(StoreErrorCode, QStringLiteral("本地缓存写入失败"),
                           QStringLiteral("操作失败").toUtf8());
            continue;
        }
        emit saveSuccess(data.dataType, written);
    }
    m_state = Idle;
    emit saveFinished();
}

// Read, edit and write back here, behind the saves queued before, so a list
// written a moment ago is the one edited.
bool VSaveCacheTask::removeEntry(const VSaveCacheData& data, QJsonObject* written)
{
    *written = QJsonObject();
    const QString id = data.json.value(QStringLiteral("Id")).toString();
    const QJsonObject cached = m_store->loadCacheFromLocalDB(data.dataType);
    if (cached.isEmpty())
        return false;  // unknown data type or a failed read
    if (cached.value(QStringLiteral("Rows")).toArray().isEmpty())
        return true;  // nothing cached, nothing to write
    QJsonObject list = VSaveToLocalDBFlow::cachedList(cached);
    const QJsonArray entries = list.value(QStringLiteral("Rows")).toArray();
    QJsonArray kept = entries;
    for (int i = kept.size() - 1; i >= 0; --i) {
        if (kept.at(i).toObject().value(QStringLiteral("Id")).toString() != id)
            continue;
        kept.removeAt(i);
        if (data.operation == VSaveCacheData::RemoveLastEntry)
            break;
    }
    if (kept.size() == entries.size())
        return true;
    list.insert(QStringLiteral("Rows"), kept);
    const QJsonObject row = VSaveToLocalDBFlow::cacheRow(data.dataType, list);
    if (m_store->saveRowToLocalDB(data.dataType, row) != 0)
        return false;
    *written = row;
    return true;
}
