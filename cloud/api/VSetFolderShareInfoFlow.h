#pragma once

#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

class VCloudFolder;

// Stores a folder's new share entries and share state and brings the tree in
// line with the server's answer; a failure puts the folder's state back.
class VSetFolderShareInfoFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2077
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(QObject* folder, int shareState, QJsonObject entities);

signals:
    void setFolderShareInfoSuccess(VCloudFolder* folder);
    void setFolderShareInfoError(int code, QString error, QString data);

public slots:
    void onSetFolderShareInfoSuccess(QJsonObject json);
    void onSetFolderShareInfoError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct SetShareRequest : Record
    {
        int shareState = 0;
        QJsonObject entities;
    };
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;

private:
    // The state the folder had before the dialog changed it.
    static void restore(VCloudFolder* folder);
    static VCloudFolder* folderOf(Record& record);
};
