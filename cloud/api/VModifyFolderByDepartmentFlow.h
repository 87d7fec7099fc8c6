#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

// Tells the server a department's new name, so that its cloud folder carries it too.
class VModifyFolderByDepartmentFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2152
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QJsonObject row, QString oldName);

signals:
    void modifyFolderByDepartmentSuccess(QJsonObject row, QJsonObject returnValue);
    void modifyFolderByDepartmentError(int code, QString error, QString data);

public slots:
    void onModifyFolderByDepartmentSuccess(QJsonObject json);
    void onModifyFolderByDepartmentError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request : Record
    {
        QJsonObject row;
        QString oldName;
    };
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
