#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VMemoInfo.h"
#include "VRecordDeleteFlow.h"

// Deletes a memo on the server.
class VDeleteProjectMemoFlow : public VRecordDeleteFlow
{
    Q_OBJECT
public:
    enum
    {
        DeleteProjectMemoErrorCode = 2114
    };

    explicit VDeleteProjectMemoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VMemoInfo* memo);

public slots:
    void onDeleteProjectMemoSuccess(QJsonObject json);
    void onDeleteProjectMemoError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void deleteProjectMemoSuccess(VMemoInfo* memoInfo, QJsonObject json);
    void deleteProjectMemoError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectBaseInfo* record, const QJsonObject& data) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
