#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRecordListFlow.h"

// A page of a project's memos; the conditions are sent as given.
class VGetProjectMemoListFlow : public VRecordListFlow
{
    Q_OBJECT
public:
    enum
    {
        GetProjectMemoListErrorCode = 2111
    };

    explicit VGetProjectMemoListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, QString conditions, bool needRefresh);

public slots:
    void onGetProjectMemoListSuccess(QJsonObject json);
    void onGetProjectMemoListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectMemoListSuccess(VProjectInfo* projectInfo, QJsonObject json, bool needRefresh);
    void getProjectMemoListError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectInfo* project, const QJsonObject& data, bool needRefresh) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
