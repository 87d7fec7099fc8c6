/*
 * Carries a location request from execute() to the subclass hooks: the record keeps the ids,
 * sendLocation() asks, and emitSuccess() or emitError() returns the outcome with the item id.
 */
#include "VItemLocationFlow.h"

void VItemLocationFlow::execute(QString storageId, QString id, QString companyId)
{
    auto record = std::make_shared<Request>();
    record->companyId = companyId;
    record->storageId = storageId;
    record->id = id;
    enqueue(record);
}

void VItemLocationFlow::sendRecord(Record& record)
{
    sendLocation(static_cast<Request&>(record));
}

void VItemLocationFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const auto& r = static_cast<Request&>(record);
    emitSuccess(json, r.id, r.companyId);
}

void VItemLocationFlow::reportError(int code, const QString& error, const QString& data)
{
    // Sent from recordFailed with the item's id.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

// Overridden because reportError() gets no record, and the item id is needed to tell which
// question failed.
void VItemLocationFlow::recordFailed(Record& record, int code, const QString& error,
                                     const QString& data)
{
    emitError(code, error, data, static_cast<Request&>(record).id);
}
