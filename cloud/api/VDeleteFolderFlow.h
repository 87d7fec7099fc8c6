#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

// Deletes one folder with its subtree on the server, then from the tree, the
// cache and the disk.
class VDeleteFolderFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2070
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudFolder* parent, VCloudFolder* folder);

signals:
    void deleteFolderSuccess();
    void deleteFolderError(int code, QString error, QByteArray data);

public slots:
    void onDeleteFolderSuccess(QJsonObject json);
    void onDeleteFolderError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request;
    static Request& request(Record& record);
    bool stillWanted(Record& record) override;
    void dropQuietly(Record& record) override;
    VCloudFolder* rightFolder(Record& record) override;
    void sendShareRequest(Record& record, VCloudFolder* folder) override;
    void sendOperation(Record& record) override;
    QString refusalText(int mode) const override;
    const char* refusalLog() const override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;
};
