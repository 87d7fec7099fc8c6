#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VProjectListRequest
{
    int customerRegistration = 0;
    bool refreshAll = false;
    bool emitSignal = false;
    QJSValue finished;
};

// Loads the signed-in user's projects of one register kind (10 projects,
// 20 customers, 30 repair jobs, 40 archived) for the facade.
class VGetProjectListFlow : public VQueuedRequestFlow<VProjectListRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetProjectListErrorCode = 2019
    };

    explicit VGetProjectListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    // finished is handed back with the result; on a failure it hears
    // (-1, "获取项目列表失败").
    void execute(int customerRegistration, bool refreshAll, bool emitSignal, QJSValue finished);

    // The list conditions of kinds 10, 30 and 40.
    static QString conditions(int customerRegistration, bool refreshAll);

public slots:
    void onInnerGetProjectListSuccess(QJsonObject json);
    void onInnerGetProjectListError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // json: the reply's "Data" with "CustomerRegistration", "RefreshAll" and "emitSignal".
    void getProjectListSuccess(QJsonObject& json, QJSValue finished);
    void getProjectListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VProjectListRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VProjectListRequest& request) override;
};
