/*
 * Declares a queued request flow whose items are chat rooms. A room given to execute waits in the
 * queue as a Request, sendHead is the hook that sends the front one, and the reply slots take its
 * result or failure.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VChatRoom;

struct VGetChatRoomRequest
{
    // Holding the room weakly means a waiting request does not keep it alive: the pointer turns
    // null once the room is destroyed.
    QPointer<VChatRoom> target;
};

// Gives a chat room its server id; observers hear the room's idChanged.
class VGetChatRoomFlow : public VQueuedRequestFlow<VGetChatRoomRequest>
{
    Q_OBJECT
public:
    using Request = VGetChatRoomRequest;

    explicit VGetChatRoomFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VChatRoom* room);

    void onGetChatRoomSuccess(QJsonObject json);
    void onGetChatRoomError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // After the room's id was set.
    void getChatRoomSuccess(VChatRoom* room);
    void getChatRoomError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
