#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRecordCountFlow.h"

// Counts a project's site-live records; nothing starts it.
class VGetProjectSupervisionListCountFlow : public VRecordCountFlow
{
    Q_OBJECT
public:
    enum
    {
        GetProjectSupervisionListCountErrorCode = 2122
    };

    explicit VGetProjectSupervisionListCountFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);

public slots:
    void onGetProjectSupervisionListCountSuccess(QJsonObject json);
    void onGetProjectSupervisionListCountError(int errorSource, int code, QString error,
                                               QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectSupervisionListCountSuccess(QJsonObject json);
    void getProjectSupervisionListCountError(int code, QString error, QString data);

protected:
    void emitSuccess(const QJsonObject& json) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
