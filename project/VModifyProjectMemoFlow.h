/*
 * Declares the memo variant of the save cycle in VRecordSaveFlow: the base calls the two protected
 * overrides with a generic record or an error, and the signals carry the outcome to listeners.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VMemoInfo.h"
#include "VRecordSaveFlow.h"

// Modifies a memo with its values when the request starts.
class VModifyProjectMemoFlow : public VRecordSaveFlow
{
    Q_OBJECT
public:
    enum
    {
        ModifyProjectMemoErrorCode = 2113
    };

    explicit VModifyProjectMemoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VMemoInfo* memo);

public slots:
    void onModifyProjectMemoSuccess(QJsonObject json);
    void onModifyProjectMemoError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void modifyProjectMemoSuccess(VMemoInfo* memoInfo, QJsonObject json);
    void modifyProjectMemoError(int code, QString error, QString data);

protected:
    // Once the base is set up for modifying, a reply without rows still counts as a success, so
    // row can be empty.
    void emitSuccess(VProjectBaseInfo* record, const QJsonObject& row) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
