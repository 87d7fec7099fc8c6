#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

// Refills the department folders under a company storage's department root:
// known ones refreshed, new ones added, the others removed.
class VGetCompanyFolderAllFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2148
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QString companyId);

signals:
    void getCompanyFolderAllSuccess(QString companyId);
    void getCompanyFolderAllError(int code, QString error, QString data);

public slots:
    void onGetCompanyFolderAllSuccess(QJsonObject json);
    void onGetCompanyFolderAllError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request : Record
    {
        QString companyId;
    };
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
