#pragma once

#include <QJsonObject>
#include <QPair>
#include <QString>

class VChatMessageInfo;
class VChatRoom;
class VPeerInfo;

// What the chat rooms and messages ask of the service facade: room ids, the
// recent list and its unread total, saves, display texts and peer look-ups.
// The facade registers itself at set-up; without a host the rooms do without.
class VChatHost
{
public:
    virtual ~VChatHost();

    static VChatHost* instance();
    // host null: unregisters.
    static void setInstance(VChatHost* host);

    virtual QString signedInUserId() const = 0;
    virtual bool getChatRoomId(VChatRoom* room) = 0;
    virtual void addChatRoom(VChatRoom* room) = 0;
    virtual bool saveChatRoomTop(VChatRoom* room) = 0;
    virtual void refreshChatRoomUnreadCount() = 0;
    virtual QString getShowChatRoomMessage(int messageType, const QString& message) = 0;
    // The chat page's text of a message read from the SDK.
    virtual QString displayMessage(VChatMessageInfo* message, const QString& origMessage,
                                   const QString& filePath, int height, int width) = 0;
    // Instant-messaging user id to (peer type, peer id); false when not mapped.
    virtual bool getIdByTXUserId(const QString& txUserId, QPair<int, QString>* peer) const = 0;
    virtual VPeerInfo* getPeerInfo(const QString& id, bool autoCreate) = 0;
    // The room's stored message rows, newest first; "RecordCount" from position 0.
    virtual QJsonObject loadChatMessages(const QString& roomId, int from, int count) = 0;
    virtual QJsonObject loadChatImageMessages(const QString& roomId, int messageType,
                                              const QString& condition) = 0;
    virtual void onErrorOccurred(int code, const QString& error, const QString& data) = 0;
    // The answer of a picture step in a room (forward: next, else previous).
    virtual void pictureStepFailed(bool forward) = 0;
    virtual void pictureStepFound(bool forward, const QString& fromId, const QString& picId,
                                  const QString& picPath, int chatRoomPeerType) = 0;
};
