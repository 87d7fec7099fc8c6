#pragma once

#include <QByteArray>
#include <QIcon>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

class VCloudFile;

// Confirms on the server a file rename the tree already shows; a failure
// gives the file back its old name (on disk too), id, icon and extension.
class VModifyFileNameFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2073
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudFile* file, QString fileId, QString oldName, QIcon oldIcon, QString oldExt);

signals:
    void modifyFileNameSuccess(QJsonObject json);
    void modifyFileNameError(int code, QString error, QByteArray data);

public slots:
    void onModifyFileNameSuccess(QJsonObject json);
    void onModifyFileNameError(int errorSource, int code, QString error, QByteArray data);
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
    // Undoes the rename; with notify the file reports the failure.
    static void restore(Request& request, bool notify, int code, const QString& error);
};
