#pragma once

#include <QJsonObject>
#include <QString>

#include "VFileSharePathFlow.h"

// The path of a project file as the server shows it for one project group.
class VGetFileSharePathByGroupIdFlow : public VFileSharePathFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2127
    };
    using VFileSharePathFlow::VFileSharePathFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QString storageId, QString fileId, QString targetGroupId, QObject* file,
                 QString localDir);

signals:
    void getFileSharePathByGroupIdSuccess(QJsonObject json, VCloudFile* file, QString localDir);
    void getFileSharePathByGroupIdError(int code, QString error, QString data, VCloudFile* file);

public slots:
    void onGetFileSharePathByGroupIdSuccess(QJsonObject json);
    void onGetFileSharePathByGroupIdError(int errorSource, int code, QString error,
                                          QByteArray data);
    void onConnectionTimeout();

protected:
    void sendPath(const Request& request) override;
    void emitSuccess(const QJsonObject& json, VCloudFile* file, const QString& localDir) override;
    void emitError(int code, const QString& error, const QString& data, VCloudFile* file) override;
};
