#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "ChatMessageService": Chat rooms, the server's copy of chat messages, message counts and the
// per-day message index.
class VChatMessageService : public VBaseService
{
    Q_OBJECT
public:
    explicit VChatMessageService(QObject* parent = nullptr);

    QJsonObject getChatMessageIndex(const QString& token, const QString& userId, int peerType,
                                    const QString& peerId, const QString& beginDate,
                                    IHttpListener* listener);
    QString getChatRoom(const QString& token, const QString& userId, int peerType,
                        const QString& peerId, IHttpListener* listener);
    QJsonObject getMessages(const QString& token, const QString& userId, const QString& chatRoomId,
                            const QString& conditions, IHttpListener* listener);
    int getMessagesCount(const QString& token, const QString& userId, const QString& chatRoomId,
                         const QString& conditions, IHttpListener* listener);
    QJsonObject sendMessage(const QString& token, const QString& userId, const QString& nickName,
                            const QString& chatRoomId, int messageType, const QString& message,
                            IHttpListener* listener);
};
