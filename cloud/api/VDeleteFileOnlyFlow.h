#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VCloudTreeFlow.h"

class VCloudFile;

// Deletes a file's server record and its cache row; the tree item and its copy stay.
class VDeleteFileOnlyFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2068
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudFile* file);

signals:
    void deleteFileOnlySuccess(QJsonObject json);
    void deleteFileOnlyError(int code, QString error, QByteArray data);

public slots:
    void onDeleteFileOnlySuccess(QJsonObject json);
    void onDeleteFileOnlyError(int errorSource, int code, QString error, QByteArray data);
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
