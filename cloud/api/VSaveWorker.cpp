#include "VSaveWorker.h"

#include <QJsonArray>

#include "VCloudLocalDBService.h"
#include "VSaveGate.h"

VSaveWorker::VSaveWorker(VCloudLocalDBService* localDBService, std::shared_ptr<VSaveGate> gate,
                         std::shared_ptr<std::atomic<bool>> stop)
    : QObject(nullptr),
      m_localDBService(localDBService),
      m_gate(std::move(gate)),
      m_stop(std::move(stop))
{
}

void VSaveWorker::doWork(SaveData data)
{
    VCloudLocalDBService* db = m_localDBService;
    QJsonObject row = data.data;
    // A copy of this one row only, gone once written.
    if (data.recordState >= 0)
        row.insert(QStringLiteral("RecordState"), data.recordState);
    const QString id = row.value(QStringLiteral("Id")).toString();
    const auto check = [&data](int result, const QString& key) {
        if (result != 0)
            data.failedIds << key;
    };
    // Each store call is one transaction; a stop is honoured between them
    // (row by row in a batch, below).
    const auto stopped = [this] { return m_stop && *m_stop; };
    if (db && data.type != 6 && stopped()) {
        if (data.type >= 0 && data.type <= 2)
            data.failedIds << id;
        db = nullptr;
    }
    switch (db ? data.type : -1) {
        case 0:
            check(db->saveStorage(row), id);
            break;
        case 1:
            check(db->saveFolder(row), id);
            break;
        case 2:
            check(db->saveFile(row), id);
            break;
        case 3:
            db->deleteFolder(row.value(QStringLiteral("FolderId")).toString());
            break;
        case 4:
            db->deleteFile(row.value(QStringLiteral("FileId")).toString());
            break;
        case 5:
            db->deleteStorage(row.value(QStringLiteral("StorageId")).toString());
            break;
        case 6:
            for (const QJsonValue& value : row.value(QStringLiteral("Rows")).toArray()) {
                const QJsonObject item = value.toObject();
                const int itemType = item.value(QStringLiteral("ItemType")).toInt(0);
                const QString itemId = item.value(QStringLiteral("Id")).toString();
                if ((itemType == 1 || itemType == 2) && stopped())
                    data.failedIds << itemId;
                else if (itemType == 1)
                    check(db->saveFolder(item), itemId);
                else if (itemType == 2)
                    check(db->saveFile(item), itemId);
            }
            break;
        default:
            break;
    }
    if ((data.type == 0 || data.type == 6) && m_gate)
        m_gate->release();
    emit done(data);
}
