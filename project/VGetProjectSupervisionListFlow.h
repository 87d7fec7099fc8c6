#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRecordListFlow.h"

// A page of a project's site-live records; the conditions are sent as given.
class VGetProjectSupervisionListFlow : public VRecordListFlow
{
    Q_OBJECT
public:
    enum
    {
        GetProjectSupervisionListErrorCode = 2118
    };

    explicit VGetProjectSupervisionListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, QString conditions, bool needRefresh);

public slots:
    void onGetProjectSupervisionListSuccess(QJsonObject json);
    void onGetProjectSupervisionListError(int errorSource, int code, QString error,
                                          QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectSupervisionListSuccess(VProjectInfo* projectInfo, QJsonObject json,
                                          bool needRefresh);
    void getProjectSupervisionListError(int code, QString error, QString data);

protected:
    void emitSuccess(VProjectInfo* project, const QJsonObject& data, bool needRefresh) override;
    void emitError(int code, const QString& error, const QString& data) override;
};
