#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

class VCloudFolder;

// Lists a folder's whole subtree in one request and builds what the tree
// lacks under it, before the folder is downloaded. Nothing is saved or removed.
class VGetChildAllFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2131
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudFolder* folder);

signals:
    void getChildAllSuccess(VCloudFolder* folder);
    void getChildAllError(int code, QString error, QByteArray data, VCloudFolder* folder);

public slots:
    void onGetChildAllSuccess(QJsonObject json);
    void onGetChildAllError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;

private:
    static VCloudFolder* folderOf(Record& record);
};
