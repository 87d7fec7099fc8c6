#pragma once

#include <QJsonObject>
#include <QString>

#include "VItemLocationFlow.h"

// Asks for the folders above a folder that the tree has not loaded yet.
class VGetFolderLocationFlow : public VItemLocationFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2133
    };
    using VItemLocationFlow::VItemLocationFlow;

    void init(VCloudUser* user, VCloudAPIService* api);

signals:
    void getFolderLocationSuccess(QJsonObject json, QString folderId, QString companyId);
    void getFolderLocationError(int code, QString error, QString data, QString folderId);

public slots:
    void onGetFolderLocationSuccess(QJsonObject json);
    void onGetFolderLocationError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    void sendLocation(const Request& request) override;
    void emitSuccess(const QJsonObject& json, const QString& id, const QString& companyId) override;
    void emitError(int code, const QString& error, const QString& data, const QString& id) override;
};
