/*
 * Declares a flow that asks for a folder's share mode: execute() starts it, the overrides send the
 * record and report its outcome, and the signals carry the result out.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include "VCloudBaseFlow.h"

// Asks the server for the signed-in user's share mode on one folder.
class VGetFolderShareModeFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2135
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    void init(VCloudUser* user, VCloudAPIService* api);
    // id is handed back with the result.
    void execute(QObject* folder, QString id);

signals:
    void getFolderShareModeSuccess(QJsonObject json, QString id);
    void getFolderShareModeError(int code, QString error, QString data);

public slots:
    void onGetFolderShareModeSuccess(QJsonObject json);
    void onGetFolderShareModeError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct ShareModeRequest : Record
    {
        // Kept per record, so the id handed back is the one that came with that request and not
        // the latest one.
        QString id;
    };
    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
