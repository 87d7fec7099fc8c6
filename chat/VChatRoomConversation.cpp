// The chat room's instant-messaging conversation: unread count and last
// message from the SDK, history loads, read marks and record conversion.

#include <QDebug>

#include "GetMessageCallBack.h"
#include "SyncMessageCallBack.h"
#include "VChatHost.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VFaceText.h"

namespace {

const int kText = 1;
const int kFace = 4;
const int kNotice = 7;
const QString kNickLoading = QStringLiteral("昵称加载中");

bool peerAlive(const QPointer<VPeerInfo>& peer)
{
    return peer && !peer->txUserId().isEmpty();
}

}  // namespace

QString VChatRoom::chatRoomTxUserId() const
{
    return peerAlive(m_peer) ? m_peer->txUserId() : m_convPeer;
}

VChatRoom::VChatRoomType VChatRoom::chatRoomType() const
{
    if (peerAlive(m_peer))
        return getPeerType() == SingleRoom ? SingleRoom : CompanyRoom;
    return VChatRoomType(m_convType);
}

void VChatRoom::initTxConversation()
{
    if (!m_peer)
        return;
    if (m_peer->txUserId().isEmpty()) {
        if (!m_txIdWait)
            m_txIdWait = connect(m_peer.data(), &VPeerInfo::txUserIdChanged, this,
                                 &VChatRoom::onTxUserIdChanged);
        return;
    }
    afterTxUserId();
}

void VChatRoom::onTxUserIdChanged()
{
    if (m_peer)
        disconnect(m_txIdWait);
    m_txIdWait = QMetaObject::Connection();
    afterTxUserId();
}

void VChatRoom::afterTxUserId()
{
    if (!m_messages->isEmpty()) {
        syncTxMessages();
        return;
    }
    refreshTxUnreadCount();
    loadTxLastMessage();
}

void VChatRoom::refreshTxUnreadCount()
{
    const QString peer = chatRoomTxUserId();
    if (peer.isEmpty())
        return;
    const int n = int(VChatSdk::instance()->getUnreadMessageNum(chatRoomType(), peer));
    setUnreadMessageCount(n);
    if (VChatHost* host = VChatHost::instance())
        host->refreshChatRoomUnreadCount();
}

void VChatRoom::loadTxLastMessage()
{
    const QString peer = chatRoomTxUserId();
    if (!m_messages->isEmpty() || peer.isEmpty())
        return;
    GetMessageCallBack* cb = reader(&m_lastCb, &VChatRoom::onSetTxLastMessageSuccess);
    cb->expect();
    if (!VChatSdk::instance()->getLocalMessages(chatRoomType(), peer, cb, 1, true))
        cb->cancel();
}

void VChatRoom::syncTxMessages()
{
    const QString peer = chatRoomTxUserId();
    if (m_messages->isEmpty() || peer.isEmpty())
        return;
    SyncMessageCallBack* cb = syncer();
    cb->expect();
    if (!VChatSdk::instance()->getMessages(chatRoomType(), peer, cb, 99))
        cb->cancel();
}

void VChatRoom::syncLastMsgSuccess()
{
    refreshTxUnreadCount();
    loadTxLastMessage();
}

void VChatRoom::syncLastMsgError(int errorCode, QString errorMsg)
{
    qDebug() << "VChatRoom::syncLastMsgError" << errorCode << errorMsg;
    refreshTxUnreadCount();
    loadTxLastMessage();
}

void VChatRoom::getLocalChatMessagesByTx(int count)
{
    m_localMsgCount = count;
    GetMessageCallBack* cb = reader(&m_localCb, &VChatRoom::onGetLocalChatMessageByTxSuccess);
    cb->expect();
    if (!VChatSdk::instance()->getLocalMessages(chatRoomType(), chatRoomTxUserId(), cb, count,
                                                true))
        cb->cancel();
}

