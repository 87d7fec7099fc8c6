#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

class VCloudStorage;

// Confirms on the server a folder rename the tree already shows; a failure
// renames it back (its local directory too).
class VModifyFolderFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2071
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudStorage* storage, VCloudFolder* folder, QString oldName);

signals:
    void modifyFolderSuccess(QJsonObject json);
    void modifyFolderError(int code, QString error, QByteArray data);

public slots:
    void onModifyFolderSuccess(QJsonObject json);
    void onModifyFolderError(int errorSource, int code, QString error, QByteArray data);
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

private:
    static void restore(Request& request);
};
