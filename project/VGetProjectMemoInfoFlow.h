#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRecordInfoFlow.h"

// One memo, merged into its project; finished hears (0, the id) or (-1, the failure text).
class VGetProjectMemoInfoFlow : public VRecordInfoFlow
{
    Q_OBJECT
public:
    enum
    {
        GetProjectMemoInfoErrorCode = 2115
    };

    explicit VGetProjectMemoInfoFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, QString memoId, QJSValue finished);

public slots:
    void onGetProjectMemoInfoSuccess(QJsonObject json);
    void onGetProjectMemoInfoError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectMemoInfoSuccess(VProjectInfo* project, QJsonObject json);
    void getProjectMemoInfoError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectInfo* project, const QJsonObject& data) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
