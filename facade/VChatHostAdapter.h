#pragma once

#include <QObject>
#include <QPointer>

#include "VChatHost.h"

class VTolVaneService;

// Answers the chat rooms' questions from the facade; registered as the chat
// host while it lives. Recent-list upkeep and room saves come with the
// facade's chat-room handling and the save flow.
class VChatHostAdapter : public QObject, public VChatHost
{
    Q_OBJECT
public:
    VChatHostAdapter(VTolVaneService* service, QObject* parent);
    ~VChatHostAdapter() override;

    QString signedInUserId() const override;
    bool getChatRoomId(VChatRoom* room) override;
    void addChatRoom(VChatRoom* room) override;
    bool saveChatRoomTop(VChatRoom* room) override;
    void refreshChatRoomUnreadCount() override;
    QString getShowChatRoomMessage(int messageType, const QString& message) override;
    QString displayMessage(VChatMessageInfo* message, const QString& origMessage,
                           const QString& filePath, int height, int width) override;
    bool getIdByTXUserId(const QString& txUserId, QPair<int, QString>* peer) const override;
    VPeerInfo* getPeerInfo(const QString& id, bool autoCreate) override;
    QJsonObject loadChatMessages(const QString& roomId, int from, int count) override;
    QJsonObject loadChatImageMessages(const QString& roomId, int messageType,
                                      const QString& condition) override;
    void onErrorOccurred(int code, const QString& error, const QString& data) override;
    void pictureStepFailed(bool forward) override;
    void pictureStepFound(bool forward, const QString& fromId, const QString& picId,
                          const QString& picPath, int chatRoomPeerType) override;

private:
    QPointer<VTolVaneService> m_service;
};
