#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

// Deletes a list of a folder's children in one request; the tree follows with a later refresh.
class VDeleteChildFolderAndFileListFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2075
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudFolder* folder, QJsonObject entities);

signals:
    void deleteChildFolderAndFileListSuccess(QJsonObject json);
    void deleteChildFolderAndFileListError(int code, QString error, QByteArray data);

public slots:
    void onDeleteChildListSuccess(QJsonObject json);
    void onDeleteChildListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request;
    static Request& request(Record& record);
    VCloudFolder* rightFolder(Record& record) override;
    void sendShareRequest(Record& record, VCloudFolder* folder) override;
    void sendOperation(Record& record) override;
    QString refusalText(int mode) const override;
    const char* refusalLog() const override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
};
