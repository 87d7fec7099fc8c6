// The chat room's messages: adding, look-ups, unread marks, picture steps.

#include <QUuid>

#include "VChatHost.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"

namespace {
const int kNotice = 7;
const int kImage = 3;
}  // namespace

void VChatRoom::raiseUnread()
{
    setUnreadMessageCount(m_unreadMessageCount + 1);
}

void VChatRoom::markRead(VChatMessageInfo* info)
{
    if (info->messageState() == 1)
        return;
    info->setIsRead(true);
    info->setMessageState(1);
}

void VChatRoom::addChatMessage(VChatMessageInfo* info)
{
    if (!info)
        return;
    VChatHost* host = VChatHost::instance();
    m_messages->append(info);
    const QString showText =
        host ? host->getShowChatRoomMessage(info->messageType(), info->message()) : info->message();
    setLastMessageId(info->messageId());
    const bool groupRoom = m_peer && getPeerType() != SingleRoom;
    if (groupRoom && info->messageType() != kNotice)
        setLastMessage(QStringLiteral("%1:%2").arg(info->senderNickName(), showText));
    else
        setLastMessage(showText);
    setLastModifyDate(info->sendTime());
    const QString me = host ? host->signedInUserId() : QString();
    if (info->senderId() != me && !m_isActiveChatPage && info->messageState() == 0) {
        raiseUnread();
    } else if (!(info->isRead() && info->messageState() == 1)) {
        setTxMessageAllRead();
        markRead(info);
    }
    if (host) {
        host->addChatRoom(this);
        host->saveChatRoomTop(this);
        host->refreshChatRoomUnreadCount();
    }
    for (QAtomicInt* c : {&m_shownCount, &m_loadedCount, &m_totalCount})
        c->fetchAndAddOrdered(1);
}

VChatMessageInfo* VChatRoom::getChatMessageInfoById(QString messageID)
{
    if (VChatMessageInfo* m = m_messages->find(messageID))
        return m;
    return new VChatMessageInfo(messageID, this);
}

VChatMessageInfo* VChatRoom::createChatMessageInfo()
{
    return new VChatMessageInfo(QUuid::createUuid().toString(QUuid::WithoutBraces), this);
}

void VChatRoom::setMessageUnread(QString messageId)
{
    if (messageId.isEmpty())
        return;
    VChatMessageInfo* m = m_messages->find(messageId);
    if (!m)
        return;
    // Only a read message turning unread adds to the count.
    if (m->messageState() == 0)
        return;
    m->setIsRead(false);
    m->setMessageState(0);
    raiseUnread();
    if (VChatHost* host = VChatHost::instance())
        host->refreshChatRoomUnreadCount();
}

void VChatRoom::setAllMessagesRead()
{
    setTxMessageAllRead();
    for (int i = 0; i < m_messages->size(); ++i)
        markRead(m_messages->at(i));
    setUnreadMessageCount(0);
    if (VChatHost* host = VChatHost::instance())
        host->refreshChatRoomUnreadCount();
}

VChatMessageInfo* VChatRoom::getLastMessageInfo() const
{
    return m_messages->last();
}

VChatMessageInfoList* VChatRoom::getChatMessageList() const
{
    return m_messages;
}

void VChatRoom::removeChatMessage(QString msgId)
{
    m_messages->remove(msgId);
}

void VChatRoom::stepPicture(const QString& picId, bool forward)
{
    VChatHost* host = VChatHost::instance();
    int pos = -1;
    for (int i = 0; i < m_messages->size(); ++i) {
        if (m_messages->at(i)->messageId() == picId) {
            pos = i;
            break;
        }
    }
    VChatMessageInfo* found = nullptr;
    if (forward) {
        for (int i = qMax(pos, 0) + 1; i < m_messages->size() && !found; ++i)
            if (m_messages->at(i)->messageType() == kImage)
                found = m_messages->at(i);
    } else if (pos > 0) {
        for (int i = pos - 1; i >= 0 && !found; --i)
            if (m_messages->at(i)->messageType() == kImage)
                found = m_messages->at(i);
    }
    if (!host)
        return;
    if (!found) {
        host->pictureStepFailed(forward);
        return;
    }
    const QString text = found->message();
    const int start = text.indexOf(QStringLiteral("file:///"));
    QString path;
    if (start >= 0) {
        const int from = start + 8;
        const int end = text.indexOf(QLatin1Char('"'), from);
        path = text.mid(from, end < 0 ? -1 : end - from);
    }
    host->pictureStepFound(forward, getPeerId(), found->messageId(), path,
                           m_peer ? int(m_peer->peerType()) : 0);
}

void VChatRoom::getNextPic(QString picId)
{
    stepPicture(picId, true);
}

void VChatRoom::getPrePic(QString picId)
{
    stepPicture(picId, false);
}

void VChatRoom::refreshPeer(QString peerId, int peerType)
{
    if (m_peer ? getPeerType() != SingleRoom : m_peerRoomType != SingleRoom)
        return;
    const QString current = m_peer ? m_peer->id() : m_peerId;
    if (current != peerId || (m_peer && int(m_peer->peerType()) == peerType))
        return;
    VChatHost* host = VChatHost::instance();
    VPeerInfo* peer = host ? host->getPeerInfo(peerId, true) : nullptr;
    if (!peer || peer == m_peer)
        return;
    bindPeer(peer);
    host->getChatRoomId(this);
    emit peerChanged();
    setPeerToFriend(peer->peerType() == VPeerInfo::Friend ? qobject_cast<VFriendInfo*>(peer)
                                                          : nullptr);
}

bool VChatRoom::needSaveMessages() const
{
    for (int i = m_messages->size() - 1; i >= 0; --i)
        if (m_messages->at(i)->recordState() != 0)
            return true;
    return false;
}

bool VChatRoom::isImageCaching() const
{
    return m_imageFetchCount > 0;
}

void VChatRoom::countImageFetch(int delta)
{
    m_imageFetchCount = qMax(0, m_imageFetchCount + delta);
}
