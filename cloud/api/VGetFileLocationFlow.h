#pragma once

#include <QJsonObject>
#include <QString>

#include "VItemLocationFlow.h"

// Asks for the folders above a file that the tree has not loaded yet.
class VGetFileLocationFlow : public VItemLocationFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2134
    };
    using VItemLocationFlow::VItemLocationFlow;

    void init(VCloudUser* user, VCloudAPIService* api);

signals:
    void getFileLocationSuccess(QJsonObject json, QString fileId, QString companyId);
    void getFileLocationError(int code, QString error, QString data, QString fileId);

public slots:
    void onGetFileLocationSuccess(QJsonObject json);
    void onGetFileLocationError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    void sendLocation(const Request& request) override;
    void emitSuccess(const QJsonObject& json, const QString& id, const QString& companyId) override;
    void emitError(int code, const QString& error, const QString& data, const QString& id) override;
};
