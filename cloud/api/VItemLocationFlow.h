#pragma once

#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

// The common part of the folder and file location flows: one question per
// item id, the reply, the id and the company id (never sent) handed back.
class VItemLocationFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    using VCloudBaseFlow::VCloudBaseFlow;

    void execute(QString storageId, QString id, QString companyId = QString());

protected:
    struct Request : Record
    {
        QString companyId;
        QString storageId;
        QString id;
    };

    virtual void sendLocation(const Request& request) = 0;
    virtual void emitSuccess(const QJsonObject& json, const QString& id,
                             const QString& companyId) = 0;
    virtual void emitError(int code, const QString& error, const QString& data,
                           const QString& id) = 0;

    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
};
