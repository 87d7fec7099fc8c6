#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VCloudTreeFlow.h"

class VCloudStorage;

// Copies a set of folders and files into a folder, possibly of another
// storage; the folders are looked up by id at every step. A project folder
// takes copies only from its owner. The target is refreshed afterwards.
class VCopyChildToFlow : public VCloudTreeFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2137
    };
    using VCloudTreeFlow::VCloudTreeFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudStorage* sourceStorage, VCloudStorage* targetStorage, QString parentId,
                 QString newParentId, QJsonObject entities);

signals:
    void copyChildToSuccess(QString newParentId);
    void copyChildToError(int code, QString error, QByteArray data);

public slots:
    void onCopyChildToSuccess(QJsonObject json);
    void onCopyChildToError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct Request;
    static Request& request(Record& record);
    bool stillWanted(Record& record) override;
    VCloudFolder* rightFolder(Record& record) override;
    void sendShareRequest(Record& record, VCloudFolder* folder) override;
    void sendOperation(Record& record) override;
    void refuse(Record& record, VCloudFolder* checked, int mode) override;
    QString refusalText(int mode) const override;
    const char* refusalLog() const override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
};
