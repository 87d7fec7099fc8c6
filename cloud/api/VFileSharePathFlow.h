#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VCloudBaseFlow.h"

class VCloudFile;

// The common part of the share-path flows: the path of a project file as a
// receiver sees it, with the new file and its local base folder carried
// through. The request goes out even when the file has gone; its errors then
// go unsaid.
class VFileSharePathFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    using VCloudBaseFlow::VCloudBaseFlow;

protected:
    struct Request : Record
    {
        QString storageId;
        QString fileId;
        QString targetId;
        QString targetUserGroupIds;
        QPointer<VCloudFile> file;
        QString localDir;
    };

    void queue(QString storageId, QString fileId, QString targetId, QString targetUserGroupIds,
               QObject* file, QString localDir);
    virtual void sendPath(const Request& request) = 0;
    virtual void emitSuccess(const QJsonObject& json, VCloudFile* file,
                             const QString& localDir) = 0;
    virtual void emitError(int code, const QString& error, const QString& data,
                           VCloudFile* file) = 0;

    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;
};
