#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VFriendInfo;

struct VDeleteFriendRequest
{
    QPointer<VFriendInfo> target;
};

// Removes one friend on the server.
class VDeleteFriendFlow : public VQueuedRequestFlow<VDeleteFriendRequest>
{
    Q_OBJECT
public:
    using Request = VDeleteFriendRequest;

    explicit VDeleteFriendFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VFriendInfo* info);

    void onInnerDeleteFriendSuccess(QJsonObject json);
    void onInnerDeleteFriendError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void deleteFriendSuccess(VFriendInfo* info);
    void deleteFriendError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
