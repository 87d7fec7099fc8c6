#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VConstructionNodeLibRequest
{
    int libType = 0;  // 1 the system library, 2 a company's
    QString companyId;
    QJSValue finished;
};

// Loads a construction-node library. finished hears (0, the library as JSON
// text with "LibType" and "CompanyId") or (-1, "获取施工节点列表失败"),
// exactly once per request.
class VGetConstructionNodeLibByConditionFlow
    : public VQueuedRequestFlow<VConstructionNodeLibRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetConstructionNodeLibErrorCode = 2161
    };

    explicit VGetConstructionNodeLibByConditionFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(int libType, QString companyId, QJSValue finished);

public slots:
    void onSuccess(QJsonObject json);
    void onError(int errorSource, int code, QString error, QByteArray data);
    void onTimeOut();

signals:
    void getConstructionNodeLibSuccess(QString json);
    void getConstructionNodeLibError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VConstructionNodeLibRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VConstructionNodeLibRequest& request) override;
};
