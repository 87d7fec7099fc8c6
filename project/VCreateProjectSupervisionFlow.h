#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VLiveInfo.h"
#include "VRecordSaveFlow.h"

// Creates a site-live record with its values when the request starts.
class VCreateProjectSupervisionFlow : public VRecordSaveFlow
{
    Q_OBJECT
public:
    enum
    {
        CreateProjectSupervisionErrorCode = 2117
    };

    explicit VCreateProjectSupervisionFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VLiveInfo* live);

public slots:
    void onCreateProjectSupervisionSuccess(QJsonObject json);
    void onCreateProjectSupervisionError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void createProjectSupervisionSuccess(VLiveInfo* liveInfo, QJsonObject json);
    void createProjectSupervisionError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectBaseInfo* record, const QJsonObject& row) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
