#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VPeerInfo;

struct VRemoveBlackContactRequest
{
    QPointer<VPeerInfo> target;
};

// Takes a person off the signed-in user's blacklist.
class VRemoveBlackContactFlow : public VQueuedRequestFlow<VRemoveBlackContactRequest>
{
    Q_OBJECT
public:
    using Request = VRemoveBlackContactRequest;

    explicit VRemoveBlackContactFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VPeerInfo* info);

    void onRemoveBlackContactSuccess(QJsonObject json);
    void onRemoveBlackContactError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void removeBlackContactSuccess(VPeerInfo* info);
    void removeBlackContactError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
