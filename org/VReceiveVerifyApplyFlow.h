#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VReceiveVerifyApplyRequest
{
    int applyType = 0;
    QString applyId;
    int state = 0;
};

// Accepts (state 1) or rejects (state 2) a verification request. Every
// error names the request's apply type; each request a cancellation drops
// is answered with 2024.
class VReceiveVerifyApplyFlow : public VQueuedRequestFlow<VReceiveVerifyApplyRequest>
{
    Q_OBJECT
public:
    using Request = VReceiveVerifyApplyRequest;

    explicit VReceiveVerifyApplyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(int applyType, QString applyId, int state);

    void onReceiveVerifyApplySuccess(QJsonObject json);
    void onReceiveVerifyApplyError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void receiveVerifyApplySuccess(int applyType);
    void receiveVerifyApplyError(int code, QString error, QString data, int applyType = -1);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
