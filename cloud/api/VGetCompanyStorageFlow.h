#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"
#include "VHttpJsonListener.h"

class VCloudStorage;

// Loads a company's storage record and its fixed folders into the storage
// object the facade made for it: two server steps under one head. The
// storage is a guarded reference: a request whose storage the facade has
// deleted is dropped.
class VGetCompanyStorageFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2147
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QString companyId, QString companyName, VCloudStorage* storage);

signals:
    void getCompanyStorageSuccess(QString companyId, VCloudStorage* storage);
    void getCompanyStorageError(int code, QString error, QString data, QString companyId);

public slots:
    void onGetCompanyStorageSuccess(QJsonObject json);
    void onGetCompanyStorageError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();
    void onGetStorageFixFoldersSuccess(QJsonObject json);

protected:
    struct Request : Record
    {
        QString companyId;
        QString companyName;
        VCloudStorage* storage() const;
    };
    void sendRecord(Record& record) override;
    void sendStep(int step) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;

private:
    VHttpJsonListener folderListener;
};
