// Desktop sharing: the one share of the client, its invitations, the agent
// library's reports and the desktop-share inner messages.
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTimer>

#include "VChatAgent.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VDesktopShareFlow.h"
#include "VGetMessageApplyFlow.h"
#include "VNetworkDBService.h"
#include "VSqlConditions.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {

// States of the one share. The sharing side goes from None to ApplySent when invitations go out,
// to ApplyAccepted on the first acceptance, to Sending once the agent call is made, and to Sender
// when a second member is counted. The invited side goes from None straight to ApplyAccepted, then
// Receiving and Receiver. The last step of each path is taken in one-to-one rooms only; a group
// share stays in Sending or Receiving. resetDesktopShare brings every path back to None.
enum ShareState
{
    ShareState_None = 0,
    ShareState_Sending = 1,
    ShareState_Sender = 2,
    ShareState_Receiving = 3,
    ShareState_Receiver = 4,
    ShareState_ApplySent = 5,
    ShareState_ApplyAccepted = 6
};

// In milliseconds, so ten seconds.
const int kShareMemberTimeout = 10000;

QString compact(const QJsonObject& json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// "TXRoomId" as decimal text, whether it came as a number or as text.
QString roomNumber(const QJsonValue& value)
{
    // Any fraction is cut off, and the value passes through a double, so whole numbers are exact
    // up to 2^53.
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    bool ok = false;
    // Parsing and printing again gives one spelling per number: "00123" becomes "123" and so
    // equals the number 123. That is what lets room ids be compared as plain strings later.
    const qint64 n = value.toString().toLongLong(&ok);
    // Text that is no number, and a missing or null value, give an empty string, which callers can
    // test as "no room".
    return ok ? QString::number(n) : QString();
}

}  // namespace

// Must run once, after mFlows and mDesktopShareTimer exist: the connections are not unique, so a
// second call would make every slot run twice per signal.
void VTolVaneService::connectDesktopShare()
{
    // Queued, so the slot runs later from this object's event loop and not inside the agent's
    // callback. A success reported while desktopShareStart is still in its agent call is then
    // handled after the state has been set.
    connect(&mDesktopShareCallBack, &DesktopShareServiceCallBack::desktopShareSuccess, this,
            &VTolVaneService::onDesktopShareSuccess, Qt::QueuedConnection);
    connect(&mDesktopShareCallBack, &DesktopShareServiceCallBack::desktopShareError, this,
            &VTolVaneService::desktopShareFailed, Qt::QueuedConnection);
    connect(&mAVServiceListener, &AVServiceListener::memberUpdated, this,
            &VTolVaneService::onMemberUpdated, Qt::QueuedConnection);
    connect(mDesktopShareTimer, &QTimer::timeout, this, &VTolVaneService::onDesktopShareTimeout);
    VDesktopShareFlow* flow = mFlows->getDesktopShareFlow();
    connect(flow, &VDesktopShareFlow::acceptApplySuccess, this,
            &VTolVaneService::onDesktopShareApplyAcceptSuccess);
    connect(flow, &VDesktopShareFlow::acceptApplyError, this, &VTolVaneService::onErrorOccurred);
    connect(flow, &VDesktopShareFlow::getApplySuccess, this,
            &VTolVaneService::onGetDesktopShareApplySuccess);
    connect(flow, &VDesktopShareFlow::getApplyError, this,
            &VTolVaneService::onGetDesktopShareApplyError);
    connect(mFlows->getMessageApplyFlow(), &VGetMessageApplyFlow::getMessageApplySuccess, this,
            &VTolVaneService::onGetMessageApplySuccess);
    // The listener is attached only if the agent exists by now; without it no member reports
    // arrive and a one-to-one share would not leave Sending or Receiving.
    if (mChatAgent)
        mChatAgent->setAVListener(&mAVServiceListener);
}

// ---- notice builders

VChatMessageInfo* VTolVaneService::newChatMessage(VChatRoom* room, VPeerInfo* sender)
{
    // The room must not be null. The message is not yet added to it: the caller fills in text and
    // type first, then calls addChatMessage.
    VChatMessageInfo* info = room->createChatMessageInfo();
    if (sender) {
        info->setSenderId(sender->id());
        info->setSenderType(sender->peerType());
        info->setSenderNickName(sender->name());
    }
    info->setMessageState(0);
    // One reading of the clock serves both times, so send and receive time are equal for a locally
    // made message.
    const QDateTime now = QDateTime::currentDateTime();
    info->setSendTime(now);
    info->setReceiveTime(now);
    info->setRecordState(1);
    return info;
}

VChatMessageInfo* VTolVaneService::newChatMessageFromPeer(VChatRoom* room)
{
    return newChatMessage(room, room->getPeer());
}

