/*
 * Declares the memo variant of the record-saving flow, adding typed signals and an error code to
 * the shared queue handling.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VMemoInfo.h"
#include "VRecordSaveFlow.h"

// Creates a memo with its values when the request starts.
class VCreateProjectMemoFlow : public VRecordSaveFlow
{
    Q_OBJECT
public:
    enum
    {
        // Handed to the base with the texts in init.
        CreateProjectMemoErrorCode = 2112
    };

    explicit VCreateProjectMemoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    // Takes VMemoInfo, not the base record type; emitSuccess relies on this when it casts back.
    void execute(VMemoInfo* memo);

public slots:
    void onCreateProjectMemoSuccess(QJsonObject json);
    void onCreateProjectMemoError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // json is the row given to emitSuccess, not the raw reply.
    void createProjectMemoSuccess(VMemoInfo* memoInfo, QJsonObject json);
    void createProjectMemoError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectBaseInfo* record, const QJsonObject& row) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
