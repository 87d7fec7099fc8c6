// Chat rooms and messages, verification requests and message applies on the
// REST services.
#include "VNetworkDBService.h"

#include "IHttpListener.h"
#include "VChatMessageService.h"
#include "VHttpJsonListener.h"
#include "VMessageApplyService.h"
#include "VTolVaneUser.h"
#include "VVerifyApplyService.h"

QJsonObject VNetworkDBService::sendMessage(const QString& chatRoomId, int messageType,
                                           const QString& message, VHttpJsonListener* listener)
{
    const QString nickName = m_user ? m_user->name() : QString();
    return m_chatMessageService->sendMessage(token(), userId(), nickName, chatRoomId, messageType,
                                             message, listener);
}

int VNetworkDBService::modifyVerifyApply(const QString& id, int isRead, IHttpListener* listener)
{
    const QJsonObject row{{QStringLiteral("Id"), id}, {QStringLiteral("IsRead"), isRead}};
    return m_verifyApplyService->modifyVerifyApply(token(), userId(), row, listener);
}

int VNetworkDBService::closeChatAV(const QString& chatAVId, IHttpListener* listener)
{
    const QJsonObject params{{QStringLiteral("CloseChatAvUserId"), userId()}};
    return m_messageApplyService->closeChatAV_1(token(), userId(), chatAVId, params, listener);
}

int VNetworkDBService::sendMessageApply_1(const QString& chatRoomId, int applyType,
                                          const QJsonObject& entities, IHttpListener* listener)
{
    const QString txUserId = m_user ? m_user->txUserId() : QString();
    return m_messageApplyService->sendMessageApply_1(token(), userId(), txUserId, chatRoomId,
                                                     applyType, entities, listener);
}

QString VNetworkDBService::getChatRoom(const QString& peerId, int peerType, IHttpListener* listener)
{
    return m_chatMessageService->getChatRoom(token(), userId(), peerType, peerId, listener);
}

QJsonObject VNetworkDBService::getMessages(const QString& chatRoomId, const QString& conditions,
                                           IHttpListener* listener)
{
    return m_chatMessageService->getMessages(token(), userId(), chatRoomId, conditions, listener);
}

int VNetworkDBService::getMessagesCount(const QString& chatRoomId, const QString& conditions,
                                        IHttpListener* listener)
{
    return m_chatMessageService->getMessagesCount(token(), userId(), chatRoomId, conditions,
                                                  listener);
}

QJsonObject VNetworkDBService::getVerifyApply(const QString& conditions, IHttpListener* listener)
{
    return m_verifyApplyService->getVerifyApply(token(), userId(), conditions, listener);
}

int VNetworkDBService::receiveVerifyApply(const QString& verifyApplyId, int state,
                                          IHttpListener* listener)
{
    return m_verifyApplyService->receiveVerifyApply(token(), userId(), verifyApplyId, state,
                                                    listener);
}

int VNetworkDBService::sendProjectVerifyApply(
    const QString& projectId, const QString& projectTXGroupId, const QString& projectGroupIds,
    const QString& projectGroupTXGroupIds, const QString& projectGroupNames, const QString& userIds,
    const QString& userTXUserIds, const QString& message, IHttpListener* listener)
{
    return m_verifyApplyService->sendProjectVerifyApply(
        token(), userId(), projectId, projectTXGroupId, projectGroupIds, projectGroupTXGroupIds,
        projectGroupNames, userIds, userTXUserIds, message, listener);
}

int VNetworkDBService::sendVerifyApply(int applyType, const QString& senderPeerId,
                                       const QString& senderPeerTXId, const QString& receivePeerId,
                                       const QString& receivePeerTXId, const QString& message,
                                       IHttpListener* listener)
{
    return m_verifyApplyService->sendVerifyApply(token(), userId(), applyType, senderPeerId,
                                                 senderPeerTXId, receivePeerId, receivePeerTXId,
                                                 message, listener);
}

int VNetworkDBService::closeMessageApplyAll(const QString& chatRoomId, IHttpListener* listener)
{
    return m_messageApplyService->closeMessageApplyAll(token(), userId(), chatRoomId, listener);
}

QJsonObject VNetworkDBService::getMessageApply(const QString& conditions, IHttpListener* listener)
{
    return m_messageApplyService->getMessageApply(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::getMessageApply_1(const QString& conditions, IHttpListener* listener)
{
    return m_messageApplyService->getMessageApply_1(token(), userId(), conditions, listener);
}

QJsonObject VNetworkDBService::receiveMessageApply(const QString& applyId, int state,
                                                   IHttpListener* listener)
{
    return m_messageApplyService->receiveMessageApply(token(), userId(), applyId, state, listener);
}

int VNetworkDBService::sendMessageApplyNotice(const QString& chatRoomId, int applyType,
                                              IHttpListener* listener)
{
    return m_messageApplyService->sendMessageApplyNotice(token(), userId(), chatRoomId, applyType,
                                                         listener);
}