// Builds a notice and adds it to the room, but does not announce it; the caller emits newMessage.
// A null sender leaves the sender fields as the room created them.
VChatMessageInfo* VTolVaneService::createNoticeMessage(VChatRoom* room, VPeerInfo* sender,
                                                       QString text, QString code)
{
    VChatMessageInfo* info = newChatMessage(room, sender);
    info->setMessage(text);
    // With code "R001" the data becomes {"Code":"R001"}; with an empty code the data is left
    // untouched, so a caller may set its own afterwards.
    if (!code.isEmpty())
        info->setMessageData(compact(QJsonObject{{QStringLiteral("Code"), code}}));
    info->setMessageType(7);
    info->setMessageState(1);
    room->addChatMessage(info);
    return info;
}

// The same notice for a sender known only by id and name, with no VPeerInfo at hand; the sender
// type is then fixed at 0.
VChatMessageInfo* VTolVaneService::createNoticeMessage(VChatRoom* room, QString senderId,
                                                       QString senderName, QString text,
                                                       QString code)
{
    VChatMessageInfo* info = room->createChatMessageInfo();
    info->setSenderId(senderId);
    info->setSenderType(0);
    info->setSenderNickName(senderName);
    const QDateTime now = QDateTime::currentDateTime();
    info->setSendTime(now);
    info->setReceiveTime(now);
    info->setRecordState(1);
    info->setMessage(text);
    if (!code.isEmpty())
        info->setMessageData(compact(QJsonObject{{QStringLiteral("Code"), code}}));
    info->setMessageType(7);
    info->setMessageState(1);
    room->addChatMessage(info);
    return info;
}

// Returns the name escaped for HTML, so "a<b" comes back as "a&lt;b" and cannot act as markup in
// the notice text. An unknown peer gives an empty string, on which the callers choose a wording
// without a name.
QString VTolVaneService::cachedPeerName(const QString& id)
{
    if (id.isEmpty())
        return QString();
    VPeerInfo* peer = getPeerInfo(id, false);
    return peer ? peer->name().toHtmlEscaped() : QString();
}

// ---- state helpers

bool VTolVaneService::desktopShareRoomAlive() const
{
    // Takes no lock, so it can be called while the share's mutex is held, as most handlers here
    // do.
    return !mDesktopShare.room.isNull();
}

bool VTolVaneService::desktopShareOneToOne() const
{
    VChatRoom* room = mDesktopShare.room;
    // The live room's peer decides. The type stored when the share began is the fallback for a
    // room that has gone or has no peer; after a reset that stored type is -1.
    const int type = room && room->getPeer() ? room->getPeer()->peerType() : mDesktopShare.peerType;
    return VChatRoom::getChatRoomType(type) == 1;
}

// Call it without holding the share's mutex: newMessage is emitted from here, and a directly
// connected slot may call a getter that locks it. With no room left the notice is dropped.
void VTolVaneService::desktopShareNotice(const QString& text, const QString& code)
{
    VChatRoom* room = mDesktopShare.room;
    if (!room)
        return;
    emit newMessage(createNoticeMessage(room, room->getPeer(), text, code));
}

bool VTolVaneService::desktopShareAvailiable()
{
    QMutexLocker lock(&mDesktopShare.mutex);
    // Both must hold, the state and the room, since a share claims them together under this mutex
    // and a reset clears them together.
    return mDesktopShareState.loadAcquire() == ShareState_None && mDesktopShare.room.isNull();
}

int VTolVaneService::desktopShareState()
{
    QMutexLocker lock(&mDesktopShare.mutex);
    return mDesktopShareState.loadAcquire();
}

QVariantList VTolVaneService::getInvateList()
{
    QMutexLocker lock(&mDesktopShare.mutex);
    QVariantList list;
    for (const QPointer<VPeerInfo>& peer : qAsConst(mDesktopShare.invitedMembers)) {
        // The members are held by guarded pointers, so a peer deleted since the invitation is
        // skipped and the list can be shorter than the number invited.
        if (peer)
            list.append(QVariant::fromValue(peer.data()));
    }
    return list;
}

QString VTolVaneService::desktopShareRoomId()
{
    QMutexLocker lock(&mDesktopShare.mutex);
    return mDesktopShare.roomId;
}

// ---- invitations

