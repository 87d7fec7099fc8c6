#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

// The department leaders that govern a folder of a company storage; the file
// id only travels back with the answer.
class VGetAllLeaderByFolderIdFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2158
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QString companyId, QString folderId, QString fileId = QString());

signals:
    void getAllLeaderByFolderIdSuccess(QJsonObject json, QString companyId, QString folderId,
                                       QString fileId);
    void getAllLeaderByFolderIdError(int code, QString error, QString data, QString folderId,
                                     QString fileId);

public slots:
    void onGetAllLeaderByFolderIdSuccess(QJsonObject json);
    void onGetAllLeaderByFolderIdError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request : Record
    {
        QString fileId;
        QString companyId;
        QString folderId;
    };
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;

private:
    // The cancellation's own text and data, for every question it ends.
    QString m_cancelError;
    QString m_cancelData;
};
