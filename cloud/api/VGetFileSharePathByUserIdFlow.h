#pragma once

#include <QJsonObject>
#include <QString>

#include "VFileSharePathFlow.h"

// The path of a project file as the server shows it for one user with his project groups.
class VGetFileSharePathByUserIdFlow : public VFileSharePathFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2126
    };
    using VFileSharePathFlow::VFileSharePathFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QString storageId, QString fileId, QString targetUserId,
                 QString targetUserGroupIds, QObject* file, QString localDir);

signals:
    void getFileSharePathByUserIdSuccess(QJsonObject json, VCloudFile* file, QString localDir);
    void getFileSharePathByUserIdError(int code, QString error, QString data, VCloudFile* file);

public slots:
    void onGetFileSharePathByUserIdSuccess(QJsonObject json);
    void onGetFileSharePathByUserIdError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    void sendPath(const Request& request) override;
    void emitSuccess(const QJsonObject& json, VCloudFile* file, const QString& localDir) override;
    void emitError(int code, const QString& error, const QString& data, VCloudFile* file) override;
};
