/*
 * Forwards the chat rooms' requests to the facade service, reached through VChatHost's single
 * instance. The constructor registers the adapter there and the destructor takes it out. The
 * service is watched by a QPointer, so the methods that test it give an empty answer or do nothing
 * once it has been destroyed. Requests that need the server also look at the signed-in user before
 * they start a flow.
 */
#include "VChatHostAdapter.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QRegExp>

#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VGetChatRoomFlow.h"
#include "VMessageText.h"
#include "VSaveChatRoomFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

VChatHostAdapter::VChatHostAdapter(VTolVaneService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
    VChatHost::setInstance(this);
}

VChatHostAdapter::~VChatHostAdapter()
{
    // Another host may have registered since; only the adapter's own registration is cleared.
    if (VChatHost::instance() == this)
        VChatHost::setInstance(nullptr);
}

QString VChatHostAdapter::signedInUserId() const
{
    VTolVaneUser* user = m_service ? m_service->signedInUser() : nullptr;
    return user ? user->id() : QString();
}

// True says that the flow was executed, not that the room has its id. A room that already has an
// id is refused, so it is not asked for twice.
bool VChatHostAdapter::getChatRoomId(VChatRoom* room)
{
    VTolVaneUser* user = m_service ? m_service->signedInUser() : nullptr;
    // A non-null user implies a live service, so flows() can be called at the end of this chain.
    if (!room || !user || !user->isLogined() || !room->getId().isEmpty() || !m_service->flows())
        return false;
    m_service->flows()->getChatRoomFlow()->execute(room);
    return true;
}

void VChatHostAdapter::addChatRoom(VChatRoom* room)
{
    m_service->addChatRoom(room);
}

// The local row save is scheduled even when the user is offline; the return value tells only
// whether the save flow was started as well.
bool VChatHostAdapter::saveChatRoomTop(VChatRoom* room)
{
    // Called for every message added: its row is written soon after.
    if (room && m_service)
        m_service->scheduleRoomSave(room);
    VTolVaneUser* user = m_service ? m_service->signedInUser() : nullptr;
    if (!room || !user || !user->isOnline() || !m_service->flows())
        return false;
    m_service->flows()->getSaveChatRoomFlow()->saveChatRoomTop(room);
    return true;
}

void VChatHostAdapter::refreshChatRoomUnreadCount()
{
    m_service->refreshChatRoomUnreadCount();
}

QString VChatHostAdapter::getShowChatRoomMessage(int messageType, const QString& message)
{
    return VMessageText::getShowChatRoomMessage(messageType, message);
}

QString VChatHostAdapter::displayMessage(VChatMessageInfo* message, const QString& origMessage,
                                         const QString& filePath, int height, int width)
{
    return m_service->displayMessage(message, origMessage, filePath, height, width);
}

bool VChatHostAdapter::getIdByTXUserId(const QString& txUserId, QPair<int, QString>* peer) const
{
    // When the service is gone the answer is false and peer is left as it was.
    return m_service && m_service->getIdByTXUserId(txUserId, peer);
}

VPeerInfo* VChatHostAdapter::getPeerInfo(const QString& id, bool autoCreate)
{
    return m_service ? m_service->getPeerInfo(id, autoCreate) : nullptr;
}

QJsonObject VChatHostAdapter::loadChatMessages(const QString& roomId, int from, int count)
{
    // An empty object stands for no service, so callers need no null check.
    return m_service ? m_service->loadChatMessages(roomId, from, count) : QJsonObject();
}

QJsonObject VChatHostAdapter::loadChatImageMessages(const QString& roomId, int messageType,
                                                    const QString& condition)
{
    return m_service ? m_service->loadChatImageMessages(roomId, messageType, condition)
                     : QJsonObject();
}

void VChatHostAdapter::onErrorOccurred(int code, const QString& error, const QString& data)
{
    if (m_service)
        m_service->onErrorOccurred(code, error, data);
}

void VChatHostAdapter::pictureStepFailed(bool forward)
{
    if (!m_service)
        return;
    if (forward)
        m_service->emitGetNextPicError();
    else
        m_service->emitGetPrePicError();
}

// Uses the same signals as the cloud host's picture steps, but with an empty preview cache, no
// delete option, and the room's peer type where the cloud side sends -1.
void VChatHostAdapter::pictureStepFound(bool forward, const QString& fromId, const QString& picId,
                                        const QString& picPath, int chatRoomPeerType)
{
    if (!m_service)
        return;
    // From 2: a chat room.
    if (forward)
        emit m_service->getNextPicSuccess(2, fromId, picId, picPath, QString(), false,
                                          chatRoomPeerType, QString());
    else
        m_service->emitGetPrePicSuccess(2, fromId, picId, picPath, QString(), false,
                                        chatRoomPeerType, QString());
}