void VChatRoom::getMoreMessagesByTx(int count)
{
    m_moreMsgCount = count;
    // The oldest listed message whose locator names it in the SDK.
    const VMsgLocator* anchor = nullptr;
    VMsgLocator locator;
    for (int i = 0; i < m_messages->size(); ++i) {
        locator = m_messages->at(i)->getMsgLocator();
        if (locator.isValid()) {
            anchor = &locator;
            break;
        }
    }
    GetMessageCallBack* cb = reader(&m_moreCb, &VChatRoom::onGetMoreChatMessageByTxSuccess);
    cb->expect();
    if (!VChatSdk::instance()->getLocalMessagesByLocator(chatRoomType(), chatRoomTxUserId(), cb,
                                                         anchor, count, true))
        cb->cancel();
}

int VChatRoom::getTXLocalMsgCount() const
{
    return m_localMsgCount;
}

int VChatRoom::getTxMoreMsgCount() const
{
    return m_moreMsgCount;
}

void VChatRoom::onGetLocalChatMessageByTxSuccess(const std::vector<LocalMessage>& localMsgs)
{
    insertTxMessages(localMsgs);
    emit getTxLocalMsgSuccess(m_id, m_messages->size());
}

void VChatRoom::onGetMoreChatMessageByTxSuccess(const std::vector<LocalMessage>& localMsgs)
{
    const int n = int(localMsgs.size());
    if (n > 0)
        insertTxMessages(localMsgs);
    emit getTxMoreMsgSuccess(m_id, n, m_messages->size());
}

void VChatRoom::onGetLocalChatMessageByTxError(int errorcode, QString msg)
{
    if (VChatHost* host = VChatHost::instance())
        host->onErrorOccurred(errorcode, msg, QString());
    emit getTxLocalMsgError(m_id, errorcode, msg);
}

void VChatRoom::setTxMessageAllRead()
{
    // Read up to the newest listed message; without a usable locator, everything.
    VMsgLocator locator;
    if (VChatMessageInfo* newest = m_messages->last())
        locator = newest->getMsgLocator();
    const QString peer = chatRoomTxUserId();
    if (!peer.isEmpty())
        VChatSdk::instance()->setReadMessage(chatRoomType(), peer, locator);
}

// The display name of an instant-messaging user known as a peer.
QString VChatRoom::peerName(const QString& txUserId, bool* known) const
{
    *known = false;
    VChatHost* host = VChatHost::instance();
    QPair<int, QString> id;
    if (!host || !host->getIdByTXUserId(txUserId, &id))
        return QString();
    VPeerInfo* peer = host->getPeerInfo(id.second, true);
    if (!peer)
        return QString();
    *known = true;
    return peer->name();
}

QString VChatRoom::tipsText(const std::vector<LocalMessage>& records) const
{
    const LocalMessage& first = records.front();
    bool known = false;
    switch (first.tipsType) {
        case 1:
        case 3:
        case 4:
        case 5: {
            QString names;
            for (const LocalMessage& r : records) {
                const QString name = peerName(utf8Text(r.peer), &known);
                if (known)
                    names += QLatin1Char(' ') + name.toHtmlEscaped() + QLatin1Char(' ');
            }
            if (names.trimmed().isEmpty())
                names = QStringLiteral("有%1位用户").arg(records.size());
            const char* tail = first.tipsType == 1   ? "加入了本群"
                               : first.tipsType == 3 ? "已不在本群"
                               : first.tipsType == 4 ? "被设置成管理员"
                                                     : "已不再是管理员";
            return names + QString::fromUtf8(tail);
        }
        case 2: {
            const QString name = peerName(utf8Text(first.peer), &known);
            return known ? QStringLiteral("%1 已退出本群").arg(name.toHtmlEscaped())
                         : QStringLiteral("有用户已退出本群");
        }
        case 6:
            return QStringLiteral("群资料变更");
        case 7:
            return QStringLiteral("群成员资料变更");
        default:
            return QStringLiteral("群系统消息");
    }
}

