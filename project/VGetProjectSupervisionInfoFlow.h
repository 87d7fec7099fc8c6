#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRecordInfoFlow.h"

// One site-live record, merged into its project; finished hears (0, the id) or (-1, the failure
// text).
class VGetProjectSupervisionInfoFlow : public VRecordInfoFlow
{
    Q_OBJECT
public:
    enum
    {
        GetProjectSupervisionInfoErrorCode = 2121
    };

    explicit VGetProjectSupervisionInfoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, QString liveId, QJSValue finished);

public slots:
    void onGetProjectSupervisionInfoSuccess(QJsonObject json);
    void onGetProjectSupervisionInfoError(int errorSource, int code, QString error,
                                          QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectSupervisionInfoSuccess(VProjectInfo* project, QJsonObject json);
    void getProjectSupervisionInfoError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectInfo* project, const QJsonObject& data) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