void VTolVaneService::sendDesktopShareApplies(VChatRoom* room, const QList<VPeerInfo*>& peers)
{
    // One request carries all peers, one row each: two peers give {"Rows":[{...},{...}]}.
    QJsonArray rows;
    for (VPeerInfo* peer : peers) {
        rows.append(QJsonObject{{QStringLiteral("ReceivePeerId"), peer->id()},
                                {QStringLiteral("ReceivePeerTXId"), peer->txUserId()}});
    }
    mNetworkDBService->sendMessageApply_1(
        room->getId(), 1, QJsonObject{{QStringLiteral("Rows"), rows}}, &mHttpListener);
}

bool VTolVaneService::desktopShareApplySend(VChatRoom* room, QVariantList list)
{
    QList<VPeerInfo*> peers;
    {
        // The check for None and the claim of the share happen under one lock, so of two
        // simultaneous calls only one can pass. The network request waits until the lock is
        // released.
        QMutexLocker lock(&mDesktopShare.mutex);
        if (!room || !mUser || !mUser->isOnline() || !mNetworkDBService ||
            mDesktopShareState.loadAcquire() != ShareState_None)
            return false;
        mDesktopShare.roomId = room->getId();
        mDesktopShareState.fetchAndStoreOrdered(ShareState_ApplySent);
        mDesktopShare.peerType = room->getPeer() ? room->getPeer()->peerType() : 0;
        mDesktopShare.room = room;
        // viewers holds the agent-side ids that onMemberUpdated counts. The user must be among
        // them, as he is a member of the share room too.
        mDesktopShare.viewers.insert(mUser->txUserId());
        for (const QVariant& v : qAsConst(list)) {
            // Entries that do not hold a VPeerInfo are passed over.
            auto* peer = qobject_cast<VPeerInfo*>(v.value<QObject*>());
            if (!peer)
                continue;
            peers.append(peer);
            mDesktopShare.invitedMembers.append(peer);
            mDesktopShare.viewers.insert(peer->txUserId());
        }
    }
    sendDesktopShareApplies(room, peers);
    return true;
}

// Invites further peers into the running share without changing its state. The result is true even
// when everyone listed was already invited and nothing is sent; false means the room is not the
// share's room.
bool VTolVaneService::desktopShareApplyAddGroupMember(VChatRoom* room, QVariantList list)
{
    QList<VPeerInfo*> peers;
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        if (!room || !desktopShareRoomAlive() || mDesktopShare.room->getId() != room->getId()) {
            lock.unlock();
            qDebug() << "VTolVaneService::desktopShareApplyAddGroupMember"
                     << QStringLiteral("房间不相等");
            return false;
        }
        for (const QVariant& v : qAsConst(list)) {
            auto* peer = qobject_cast<VPeerInfo*>(v.value<QObject*>());
            if (!peer)
                continue;
            bool known = false;
            // Compared by id and not by pointer, as two objects may describe one peer. New peers
            // join the list inside the loop, so repeats in the argument are caught as well: with B
            // invited, the list B, C, C sends one invitation, to C.
            for (const QPointer<VPeerInfo>& p : qAsConst(mDesktopShare.invitedMembers))
                known = known || (p && p->id() == peer->id());
            if (known)
                continue;
            peers.append(peer);
            mDesktopShare.invitedMembers.append(peer);
            mDesktopShare.viewers.insert(peer->txUserId());
        }
    }
    if (!peers.isEmpty())
        sendDesktopShareApplies(room, peers);
    return true;
}

// True means the request was handed to the flow, not that it succeeded. The outcome comes back
// through onDesktopShareApplyAcceptSuccess or onErrorOccurred, and no share is claimed before
// that.
bool VTolVaneService::desktopShareApplyAccept(VChatRoom* room, QString applyId)
{
    if (!mUser || !mUser->isOnline())
        return false;
    mFlows->getDesktopShareFlow()->acceptApply(room, applyId);
    return true;
}

bool VTolVaneService::desktopShareApplyReject(VChatRoom* room, QString applyId)
{
    Q_UNUSED(room)
    if (!mUser || !mUser->isOnline() || !mNetworkDBService)
        return false;
    mNetworkDBService->receiveMessageApply(applyId, 2, &mHttpListener);
    return true;
}

