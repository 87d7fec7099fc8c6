#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

class VCloudStorage;

// Creates on the server a folder the tree already shows, by its parent's
// kind (an ordinary, a project's or a department's folder). A folder the
// server does not create stays as a local-only folder, no longer busy.
class VAddFolderFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2072,
        NoConnectionCode = 2032
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudStorage* storage, VCloudFolder* parent, VCloudFolder* folder,
                 const QString& localPath, int flag);

signals:
    void addFolderSuccess(VCloudFolder* folder, QString localPath);
    void addFolderError(int code, QString error, QByteArray data);

public slots:
    void onAddFolderSuccess(QJsonObject json);
    void onAddFolderError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request;
    static Request& request(Record& record);
    void dropQuietly(Record& record) override;
    VCloudFolder* rightFolder(Record& record) override;
    void sendShareRequest(Record& record, VCloudFolder* folder) override;
    void sendOperation(Record& record) override;
    QString refusalText(int mode) const override;
    const char* refusalLog() const override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;
};