void VChatRoom::onSetTxLastMessageSuccess(const std::vector<LocalMessage>& localMsgs)
{
    if (!m_messages->isEmpty() || localMsgs.empty())
        return;
    const LocalMessage& r = localMsgs.front();
    if (r.messageType == kNotice) {
        setLastMessage(tipsText(localMsgs));
        return;
    }
    VChatHost* host = VChatHost::instance();
    // Summarised from the display form, as a live message is: a face element
    // holds only the face's number, a text may hold face codes.
    QString text = utf8Text(r.message);
    if (r.messageType == kFace)
        text = VFaceText::elementToShowHtml(text);
    else if (r.messageType == kText)
        text = VFaceText::textToShowHtml(text);
    const QString showText = host ? host->getShowChatRoomMessage(r.messageType, text) : text;
    if (!m_peer || getPeerType() == SingleRoom) {
        setLastMessage(showText);
        return;
    }
    QString nick = kNickLoading;
    if (r.conversationType == 2) {
        bool known = false;
        const QString name = peerName(utf8Text(r.peer), &known);
        if (known)
            nick = name;
    } else {
        nick = m_peer->name();
    }
    setLastMessage(QStringLiteral("%1:%2").arg(nick, showText));
}

void VChatRoom::insertTxMessages(const std::vector<LocalMessage>& records)
{
    VChatHost* host = VChatHost::instance();
    // Newest first: each goes in front of the one before.
    QVector<VChatMessageInfo*> page(int(records.size()));
    int slot = page.size();
    // The sender's look-ups serve its following records too: a page mostly
    // holds runs of one sender.
    const std::string* senderTx = nullptr;
    QPair<int, QString> sender;
    bool mapped = false;
    QPointer<VPeerInfo> senderPeer;
    for (const LocalMessage& r : records) {
        if (host && (!senderTx || *senderTx != r.peer)) {
            senderTx = &r.peer;
            sender = {};
            mapped = host->getIdByTXUserId(utf8Text(r.peer), &sender);
            senderPeer = nullptr;
        }
        const int senderType = mapped ? sender.first : 0;
        const QString senderId = mapped ? sender.second : QString();
        VChatMessageInfo* m;
        if (r.messageType == kNotice) {
            m = new VChatMessageInfo(r, m_id, senderType, senderId, QString(), false, this);
            const bool known = mapped && host->getPeerInfo(sender.second, false);
            const QString name = known ? host->getPeerInfo(sender.second, true)->name() : QString();
            static const char* const withName[] = {"%1 加入了本群", "%1 已退出本群",
                                                   "%1 已不在本群", "%1 被设置成管理员",
                                                   "%1 已不再是管理员"};
            static const char* const without[] = {
                "有一位用户加入了本群", "有一位用户已退出本群", "有一位用户已不在本群",
                "有一位用户被设置成管理员", "有一位用户已不再是管理员"};
            QString text;
            if (r.tipsType >= 1 && r.tipsType <= 5)
                text = known ? QString::fromUtf8(withName[r.tipsType - 1]).arg(name.toHtmlEscaped())
                             : QString::fromUtf8(without[r.tipsType - 1]);
            else if (r.tipsType == 6)
                text = QStringLiteral("群资料变更");
            else if (r.tipsType == 7)
                text = QStringLiteral("群成员资料变更");
            m->setMessage(text.isEmpty() ? QStringLiteral("群系统消息") : text);
        } else {
            QString nick;
            if (r.conversationType == 2) {
                if (mapped && !senderPeer)
                    senderPeer = host->getPeerInfo(sender.second, true);
                nick = senderPeer ? senderPeer->name() : kNickLoading;
            } else {
                nick = m_peer ? m_peer->name() : kNickLoading;
            }
            // Nothing can hear a message before the host has seen it; without
            // a host it shows its original text.
            m = new VChatMessageInfo(r, m_id, senderType, senderId, std::move(nick), !host, this);
            if (host) {
                const bool image = r.messageType == 3;
                m->setMessage(host->displayMessage(m, m->origMessage(), m->filePath(),
                                                   image ? int(r.imageMetaData.height) : 0,
                                                   image ? int(r.imageMetaData.width) : 0));
            }
        }
        page[--slot] = m;
    }
    m_messages->prepend(page);
    const int loaded = m_loadedCount.fetchAndAddOrdered(int(records.size())) + int(records.size());
    m_shownCount.storeRelease(loaded);
}
