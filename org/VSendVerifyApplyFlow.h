#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

class VPeerInfo;

struct VSendVerifyApplyRequest
{
    int applyType = 0;
    QString senderId;
    QString senderTXId;
    QString receiverId;
    QString receiverTXId;
    QString message;
    QString projectId;
    QString projectTXGroupId;
    QString projectGroupNames;
    // Echoed by the success signal.
    int code = 0;
};

// Sends a friendship request, an invitation or a join request.
class VSendVerifyApplyFlow : public VQueuedRequestFlow<VSendVerifyApplyRequest>
{
    Q_OBJECT
public:
    using Request = VSendVerifyApplyRequest;

    explicit VSendVerifyApplyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    // The peers' ids and instant-messaging ids are copied at once.
    void execute(int applyType, VPeerInfo* sender, VPeerInfo* receiver, QString message);
    // A project invitation (apply type 3); code comes back with the success.
    void executeProject(QString projectId, QString projectTXGroupId, QString projectGroupIds,
                        QString projectGroupTXGroupIds, QString projectGroupNames, QString userIds,
                        QString userTXUserIds, QString message, int code);

    void onSendVerifyApplySuccess(QJsonObject json);
    void onSendVerifyApplyError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void sendVerifyApplySuccess(int code);
    void sendVerifyApplyError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