// The invited side watches: the accepted record names the share room.
void VTolVaneService::onDesktopShareApplyAcceptSuccess(VChatRoom* room, QJsonObject json)
{
    const QString txRoomId = roomNumber(json.value(QStringLiteral("TXRoomId")));
    // Without a readable room number there is nothing to join, so the share is left unclaimed.
    if (!room || txRoomId.isEmpty())
        return;
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        // Another share may have begun while the accept request was under way; the running one
        // wins and this answer is dropped.
        if (mDesktopShareState.loadAcquire() != ShareState_None) {
            lock.unlock();
            qDebug() << "VTolVaneService::onDesktopShareApplyAcceptSuccess"
                     << QStringLiteral("已有远程演示");
            return;
        }
        mDesktopShareState.fetchAndStoreOrdered(ShareState_ApplyAccepted);
        mDesktopShare.room = room;
        mDesktopShare.roomId = room->getId();
        mDesktopShare.peerType = room->getPeer() ? room->getPeer()->peerType() : 0;
        mDesktopShare.applyId = json.value(QStringLiteral("Id")).toString();
        mDesktopShare.chatAVId = json.value(QStringLiteral("ChatAVId")).toString();
        mDesktopShare.txRoomId = txRoomId;
        if (mUser)
            mDesktopShare.viewers.insert(mUser->txUserId());
        // The sharer: as the record names him, or as the cache knows him.
        mDesktopShare.viewers.insert(json.value(QStringLiteral("SenderTXUserId")).toString());
        // The id from the record and the one from the peer may be the same; the set then keeps a
        // single entry and the sharer counts once.
        if (VPeerInfo* sharer =
                getPeerInfo(json.value(QStringLiteral("SenderId")).toString(), false))
            mDesktopShare.viewers.insert(sharer->txUserId());
        // A missing field reads as an empty string. Left in the set, it would match a member entry
        // that is not text and raise the count.
        mDesktopShare.viewers.remove(QString());
    }
    // The lock has been released here because desktopShareStart resets the share on failure, and
    // the reset takes the same mutex.
    desktopShareStart(room, false);
}

// The sharing side's counterpart: the record fetched after the first acceptance supplies the room
// number, and the share starts as owner.
void VTolVaneService::onGetDesktopShareApplySuccess(VChatRoom* room, QJsonObject json)
{
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        // The answer may come after the share was closed or reset; it must not revive it.
        if (mDesktopShareState.loadAcquire() != ShareState_ApplyAccepted ||
            !desktopShareRoomAlive())
            return;
        // The record must be an invitation of this share's room.
        const QString chatRoomId = json.value(QStringLiteral("ChatRoomId")).toString();
        if (chatRoomId != mDesktopShare.roomId) {
            // Released early because resetDesktopShare locks this mutex itself.
            lock.unlock();
            qDebug() << "VTolVaneService::onGetDesktopShareApplySuccess"
                     << QStringLiteral("邀请不属于此房间");
            resetDesktopShare();
            emit getTxRoomIdByApplyIdError();
            return;
        }
        mDesktopShare.applyId = json.value(QStringLiteral("Id")).toString();
        mDesktopShare.chatAVId = json.value(QStringLiteral("ChatAVId")).toString();
        mDesktopShare.txRoomId = roomNumber(json.value(QStringLiteral("TXRoomId")));
    }
    desktopShareStart(room, true);
}

void VTolVaneService::onGetDesktopShareApplyError(int code, QString error, QString data)
{
    // Reset before signalling, so that a slot asking desktopShareAvailiable already finds the
    // share free.
    resetDesktopShare();
    emit getTxRoomIdByApplyIdError();
    onErrorOccurred(code, error, data);
}

// Expects the ids to be stored and the state to be ApplyAccepted. Returns 0 when started, -1 when
// a precondition fails, or the agent's own non-zero result, in which case the session is closed
// and the share reset.
int VTolVaneService::desktopShareStart(VChatRoom* room, bool isOwner)
{
    if (mDesktopShareState.loadAcquire() != ShareState_ApplyAccepted || !desktopShareRoomAlive() ||
        !room || !mChatAgent)
        return -1;
    const int result =
        mChatAgent->desktopSharing(mDesktopShare.txRoomId, 1, 0, 1, &mDesktopShareCallBack);
    if (result != 0) {
        mChatAgent->closeDesktopSharing();
        resetDesktopShare();
        emit getTxRoomIdByApplyIdError();
        return result;
    }
    // From here the state tells the two sides apart; onMemberUpdated later turns Sending into
    // Sender and Receiving into Receiver.
    mDesktopShareState.fetchAndStoreOrdered(isOwner ? ShareState_Sending : ShareState_Receiving);
    VChatMessageInfo* info = newChatMessageFromPeer(room);
    info->setMessage(isOwner ? QStringLiteral("正在分享屏幕") : QStringLiteral("正在观看对方屏幕"));
    info->setMessageData(compact(QJsonObject{{QStringLiteral("IsOwner"), isOwner}}));
    info->setMessageType(7);
    info->setMessageState(1);
    room->addChatMessage(info);
    emit newMessage(info);
    return 0;
}

// ---- the agent library's reports

