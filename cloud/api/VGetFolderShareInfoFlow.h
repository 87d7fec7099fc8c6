#pragma once

#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

class VCloudFolder;

// Loads the share entries of one of the user's own shared folders into the tree.
class VGetFolderShareInfoFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2072
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QObject* folder);

signals:
    void getFolderShareInfoSuccess(VCloudFolder* folder);
    void getFolderShareInfoError(int code, QString error, QString data);

public slots:
    void onGetFolderShareInfoSuccess(QJsonObject json);
    void onGetFolderShareInfoError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
