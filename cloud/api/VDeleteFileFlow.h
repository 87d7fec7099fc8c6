#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

class VCloudFile;

// Deletes one file on the server, then from the tree, the cache and (unless
// the copy is kept) the disk. A file that exists only locally goes without a request.
class VDeleteFileFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2074
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudFile* file, bool keepLocalCopy);

signals:
    void deleteFileSuccess(QJsonObject json);
    void deleteFileError(int code, QString error, QByteArray data);

public slots:
    void onDeleteFileSuccess(QJsonObject json);
    void onDeleteFileError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request;
    static Request& request(Record& record);
    bool stillWanted(Record& record) override;
    void dropQuietly(Record& record) override;
    VCloudFolder* rightFolder(Record& record) override;
    void sendRecord(Record& record) override;
    void sendShareRequest(Record& record, VCloudFolder* folder) override;
    void sendOperation(Record& record) override;
    QString refusalText(int mode) const override;
    const char* refusalLog() const override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;
};