void VTolVaneService::onDesktopShareSuccess()
{
    // Success can arrive after the user has closed the share, as it is queued. The agent session
    // is then open with no share behind it, so the other branch closes it.
    if (desktopShareRoomAlive() && mDesktopShareState.loadAcquire() != ShareState_None) {
        const QString roomId = desktopShareRoomId();
        emit desktopShareSendSuccess(roomId);
        if (mNetworkDBService)
            mNetworkDBService->sendMessageApplyNotice(roomId, 1, &mHttpListener);
    } else {
        if (mChatAgent)
            mChatAgent->closeDesktopSharing();
        resetDesktopShare();
        emit getTxRoomIdByApplyIdError();
    }
    qDebug() << "VTolVaneService::onDesktopShareSuccess" << QStringLiteral("远程演示成功");
}

void VTolVaneService::onDesktopShareError()
{
    desktopShareFailed(0, QString());
}

void VTolVaneService::desktopShareFailed(int code, QString error)
{
    qDebug() << "VTolVaneService::onDesktopShareError" << QStringLiteral("远程演示失败") << code
             << error;
    if (mChatAgent)
        mChatAgent->closeDesktopSharing();
    // Read before the reset, which sets the state to None. A failure reported after the share has
    // ended thus raises no error message, though getTxRoomIdByApplyIdError is emitted either way.
    const bool running = mDesktopShareState.loadAcquire() != ShareState_None;
    resetDesktopShare();
    emit getTxRoomIdByApplyIdError();
    if (running)
        emit errorOccurred(QStringLiteral("远程演示失败"), code,
                           VUtils::shownErrorText(code, error), QString());
}

// Takes the agent's member report. In a one-to-one room it drives the state and the timer; in a
// group it passes the count on and asks which invitations have ended.
void VTolVaneService::onMemberUpdated(QString roomId, QJsonObject members, int count)
{
    QString shareRoomId;
    bool matches = false;
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        // An empty room id never matches, even though a share that has no room number yet also
        // holds an empty one.
        matches = !roomId.isEmpty() && roomId == mDesktopShare.txRoomId && desktopShareRoomAlive();
        shareRoomId = mDesktopShare.roomId;
        if (matches) {
            // Only the user and the invited members count; a stranger is logged.
            int counted = 0;
            const QJsonArray ids = members.value(QStringLiteral("members")).toArray();
            for (const QJsonValue& v : ids) {
                if (mDesktopShare.viewers.contains(v.toString()))
                    ++counted;
                else
                    qDebug() << "VTolVaneService::onMemberUpdated"
                             << QStringLiteral("房间中有未邀请的成员") << v.toString();
            }
            // The reported count is replaced only if the list was sent. With viewers u1 and u2 and
            // members u1, u2, x9, a reported 3 becomes 2; without a list the reported number
            // stands.
            if (members.contains(QStringLiteral("members")))
                count = counted;
        }
    }
    if (!matches) {
        // An empty report while no share exists is ignored. Every other mismatch, including a
        // report for a different room during a share, closes the agent session and resets.
        if (mDesktopShareState.loadAcquire() == ShareState_None && roomId.isEmpty())
            return;
        if (mChatAgent)
            mChatAgent->closeDesktopSharing();
        resetDesktopShare();
        emit getTxRoomIdByApplyIdError();
        qDebug() << "VTolVaneService::onMemberUpdated" << QStringLiteral("txRoomId 不匹配");
        return;
    }
    if (desktopShareOneToOne()) {
        // Remembers which signal is due, so that it is emitted after the lock is released; a slot
        // calling desktopShareRoomId would need the same mutex.
        int signal = 0;
        {
            QMutexLocker lock(&mDesktopShare.mutex);
            const int state = mDesktopShareState.loadAcquire();
            // The user is counted too, so a count of 1 means he is alone and 2 means the other
            // side has arrived.
            if (state == ShareState_Sending && count > 1) {
                qDebug() << "VTolVaneService::onMemberUpdated"
                         << QStringLiteral("远程演示状态修改：") << 1 << 2;
                mDesktopShareState.fetchAndStoreOrdered(ShareState_Sender);
                signal = 1;
            } else if (state == ShareState_Receiving && count > 1) {
                qDebug() << "VTolVaneService::onMemberUpdated"
                         << QStringLiteral("远程演示状态修改：") << 3 << 4;
                mDesktopShareState.fetchAndStoreOrdered(ShareState_Receiver);
                signal = 2;
            } else if (state == ShareState_Sender || state == ShareState_Receiver) {
                // Once both sides were present, a count back at 1 or less starts the timer. A
                // running timer is not restarted, so repeated reports of 1 do not extend the wait,
                // and a return to 2 cancels it.
                if (count > 1)
                    mDesktopShareTimer->stop();
                else if (!mDesktopShareTimer->isActive())
                    mDesktopShareTimer->start(kShareMemberTimeout);
            }
        }
        if (signal == 1)
            emit desktopShareSendSuccess(shareRoomId);
        else if (signal == 2)
            emit desktopShareReceiveSuccess(shareRoomId);
        return;
    }
    emit desktopShareMemberCountChanged(shareRoomId, count);
    bool ok = false;
    // The query covers this room and this share's number; its answer reaches
    // onGetMessageApplySuccess, which announces the rows as departures. If the conditions cannot
    // be built, no query is made.
    const QString conditions =
        VSqlConditions(QStringLiteral("ChatRoomId = %1 and State = 4 and TXRoomId = %2"))
            .arg(shareRoomId)
            .arg(roomId)
            .toString(&ok);
    if (ok)
        mFlows->getMessageApplyFlow()->execute(conditions);
}

