#include "VFileSharePathFlow.h"

#include "VCloudFile.h"

void VFileSharePathFlow::queue(QString storageId, QString fileId, QString targetId,
                               QString targetUserGroupIds, QObject* file, QString localDir)
{
    auto record = std::make_shared<Request>();
    record->storageId = storageId;
    record->fileId = fileId;
    record->targetId = targetId;
    record->targetUserGroupIds = targetUserGroupIds;
    record->file = qobject_cast<VCloudFile*>(file);
    record->localDir = localDir;
    enqueue(record);
}

void VFileSharePathFlow::sendRecord(Record& record)
{
    sendPath(static_cast<Request&>(record));
}

void VFileSharePathFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const auto& r = static_cast<Request&>(record);
    emitSuccess(json, r.file, r.localDir);
}

void VFileSharePathFlow::reportError(int code, const QString& error, const QString& data)
{
    // Sent from recordFailed with the file.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VFileSharePathFlow::recordFailed(Record& record, int code, const QString& error,
                                      const QString& data)
{
    if (VCloudFile* file = static_cast<Request&>(record).file)
        emitError(code, error, data, file);
}

void VFileSharePathFlow::handleCancelled()
{
    // Every queued file that still lives hears of it.
    const QList<RecordPtr> dropped = records();
    VCloudBaseFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        if (VCloudFile* file = static_cast<Request*>(record.get())->file)
            emitError(5, QString::fromUtf8(texts().failureText), QStringLiteral("网络异常"), file);
    }
}
