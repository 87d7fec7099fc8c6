#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>

#include "VRequestFlow.h"

class VGroupInfo;

struct VDeleteGroupRequest
{
    QPointer<VGroupInfo> target;
    bool prompt = false;
};

// Dissolves a group (peer type 4 only).
class VDeleteGroupFlow : public VQueuedRequestFlow<VDeleteGroupRequest>
{
    Q_OBJECT
public:
    using Request = VDeleteGroupRequest;

    explicit VDeleteGroupFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VGroupInfo* group, bool prompt);

    void onInnerDeleteGroupSuccess(QJsonObject json);
    void onInnerDeleteGroupError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void deleteGroupSuccess(VGroupInfo* group, bool prompt);
    void deleteGroupError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
