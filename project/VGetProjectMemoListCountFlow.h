#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRecordCountFlow.h"

// Counts a project's memos; nothing starts it.
class VGetProjectMemoListCountFlow : public VRecordCountFlow
{
    Q_OBJECT
public:
    enum
    {
        GetProjectMemoListCountErrorCode = 2116
    };

    explicit VGetProjectMemoListCountFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);

public slots:
    void onGetProjectMemoListCountSuccess(QJsonObject json);
    void onGetProjectMemoListCountError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectMemoListCountSuccess(QJsonObject json);
    void getProjectMemoListCountError(int code, QString error, QString data);

protected:
    void emitSuccess(const QJsonObject& json) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
