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
    if (db && data.type != 6 && data.type != 7 && stopped()) {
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
        case 7:
            saveRows(db, data, stopped);
            break;
        default:
            break;
    }
    // The rows are written: they are not carried back.
    data.rows.clear();
    if ((data.type == 0 || data.type == 6) && m_gate)
        m_gate->release();
    emit done(data);
}

void VSaveWorker::saveRows(VCloudLocalDBService* db, SaveData& data,
                           const std::function<bool()>& stopped)
{
    // Folders, then files: each kind in one transaction.
    QJsonArray kinds[2];
    for (const SaveRow& saved : qAsConst(data.rows)) {
        if (saved.kind != 1 && saved.kind != 2)
            continue;
        QJsonObject row = saved.row;
        if (saved.recordState >= 0)
            row.insert(QStringLiteral("RecordState"), saved.recordState);
        kinds[saved.kind - 1].append(row);
    }
    for (int k = 0; k < 2; ++k) {
        const QJsonArray& rows = kinds[k];
        if (rows.isEmpty())
            continue;
        const auto idOf = [](const QJsonValue& row) {
            return row.toObject().value(QStringLiteral("Id")).toString();
        };
        if (!db || stopped()) {
            for (const QJsonValue& row : rows)
                data.failedIds << idOf(row);
            continue;
        }
        if ((k == 0 ? db->saveFolders(rows) : db->saveFiles(rows)) == 0)
            continue;
        // One row that cannot be written costs only itself.
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            if (stopped() || (k == 0 ? db->saveFolder(row) : db->saveFile(row)) != 0)
                data.failedIds << idOf(row);
        }
    }
}