void VTolVaneService::onGetMessageApplySuccess(QJsonObject json)
{
    // A missing "Data" or "Rows" reads as an empty array, so a malformed answer ends at the next
    // check.
    const QJsonArray rows =
        json.value(QStringLiteral("Data")).toObject().value(QStringLiteral("Rows")).toArray();
    if (rows.isEmpty())
        return;
    // The query runs asynchronously, and the share may have ended in the meantime.
    if (mDesktopShareState.loadAcquire() == ShareState_None || !desktopShareRoomAlive()) {
        qDebug() << "VTolVaneService::onGetMessageApplySuccess" << QStringLiteral("远程已经关闭");
        return;
    }
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        // All three ids must fit the current share, so an answer belonging to an earlier one
        // announces nothing.
        if (row.value(QStringLiteral("ChatAVId")).toString() != mDesktopShare.chatAVId ||
            roomNumber(row.value(QStringLiteral("TXRoomId"))) != mDesktopShare.txRoomId ||
            row.value(QStringLiteral("Id")).toString() != mDesktopShare.applyId)
            continue;
        const QString id = row.value(QStringLiteral("ReceivePeerId")).toString();
        // Without a receiver id no signal is sent, but the notice still appears in its nameless
        // wording.
        if (!id.isEmpty())
            emit desktopShareLeaveRoom(mDesktopShare.roomId, id);
        const QString name = cachedPeerName(id);
        desktopShareNotice(name.isEmpty() ? QStringLiteral("有位用户离开了远程演示")
                                          : QStringLiteral("%1 离开了远程演示").arg(name),
                           QString());
    }
}

void VTolVaneService::onDesktopShareTimeout() {}

// ---- inner messages

void VTolVaneService::processInnerMessage_DesktopShareApply(const VIncomingMessage& record)
{
    const QJsonObject json = VUtils::toJsonObject(record.message);
    const QString applyId = json.value(QStringLiteral("MessageApplyId")).toString();
    // The user's own invitation can come back to him as a message and must not invite him.
    if (applyId.isEmpty() || record.peer.isEmpty() || (mUser && record.peer == mUser->id()))
        return;
    // The one-to-one room with the inviter, or the room the invitation names.
    const int peerType = json.value(QStringLiteral("PeerType")).toInt(1);
    VChatRoom* room = nullptr;
    if (VChatRoom::getChatRoomType(peerType) == 1) {
        VPeerInfo* sender = getPeerInfo(record.peer, false);
        room = getChatRoom(record.peer, sender ? int(sender->peerType()) : 1, true, true);
    } else if (!record.conversationPeer.isEmpty()) {
        room = getChatRoom(record.conversationPeer, peerType, true, true);
    }
    if (!room) {
        qDebug() << "VTolVaneService::processInnerMessage_DesktopShareApply"
                 << QStringLiteral("房间空指针");
        return;
    }
    const QString name = cachedPeerName(record.peer);
    // Only a notice is made here; the share state stays as it is, so an invitation may arrive
    // during another share. The empty code leaves the message data free for the fuller object set
    // next.
    VChatMessageInfo* info = createNoticeMessage(
        room, getPeerInfo(record.peer, false),
        (name.isEmpty() ? QStringLiteral("对方") : name) + QStringLiteral(" 邀请您观看远程演示"),
        QString());
    // Set before newMessage is emitted, so receivers of the signal already find the id needed to
    // accept or reject.
    info->setMessageData(compact(QJsonObject{{QStringLiteral("Code"), QStringLiteral("R001")},
                                             {QStringLiteral("ApplyId"), applyId}}));
    emit newMessage(info);
}

