#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VLiveInfo.h"
#include "VRecordDeleteFlow.h"

// Deletes a site-live record on the server.
class VDeleteProjectSupervisionFlow : public VRecordDeleteFlow
{
    Q_OBJECT
public:
    enum
    {
        DeleteProjectSupervisionErrorCode = 2120
    };

    explicit VDeleteProjectSupervisionFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VLiveInfo* live);

public slots:
    void onDeleteProjectSupervisionSuccess(QJsonObject json);
    void onDeleteProjectSupervisionError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void deleteProjectSupervisionSuccess(VLiveInfo* liveInfo);
    void deleteProjectSupervisionError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectBaseInfo* record, const QJsonObject& data) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
