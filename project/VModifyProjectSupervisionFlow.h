/*
 * Declares the site-live variant of the save cycle: callers use init, execute and the two signals,
 * while the public slots take in the network's outcome.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VLiveInfo.h"
#include "VRecordSaveFlow.h"

// Modifies a site-live record with its values when the request starts.
class VModifyProjectSupervisionFlow : public VRecordSaveFlow
{
    Q_OBJECT
public:
    enum
    {
        ModifyProjectSupervisionErrorCode = 2119
    };

    explicit VModifyProjectSupervisionFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VLiveInfo* live);

public slots:
    // init names these slots in SLOT strings, so names and argument types have to agree there.
    void onModifyProjectSupervisionSuccess(QJsonObject json);
    void onModifyProjectSupervisionError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // json is the reply's first stored row, not the whole reply.
    void modifyProjectSupervisionSuccess(VLiveInfo* liveInfo, QJsonObject json);
    void modifyProjectSupervisionError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectBaseInfo* record, const QJsonObject& row) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