void VTolVaneService::processInnerMessage_DesktopShareAppyAccept(const VIncomingMessage& record)
{
    if (mUser && record.peer == mUser->id())
        return;
    const QJsonObject json = VUtils::toJsonObject(record.message);
    const QString applyId = json.value(QStringLiteral("MessageApplyId")).toString();
    if (json.isEmpty() || applyId.isEmpty())
        return;
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        const char* problem = nullptr;
        if (mDesktopShareState.loadAcquire() == ShareState_None) {
            problem = "远程已结束";
        } else if (!desktopShareRoomAlive()) {
            problem = "房间空指针";
        } else {
            bool invited = false;
            // Matched by id among the peers this client invited. On the watching side that list is
            // empty, so an acceptance arriving there is turned away.
            for (const QPointer<VPeerInfo>& p : qAsConst(mDesktopShare.invitedMembers))
                invited = invited || (p && p->id() == record.peer);
            if (!invited)
                problem = "非邀请成员";
        }
        if (problem) {
            lock.unlock();
            qDebug() << "VTolVaneService::processInnerMessage_DesktopShareAppyAccept"
                     << QString::fromUtf8(problem);
            return;
        }
        mDesktopShare.acceptedMembers.insert(record.peer);
    }
    const QString name = cachedPeerName(record.peer);
    const QString text = name.isEmpty() ? QStringLiteral("对方接受了远程演示")
                                        : QStringLiteral("%1 接受了远程演示").arg(name);
    VChatRoom* room = mDesktopShare.room;
    const QString roomId = mDesktopShare.roomId;
    // The atomic swap lets exactly one acceptance move the share on and fetch its record. If A and
    // then B accept, A's message calls getApply; B's finds the state changed and takes the other
    // branch.
    if (mDesktopShareState.testAndSetOrdered(ShareState_ApplySent, ShareState_ApplyAccepted)) {
        desktopShareNotice(text, record.code);
        emit desktopShareAppyFinished();
        mFlows->getDesktopShareFlow()->getApply(room, applyId);
    } else {
        // The share is already being sent, so a late accepter gets the notice that
        // onDesktopShareSuccess sent when sharing began.
        if (mDesktopShareState.loadAcquire() == ShareState_Sending && mNetworkDBService)
            mNetworkDBService->sendMessageApplyNotice(roomId, 1, &mHttpListener);
        desktopShareNotice(text, QString());
    }
    if (!desktopShareOneToOne())
        emit desktopShareMemberAccepted(roomId, record.peer);
}

// A rejection ends nothing: the state and the invited list stay, so others in a group can still
// accept.
void VTolVaneService::processInnerMessage_DesktopShareAppyReject(const VIncomingMessage& record)
{
    if (mUser && record.peer == mUser->id())
        return;
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        const char* problem = nullptr;
        if (mDesktopShareState.loadAcquire() == ShareState_None)
            problem = "远程未开启";
        else if (!desktopShareRoomAlive())
            problem = "房间为空";
        if (problem) {
            lock.unlock();
            qDebug() << "VTolVaneService::processInnerMessage_DesktopShareAppyReject"
                     << QString::fromUtf8(problem);
            return;
        }
    }
    const QString name = cachedPeerName(record.peer);
    const QString text = name.isEmpty() ? QStringLiteral("一位用户拒绝了远程演示")
                                        : name + QStringLiteral("拒绝了远程演示");
    emit desktopShareMemberRejected(mDesktopShare.roomId, record.peer);
    desktopShareNotice(text, record.code);
    emit desktopShareAppyFinished();
}

void VTolVaneService::processInnerMessage_DesktopShareFinish(const VIncomingMessage& record)
{
    // Passes the sender and code on without touching the share; ending it is left to
    // desktopShareClose or descktopShareFinished.
    emit desktopShareFinish(record.peer, record.code);
}

void VTolVaneService::processInnerMessage_EnterRoom(const VIncomingMessage& record)
{
    const char* log = "VTolVaneService::processInnerMessage_EnterRoom";
    const QJsonObject json = VUtils::toJsonObject(record.message);
    if (json.isEmpty()) {
        qDebug() << log << "json empty";
        return;
    }
    if (!json.contains(QStringLiteral("TXRoomId"))) {
        qDebug() << log << "txroomId empty";
        return;
    }
    // Brought to the same decimal form as the stored number, so 123 and "123" compare equal below.
    const QString txRoomId = roomNumber(json.value(QStringLiteral("TXRoomId")));
    const QString receiver = json.value(QStringLiteral("ReceivePeerId")).toString();
    // The push names the one who joined; the user needs no notice of his own entry.
    if (mUser && receiver == mUser->id()) {
        qDebug() << log << QStringLiteral("接受人是自己");
        return;
    }
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        const char* problem = nullptr;
        if (!desktopShareRoomAlive())
            problem = "房间空指针";
        // The member count may have made the share 2 before the push came.
        else if (mDesktopShareState.loadAcquire() != ShareState_Sending &&
                 mDesktopShareState.loadAcquire() != ShareState_Sender)
            problem = "远程聊天室未开启";
        else if (mDesktopShare.txRoomId != txRoomId)
            problem = "txroomID 不匹配";
        if (problem) {
            lock.unlock();
            qDebug() << log << QString::fromUtf8(problem);
            return;
        }
    }
    const QString name = cachedPeerName(receiver);
    desktopShareNotice(name.isEmpty() ? QStringLiteral("用户 已加入远程")
                                      : QStringLiteral("%1 已加入远程").arg(name),
                       QString());
    if (!desktopShareOneToOne())
        emit desktopShareMemberEnterRoom(mDesktopShare.roomId, receiver);
}

