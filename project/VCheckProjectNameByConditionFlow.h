#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VCheckProjectNameRequest
{
    QString id;
    QString name;
    QString companyId;
    QJSValue finished;
};

// Asks whether another project (of the company, when one is given) already
// carries a name. finished hears (0, n), n = 0 when the name is free, or
// (-1, "校验项目名称是否重复失败"), exactly once per request.
class VCheckProjectNameByConditionFlow : public VQueuedRequestFlow<VCheckProjectNameRequest>
{
    Q_OBJECT
public:
    enum
    {
        CheckProjectNameErrorCode = 2160
    };

    explicit VCheckProjectNameByConditionFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString id, QString name, QString companyId, QJSValue finished);

public slots:
    void onSuccess(QJsonObject json);
    void onError(int errorSource, int code, QString error, QByteArray data);
    void onTimeOut();

signals:
    void checkProjectNameError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VCheckProjectNameRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VCheckProjectNameRequest& request) override;
};
