#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VUpdateProjectSupplyRequest
{
    QPointer<VProjectInfo> target;
};

// Sends a project's supply record on its own. The record is read when the request starts.
class VUpdateProjectSupplyFlow : public VQueuedRequestFlow<VUpdateProjectSupplyRequest>
{
    Q_OBJECT
public:
    enum
    {
        UpdateProjectSupplyErrorCode = 2134
    };

    explicit VUpdateProjectSupplyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project);

public slots:
    void onUpdateProjectSupplySuccess(QJsonObject json);
    void onUpdateProjectSupplyError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // json: the first row of the reply, an empty object when it has none.
    void UpdateProjectSupplySuccess(VProjectInfo* projectInfo, QJsonObject json);
    void UpdateProjectSupplyError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VUpdateProjectSupplyRequest& request, int code, const QString& error,
                     const QString& data) override;
};