// ---- ending

int VTolVaneService::desktopShareClose(VChatRoom* room, int shareState, QString shareTime)
{
    Q_UNUSED(shareState)
    const int s = mDesktopShareState.loadAcquire();
    if (mChatAgent)
        mChatAgent->closeDesktopSharing();
    if (mNetworkDBService) {
        // In this state the invitation record may still be on its way, so the pending request is
        // aborted.
        if (s == ShareState_ApplyAccepted)
            mNetworkDBService->abortMessageApplyService();
        // Without a session id the share never got its record, so the room's open invitations are
        // closed instead. Both ids must be read before the reset clears them.
        if (mDesktopShare.chatAVId.isEmpty()) {
            if (!mDesktopShare.roomId.isEmpty())
                mNetworkDBService->closeMessageApplyAll(mDesktopShare.roomId, &mHttpListener);
        } else {
            mNetworkDBService->closeChatAV(mDesktopShare.chatAVId, &mHttpListener);
        }
    }
    resetDesktopShare();
    if (!room)
        return -1;
    QString text;
    // These states mean the other side was not yet counted in, hence "interrupted"; the later ones
    // read "ended". After ApplySent or None the text stays empty and no notice is made.
    if (s == ShareState_Sending || s == ShareState_Receiving) {
        text = QStringLiteral("远程演示已中断");
    } else if (s == ShareState_Sender || s == ShareState_Receiver ||
               s == ShareState_ApplyAccepted) {
        text = QStringLiteral("远程演示已结束");
        // A share time of "05:12" appends "，时长:05:12"; an empty time or "0" appends nothing.
        if (!shareTime.isEmpty() && shareTime != QLatin1String("0"))
            text += QStringLiteral("，时长:") + shareTime.toHtmlEscaped();
    }
    if (!text.isEmpty())
        emit newMessage(createNoticeMessage(room, mUser, text, QString()));
    return 0;
}

// Ends the share without a notice and without closing the room's open invitations. The result only
// tells whether a room was given.
int VTolVaneService::descktopShareFinished(VChatRoom* room, int shareState)
{
    Q_UNUSED(shareState)
    if (mChatAgent)
        mChatAgent->closeDesktopSharing();
    resetDesktopShare();
    return room ? 0 : -1;
}

void VTolVaneService::checkIsDesktopSharing(QString roomId)
{
    // The null room makes desktopShareClose clean up without writing a notice.
    if (mDesktopShareState.loadAcquire() != ShareState_None && roomId == desktopShareRoomId())
        desktopShareClose(nullptr, 0, QString());
}

// Returns the share to its idle state. Callers must not hold the share's mutex, as it is taken
// here twice. Calling it again is harmless: the session id is empty by then, so no second close
// request goes out from here.
void VTolVaneService::resetDesktopShare()
{
    QString chatAVId;
    {
        QMutexLocker lock(&mDesktopShare.mutex);
        // Copied so that the network call below runs without the lock.
        chatAVId = mDesktopShare.chatAVId;
    }
    if (!chatAVId.isEmpty() && mNetworkDBService)
        mNetworkDBService->closeChatAV(chatAVId, &mHttpListener);
    QMutexLocker lock(&mDesktopShare.mutex);
    // State and data change under one lock, so the getters that lock never see None with a room
    // still set.
    mDesktopShareState.fetchAndStoreOrdered(ShareState_None);
    mDesktopShare.applyId.clear();
    mDesktopShare.chatAVId.clear();
    mDesktopShare.roomId.clear();
    mDesktopShare.txRoomId.clear();
    mDesktopShare.peerType = -1;
    mDesktopShare.acceptedMembers.clear();
    mDesktopShare.invitedMembers.clear();
    mDesktopShare.viewers.clear();
    mDesktopShare.room.clear();
    // A timer left running would carry over into the next share.
    if (mDesktopShareTimer->isActive())
        mDesktopShareTimer->stop();
}
