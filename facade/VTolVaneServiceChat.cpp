// The facade's chat side: the message intake, chat rooms and the recent
// list, unread counts, sending, display texts and cached message history.

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QTimer>

#include "GetMessageCallBack.h"
#include "VChatCompareUtils.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VDownloadImageFlow.h"
#include "VDownloadSoundFlow.h"
#include "VFaceText.h"
#include "VFriendInfo.h"
#include "VGetChatRoomFlow.h"
#include "VGetPeerListFlow.h"
#include "VGroupInfo.h"
#include "VLocalDBService.h"
#include "VMessageManage.h"
#include "VMessageService.h"
#include "VMessageText.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VSaveChatRoomFlow.h"
#include "VSendMessageFlow.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"
#include "libtim.h"

namespace {
// stickyChatRoom raises the top index by one with each pin. From this value on the pinned rooms
// are numbered again from 1, which keeps the counter below 2147483647, the largest 32-bit int.
const int kTopRenumberAt = 2000000000;
// Shown as the sender's name of a group message whose sender is not known yet, until
// resolvePlaceholders puts the real name in its place.
const char* const kLoadingName = "昵称加载中";
}  // namespace

// ---- set-up

void VTolVaneService::connectChatFlows()
{
    // Made once, however often this method runs: the block is skipped as soon as mPendingPeerTimer
    // exists. The connections below it are made on every call and rely on Qt::UniqueConnection to
    // stay single.
    if (!mPendingPeerTimer) {
        mPendingPeerTimer = new QTimer(this);
        mPendingPeerTimer->setSingleShot(true);
        mPendingPeerTimer->setInterval(30000);
        connect(mPendingPeerTimer, &QTimer::timeout, this, &VTolVaneService::retryPendingPeers);
        // No interval is given here, because onGetPeerListError sets one before each start it
        // makes. retryPeerFetch starts the timer again with whatever interval was set last.
        mPeerFetchRetryTimer = new QTimer(this);
        mPeerFetchRetryTimer->setSingleShot(true);
        connect(mPeerFetchRetryTimer, &QTimer::timeout, this, &VTolVaneService::retryPeerFetch);
        mLastMsgCallBack = new GetMessageCallBack(this);
        connect(mLastMsgCallBack, &GetMessageCallBack::getMessageSuccess, this,
                &VTolVaneService::onGetChatRoomLastMsgSuccess);
    }
    // Without Qt::UniqueConnection a second call of this method would connect the listener twice,
    // and each received message would be queued and shown twice.
    connect(&mReceiveMsgListener, &ReceiveMsgChatServiceListener::receiveNewMessage, this,
            &VTolVaneService::onReceiveNewMessage, Qt::UniqueConnection);
    // The network service may not exist yet. Inner messages are then not connected until this
    // method runs again with the service in place.
    if (mNetworkDBService)
        connect(mNetworkDBService->getMessageService(), &VMessageService::messageAction, this,
                &VTolVaneService::onInnerMessageAction, Qt::UniqueConnection);
    VSendMessageFlow* send = mFlows->getSendMessageFlow();
    connect(send, &VSendMessageFlow::sendMessageSuccess, this,
            &VTolVaneService::onSendMessageSuccess, Qt::UniqueConnection);
    // onSendMessageError is overloaded, so qOverload names the form with five arguments; a plain
    // member pointer would not compile.
    connect(
        send, &VSendMessageFlow::sendMessageError, this,
        qOverload<int, QString, QString, QString, QString>(&VTolVaneService::onSendMessageError),
        Qt::UniqueConnection);
    // Success and failure both release the held saves. If a failed picture did not, its room's
    // save would stay held until some other picture came in.
    VDownloadImageFlow* images = mFlows->getDownloadImageFlow();
    connect(images, &VDownloadImageFlow::getImageSuccess, this,
            &VTolVaneService::releaseHeldRoomSaves, Qt::UniqueConnection);
    connect(images, &VDownloadImageFlow::getImageError, this,
            &VTolVaneService::releaseHeldRoomSaves, Qt::UniqueConnection);
    VGetPeerListFlow* peers = mFlows->getPeerListFlow();
    connect(peers, &VGetPeerListFlow::getPeerListSuccess, this,
            &VTolVaneService::onGetPeerListSuccess, Qt::UniqueConnection);
    connect(peers, &VGetPeerListFlow::getPeerListError, this, &VTolVaneService::onGetPeerListError,
            Qt::UniqueConnection);
}

// The listener is a member of this service, so the pointer stays owned here: the caller must not
// delete it or use it after the service is gone.
ReceiveMsgChatServiceListener* VTolVaneService::receiveMsgListener()
{
    return &mReceiveMsgListener;
}

// Makes the timer first if needed, by way of connectChatFlows, so mFlows has to be set before this
// is called. Setting the interval of a running QTimer starts its wait again from zero.
void VTolVaneService::setPendingPeerRetryDelay(int ms)
{
    if (!mPendingPeerTimer)
        connectChatFlows();
    mPendingPeerTimer->setInterval(ms);
}

// Counts messages that no one has tried to place yet, such as those that wait for the room list.
// Messages that were tried and lack a peer are counted by peerDeferredQueueSize instead.
int VTolVaneService::incomingQueueSize() const
{
    return mIncomingMessages.size();
}

int VTolVaneService::peerDeferredQueueSize() const
{
    return mPeerDeferredMessages.size();
}

// ---- intake

void VTolVaneService::onReceiveNewMessage(QString peer, int conversationType, int messageType,
                                          QString message, QString filepath,
                                          QString conversationPeer, uint messagetime,
                                          VMsgLocator locator, bool isRead, uint64_t msgId)
{
    // The message is only queued here; processMessage places it. If a drain is already running,
    // because this signal came while another message was being handled, the running loop picks the
    // new record up at its end, so arrival order holds and drains do not nest.
    VIncomingMessage record;
    record.kind = 2;
    record.peer = peer;
    record.conversationType = conversationType;
    record.conversationPeer = conversationPeer;
    record.messageType = messageType;
    record.message = message;
    record.filePath = filepath;
    record.messageTime = messagetime;
    record.locator = locator;
    record.isRead = isRead;
    record.msgId = msgId;
    mIncomingMessages.append(record);
    if (!mIntakeDraining)
        processMessage();
}

void VTolVaneService::onInnerMessageAction(QString senderId, QString peerId, QString code,
                                           QString message)
{
    // Codes and ids only: the text may be private.
    qDebug() << "VTolVaneService::onInnerMessageAction"
             << "senderId" << senderId << ";peerId" << peerId << ";code" << code << ";length"
             << message.size();
    VIncomingMessage record;
    record.kind = 1;
    record.peer = senderId;
    // An inner message without a peer id is filed as conversation type 2, with one as type 1. Kind
    // 1 is what later sends the record to processInnerMessage rather than processTXMessage.
    record.conversationType = peerId.isEmpty() ? 2 : 1;
    record.conversationPeer = peerId;
    record.messageType = 7;
    record.code = code;
    record.message = message;
    mIncomingMessages.append(record);
    if (!mIntakeDraining)
        processMessage();
}

// Drains the intake in order of arrival, as far as the state allows. Records stay queued while
// sign-in is loading lists or until the room list state is 3; refreshChatRoomList calls this again
// once the list is in.
void VTolVaneService::processMessage()
{
    if (mIntakeDraining)
        return;
    mIntakeDraining = true;
    // Both conditions are tested before each record, not once for the whole queue, because
    // handling a record may change the state.
    while (!mIncomingMessages.isEmpty()) {
        if (mAppState.loadAcquire() == AppLoggingIn && mListLoadingCount.loadAcquire() > 0) {
            qDebug() << "VTolVaneService::processMessage"
                     << "正在登录中，消息延后处理，数量：" << mIncomingMessages.size();
            break;
        }
        if (mChatRoomListState != 3)
            break;
        // The record leaves the queue before it is handled, so it is not handled twice even if the
        // handling leads back to code that adds to the queue.
        dispatchIncomingMessage(mIncomingMessages.takeFirst());
    }
    mIntakeDraining = false;
    // While the flag was up, requestPeerByTXUserId only collected sender ids. They go out here in
    // one request, also when the loop stopped early.
    flushPeerBatch();
}

void VTolVaneService::dispatchIncomingMessage(const VIncomingMessage& record)
{
    // Inner messages do not wait behind the room's deferred ones. A record of a kind other than 1
    // or 2 is dropped.
    if (record.kind == 1) {
        processInnerMessage(record);
    } else if (record.kind == 2) {
        // Behind the room's messages that still wait for a peer.
        if (roomHasPeerDeferred(deferredRoomKey(record))) {
            // No peer is asked for here. What this record lacks is worked out later by
            // waitingPeerIds, which goes through the whole waiting list.
            parkPeerDeferred(record);
            return;
        }
        processTXMessage(record);
    }
}

// Gives both directions of a one-to-one conversation the same key. With own id A, a message from A
// to B and the reply from B to A both give "1:B". The prefix keeps a group apart from a user whose
// id has the same text.
QString VTolVaneService::deferredRoomKey(const VIncomingMessage& record) const
{
    if (record.conversationType == 2)
        return QStringLiteral("2:") + record.conversationPeer;
    const bool own = mUser && !mUser->txUserId().isEmpty() && record.peer == mUser->txUserId();
    return QStringLiteral("1:") + (own ? record.conversationPeer : record.peer);
}

// Has to agree with the look-ups in processTXMessage: a record passed here but refused there would
// be parked again, behind records of its room that were kept. A group message may pass with an
// unknown sender if the id is pending, since it can then show under the placeholder name.
bool VTolVaneService::peersResolved(const VIncomingMessage& record) const
{
    QPair<int, QString> found;
    const bool sender = getIdByTXUserId(record.peer, &found);
    if (record.conversationType == 2)
        return (sender || isPendingPeerId(record.peer)) &&
               getIdByTXUserId(record.conversationPeer, &found);
    // The second look-up overwrites found, so whether the message is an own one is settled before
    // it. Only an own message needs its partner resolved too; in an incoming one the sender is the
    // partner.
    const bool own = sender && mUser && found.second == mUser->id();
    return sender && (!own || getIdByTXUserId(record.conversationPeer, &found));
}

// Replays the waiting messages whose peers are known, keeping the order inside each room. If A1,
// B1, A2 wait and only room A lacks a peer, B1 is shown while A1 and A2 both stay, so that A2
// cannot overtake A1.
void VTolVaneService::releaseResolvedPeerMessages()
{
    if (mPeerQueueDraining || mPeerDeferredMessages.isEmpty())
        return;
    // Stops a nested replay and makes requestPeerByTXUserId collect ids for the batch that is
    // flushed at the end.
    mPeerQueueDraining = true;
    // Works on a copy, with the member list emptied, because processTXMessage may park a record
    // again and so append to that list during the loop.
    const QList<VIncomingMessage> waiting = mPeerDeferredMessages;
    clearPeerDeferred();
    QList<VIncomingMessage> kept;
    QSet<QString> blocked;
    for (const VIncomingMessage& record : waiting) {
        const QString key = deferredRoomKey(record);
        if (!blocked.contains(key) && record.kind == 2 && peersResolved(record)) {
            processTXMessage(record);
        } else {
            blocked.insert(key);
            kept.append(record);
        }
    }
    // Parked again while replaying: behind the ones kept.
    mPeerDeferredMessages = kept + mPeerDeferredMessages;
    // The counts hold only the records parked during the replay at this point; the ones in kept
    // have to be counted in again.
    recountPeerDeferred();
    mPeerQueueDraining = false;
    flushPeerBatch();
}

// Adds to the list and to the count per room, which have to agree. The recount comes before the
// append: the other way round it would count the new record, and the increment would then count it
// a second time.
void VTolVaneService::parkPeerDeferred(const VIncomingMessage& record)
{
    if (mPeerDeferredRoomsOwner != (mUser ? mUser->txUserId() : QString()))
        recountPeerDeferred();
    mPeerDeferredMessages.append(record);
    ++mPeerDeferredRooms[deferredRoomKey(record)];
}

// Rebuilds the counts from the list and notes which own IM id the keys were made with, so that a
// later change of that id can be noticed.
void VTolVaneService::recountPeerDeferred()
{
    mPeerDeferredRooms.clear();
    mPeerDeferredRoomsOwner = mUser ? mUser->txUserId() : QString();
    for (const VIncomingMessage& record : qAsConst(mPeerDeferredMessages))
        ++mPeerDeferredRooms[deferredRoomKey(record)];
}

void VTolVaneService::clearPeerDeferred()
{
    mPeerDeferredMessages.clear();
    mPeerDeferredRooms.clear();
}

bool VTolVaneService::roomHasPeerDeferred(const QString& key)
{
    // An own message's key names its conversation by the own IM id: the
    // counts are made again when that id changed.
    if (mPeerDeferredRoomsOwner != (mUser ? mUser->txUserId() : QString()))
        recountPeerDeferred();
    // value() gives 0 for a room without an entry and, unlike operator[], does not add one.
    return mPeerDeferredRooms.value(key) > 0;
}

// Pending means that the server answered without this id, or that the last retry of a failed fetch
// was used up. It differs from requested, which means that no answer has come yet.
bool VTolVaneService::isPendingPeerId(const QString& txUserId) const
{
    return mPendingPeerIds.contains(txUserId);
}

// Asks the server for one peer. A single query goes out at once even during a drain; other ids are
// only collected while a queue flag is up, so the code that raises the flag has to call
// flushPeerBatch after lowering it, or those ids are never sent.
void VTolVaneService::requestPeerByTXUserId(const QString& txUserId, bool single)
{
    // An id asked for and not answered yet is not asked twice.
    if (txUserId.isEmpty() || mRequestedPeerIds.contains(txUserId))
        return;
    mRequestedPeerIds.insert(txUserId);
    // Stays 2 until a finished answer, or the last failed try, sets it to 3.
    mPeerListState = 2;
    // Senders met while a queue is handed on go out together in one batch.
    if (!single && (mIntakeDraining || mPeerQueueDraining)) {
        mBatchPeerIds.append(txUserId);
        return;
    }
    mFlows->getPeerListFlow()->execute(txUserId, single);
}

void VTolVaneService::flushPeerBatch()
{
    if (mBatchPeerIds.isEmpty())
        return;
    // Copied and emptied before the request is made, so ids asked for while it is being sent go
    // into a new batch and are not cleared with this one.
    const QStringList ids = mBatchPeerIds;
    mBatchPeerIds.clear();
    mFlows->getPeerListFlow()->executeBatch(ids);
}

// A message waits for a peer: asked for unless the server already did not
// know the id, which is asked again after the retry delay.
void VTolVaneService::parkForPeer(const VIncomingMessage& record, const QString& txUserId,
                                  bool single)
{
    // Parked before the request is made, so that whenever the answer comes the record is already
    // in the list it releases.
    parkPeerDeferred(record);
    if (isPendingPeerId(txUserId)) {
        // A running timer is left alone. Starting it again for every message would let a busy
        // conversation push the retry back again and again.
        if (mPendingPeerTimer && !mPendingPeerTimer->isActive())
            mPendingPeerTimer->start();
        return;
    }
    requestPeerByTXUserId(txUserId, single);
}

// Turns one record into a message in its room: first the sender, then the room, then the message
// object. A look-up that fails parks the whole record and leaves, so a later replay starts from
// the beginning and the message is not added twice.
void VTolVaneService::processTXMessage(const VIncomingMessage& record)
{
    QPair<int, QString> sender;
    bool placeholder = false;
    if (!getIdByTXUserId(record.peer, &sender)) {
        // A group message still has its room: it shows under a placeholder name.
        if (record.conversationType == 2 && isPendingPeerId(record.peer)) {
            placeholder = true;
        } else {
            parkForPeer(record, record.peer, false);
            return;
        }
    }
    if (record.conversationType == 3)
        return;

    const QString userId = mUser ? mUser->id() : QString();
    // The placeholder test matters when no user is set: the unresolved sender id and userId are
    // then both empty, and comparing them alone would take a stranger's message for an own one.
    const bool own = !placeholder && sender.second == userId;
    VChatRoom* room = nullptr;
    if (record.conversationType == 2) {
        QPair<int, QString> group;
        // The group is asked for with a single query, because onGetPeerListSuccess takes every row
        // of a batch answer for a user.
        if (!getIdByTXUserId(record.conversationPeer, &group)) {
            parkForPeer(record, record.conversationPeer, true);
            return;
        }
        // The pair holds the type first and the id second, while getChatRoom takes the id first.
        room = getChatRoom(group.second, group.first, true, true);
    } else if (!own) {
        room = getChatRoom(sender.second, sender.first, true, true);
    } else {
        // An own message that names no partner, or names the user as partner, belongs to no
        // conversation that could show it. It is logged and dropped.
        if (record.conversationPeer.isEmpty() || record.conversationPeer == record.peer) {
            qDebug() << "问题：收到自己发的消息" << record.conversationType << record.messageType
                     << record.messageTime;
            return;
        }
        QPair<int, QString> partner;
        if (!getIdByTXUserId(record.conversationPeer, &partner)) {
            parkForPeer(record, record.conversationPeer, false);
            return;
        }
        room = getChatRoom(partner.second, partner.first, true, true);
    }
    // Without a room the message is dropped, not parked: the peers were known, so waiting for them
    // would not help.
    if (!room)
        return;

    // A message sent from another device belongs to the partner's conversation.
    room->setConvPeer(record.conversationType == 2 || own ? record.conversationPeer : record.peer);
    room->setConvType(record.conversationType);

    auto* info = new VChatMessageInfo(QString::number(record.msgId), room);
    if (!placeholder) {
        info->setSenderId(sender.second);
        info->setSenderType(sender.first);
    }
    if (record.conversationType == 2) {
        if (placeholder) {
            info->setSenderNickName(QString::fromUtf8(kLoadingName));
            // Sender id and type stay unset for now. The message is kept under the sender's IM id,
            // so that resolvePlaceholders can fill them in once a row for that peer arrives.
            mPlaceholderSenders.insert(record.peer, info);
        } else {
            VPeerInfo* peer = doGetPeerInfo(sender.second, sender.first, true);
            if (!peer) {
                qDebug() << "VTolVaneService::processTXMessage"
                         << "对象未找到" << sender.second << sender.first;
                delete info;
                return;
            }
            // The peer is cached but has no IM id yet. The half-filled message is deleted, as the
            // replay of the parked record makes a new one.
            if (peer->txUserId().isEmpty()) {
                delete info;
                parkPeerDeferred(record);
                return;
            }
            info->setSenderNickName(peer->name());
        }
    } else if (own) {
        info->setSenderNickName(mUser->name());
    } else if (VPeerInfo* peer = room->getPeer()) {
        info->setSenderNickName(peer->name());
    }
    // The raw fields are set before incomingMessageText is called, because for a picture not on
    // disk that call hands this object to the download flow.
    info->setOrigMessage(record.message);
    info->setFilePath(record.filePath);
    info->setMsgLocator(record.locator);
    info->setIsRead(record.isRead);
    info->setMessageType(record.messageType);
    info->setMessage(
        incomingMessageText(info, record.messageType, record.message, record.filePath));
    info->setMessageState(record.isRead ? 1 : 0);
    // The record's time is in seconds since 1970. Send and receive time get the same value, so a
    // message that waited for its peer still carries its own time and not that of the replay.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(record.messageTime));
    info->setSendTime(at);
    info->setReceiveTime(at);
    info->setRecordState(1);
    // The room gets the message before newMessage is emitted, so a slot can already find it there.
    // Messages already read are added without the signal.
    room->addChatMessage(info);
    if (!record.isRead)
        emit newMessage(info);
}

// Builds the text to show from the message type. Types 2, 5 and 8 give plain strings that are not
// wrapped in HTML; the others give an HTML body.
QString VTolVaneService::incomingMessageText(VChatMessageInfo* info, int messageType,
                                             const QString& message, const QString& filePath)
{
    const QString html = QStringLiteral("<html><body>%1</body></html>");
    switch (messageType) {
        case 2:
            return filePath + QLatin1Char('|') + message;
        case 3:
            if (!filePath.isEmpty() && QFileInfo(filePath).isFile())
                return VMessageText::imageToShowHtml(filePath);
            mFlows->getDownloadImageFlow()->execute(info);
            return html.arg(QStringLiteral("<img src=\"qrc:/resources/images/duz.png\">"));
        case 4:
            return html.arg(VFaceText::elementToShowHtml(message));
        case 5:
            return filePath;
        case 8:
            return message;
        default:
            return html.arg(VFaceText::textToShowHtml(message, QString()));
    }
}

// Once the look-ups have answered: what can go to its room goes, in order;
// the rest asks for its peers again (ids the server did not know wait for
// their retry).
void VTolVaneService::processPeerDeferredMessages()
{
    // Does nothing while a replay is running or until deferredReleaseState answers 3, so that new
    // requests are made only after the earlier look-ups have ended.
    if (mPeerQueueDraining || deferredReleaseState(VPeerInfo::Common) != 3)
        return;
    releaseResolvedPeerMessages();
    // releaseResolvedPeerMessages has lowered the flag again. It is raised here only to make
    // requestPeerByTXUserId gather the senders into one batch.
    mPeerQueueDraining = true;
    for (const auto& need : waitingPeerIds()) {
        if (!isPendingPeerId(need.first))
            requestPeerByTXUserId(need.first, need.second);
        else if (mPendingPeerTimer && !mPendingPeerTimer->isActive())
            mPendingPeerTimer->start();
    }
    mPeerQueueDraining = false;
    flushPeerBatch();
}

void VTolVaneService::onGetPeerListSuccess(int queryType, QStringList idList, QJsonObject json,
                                           bool finished)
{
    // Any answer ends the run of failures, so the next failed fetch starts again with the shortest
    // delay and the full number of tries.
    mPeerFetchFailures = 0;
    // Starts with every id that was asked for. Each peer found takes its IM id out, and what is
    // left at the end is what the server did not know.
    QSet<QString> unresolved(idList.begin(), idList.end());
    // Answered ids may be asked for again from now on, whether or not a row came for them.
    for (const QString& id : idList)
        mRequestedPeerIds.remove(id);
    // A cached peer fills itself from the row; a missing one is made from it.
    const auto fillOrMake = [this](int type, const QString& id, const QJsonObject& row) {
        VPeerInfo* peer = doGetPeerInfo(id, type, false);
        if (peer)
            peer->fillInfo(row);
        else
            peer = peerFromJson(type, row, QString());
        return peer;
    };
    // json is the reply's "Data".
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        // Single answers number peers the server's way: 1 user, 2 company,
        // 3 project, 4 group, 5 project group, 6 department.
        const int rowType = row.value(QLatin1String("PeerType")).toInt(1);
        const QString id = row.value(QLatin1String("Id")).toString();
        if (id.isEmpty())
            continue;
        VPeerInfo* peer = nullptr;
        // In a batch answer every row is read as a user, whatever its PeerType says. A single
        // answer without a PeerType also counts as a user, through the default of 1.
        if (queryType == VGetPeerListFlow::BatchQuery || rowType == 1) {
            peer = getPeerInfo(id, false);
            if (auto* f = qobject_cast<VFriendInfo*>(peer)) {
                // A user row has no remark: the friend keeps the alias the user gave.
                QJsonObject kept = row;
                if (!kept.contains(QLatin1String("RemarkName")))
                    kept.insert(QStringLiteral("RemarkName"), f->alias());
                f->fillInfo(kept);
            } else if (peer) {
                peer->fillInfo(row);
            } else {
                peer = getPeerInfo(row);
            }
        } else if (rowType == 2) {
            peer = fillOrMake(VPeerInfo::Company, id, row);
        } else if (rowType == 3) {
            peer = fillOrMake(VPeerInfo::Project, id, row);
        } else if (rowType == 4) {
            peer = fillOrMake(VPeerInfo::Group, id, row);
        } else if (rowType == 5) {
            peer = doGetPeerInfo(id, VPeerInfo::ProjectGroup, false);
            const QString projectId = row.value(QLatin1String("ProjectId")).toString();
            // If neither the group nor its project is cached, peer stays null. The id asked for
            // then remains in unresolved and is tried again by the pending timer, by which time
            // the project may have been read.
            if (peer) {
                peer->fillInfo(row);
            } else if (VProjectInfo* project = getProjectInfo(projectId, false)) {
                peer = getProjectGroup(project, row);
            } else if (!projectId.isEmpty()) {
                // The group comes with its project, once the project is read.
                mProjectDeferredIds.append(projectId);
                refreshMyPeerInfo(VPeerInfo::Project, projectId);
            }
        } else if (rowType == 6) {
            peer = getDepartment(id, false);
            const QString companyId = row.value(QLatin1String("CompanyId")).toString();
            if (peer) {
                peer->fillInfo(row);
            } else if (VCompanyInfo* company = getCompanyInfo(companyId, false)) {
                peer = getDepartment(company, row);
            } else if (!companyId.isEmpty()) {
                // As with project groups: the department's company is read first, and the id asked
                // for is left to the pending timer.
                mCompanyDeferredIds.append(companyId);
                refreshMyPeerInfo(VPeerInfo::Company, companyId);
            }
        }
        if (!peer)
            continue;
        // A department found is resolved too, so it is not asked again.
        registerTXUserId(peer);
        unresolved.remove(peer->txUserId());
        // Messages already shown under the placeholder name get their sender now, not only those
        // still waiting.
        resolvePlaceholders(peer);
    }
    // Has to come before releaseResolvedPeerMessages, since peersResolved lets a group message
    // through with an unknown sender only if that sender's id is in mPendingPeerIds.
    for (const QString& id : qAsConst(unresolved))
        mPendingPeerIds.insert(id);
    if (!unresolved.isEmpty() && mPendingPeerTimer && !mPendingPeerTimer->isActive())
        mPendingPeerTimer->start();
    // Runs for every part of an answer, so messages show as soon as their own peers are in. New
    // requests are made only after the last part.
    releaseResolvedPeerMessages();
    if (finished) {
        mPeerListState = 3;
        if (!mPeerQueueDraining)
            processPeerDeferredMessages();
    }
}

// The ids the waiting messages need: a sender, else the conversation.
QList<QPair<QString, bool>> VTolVaneService::waitingPeerIds() const
{
    // Gives one id per waiting message, and true where a single query is needed. A message from
    // unknown sender S in unknown group G first gives S with false; once S is known or pending,
    // the next call gives G with true. Empty and repeated ids are left out.
    QList<QPair<QString, bool>> out;
    QSet<QString> seen;
    QPair<int, QString> found;
    for (const VIncomingMessage& r : mPeerDeferredMessages) {
        QPair<QString, bool> need;
        // A group message of a sender the server did not know shows under a
        // placeholder: its group is what it needs.
        if (!getIdByTXUserId(r.peer, &found) &&
            !(r.conversationType == 2 && isPendingPeerId(r.peer)))
            need = {r.peer, false};
        else if (!getIdByTXUserId(r.conversationPeer, &found))
            need = {r.conversationPeer, r.conversationType == 2};
        if (!need.first.isEmpty() && !seen.contains(need.first)) {
            seen.insert(need.first);
            out.append(need);
        }
    }
    return out;
}

// A failed fetch is asked again after a growing delay; after the last try the
// waiting messages go on as for ids the server did not know.
void VTolVaneService::onGetPeerListError(int code, QString error, QString data)
{
    // The error does not say which ids it concerns, so all are forgotten. An id left in the set
    // would be refused by requestPeerByTXUserId as still unanswered.
    mRequestedPeerIds.clear();
    // A fetch called off (sign-out, a failed sign-in) is no error to show: it
    // would take the place of the error that ended the session. Called off in
    // a session (another request's time-out), the waiting messages ask again.
    if (code == 5) {
        // This retry does not raise mPeerFetchFailures and uses the first delay, because a fetch
        // that was called off says nothing about the server.
        if (!mPeerDeferredMessages.isEmpty() && mUser &&
            mUser->loginStatus() == VTolVaneUser::LoginFinished &&
            !mPeerFetchRetryTimer->isActive()) {
            mPeerFetchRetryTimer->setInterval(mPeerFetchRetryDelay);
            mPeerFetchRetryTimer->start();
        }
        return;
    }
    onErrorOccurred(code, error, data);
    // The delay doubles with each failure in a row. With a first delay of 1000 ms and 3 retries
    // the waits are 1000, 2000 and 4000 ms, and the fourth failure goes on to the code below.
    if (++mPeerFetchFailures <= mPeerFetchRetries) {
        mPeerFetchRetryTimer->setInterval(mPeerFetchRetryDelay << (mPeerFetchFailures - 1));
        mPeerFetchRetryTimer->start();
        return;
    }
    // Set back so that the next fetch has its full number of tries again.
    mPeerFetchFailures = 0;
    // Being pending lets group messages show under the placeholder name, while one-to-one messages
    // go on waiting for the pending timer. The list is built once before the loop, so the ids
    // added here do not change it.
    for (const auto& need : waitingPeerIds())
        mPendingPeerIds.insert(need.first);
    mPeerListState = 3;
    if (!mPeerQueueDraining)
        processPeerDeferredMessages();
}

void VTolVaneService::retryPeerFetch()
{
    // Offline: asked again later rather than dropped.
    if (!isOnlineNow()) {
        // Uses the interval set last, and being offline does not count as a failed try. With
        // nothing waiting, or outside a finished sign-in, the timer is left stopped.
        if (!mPeerDeferredMessages.isEmpty() && mUser &&
            mUser->loginStatus() == VTolVaneUser::LoginFinished)
            mPeerFetchRetryTimer->start();
        return;
    }
    // Raised so that all senders go out in one batch. They can be asked for again because
    // onGetPeerListError emptied mRequestedPeerIds.
    mPeerQueueDraining = true;
    for (const auto& need : waitingPeerIds())
        requestPeerByTXUserId(need.first, need.second);
    mPeerQueueDraining = false;
    flushPeerBatch();
}

// The delay is at least 1 ms. With 0 retries the first failure already marks the waiting ids as
// pending.
void VTolVaneService::setPeerFetchRetry(int firstDelayMs, int retries)
{
    mPeerFetchRetryDelay = qMax(1, firstDelayMs);
    mPeerFetchRetries = qMax(0, retries);
}

// The last local message of every conversation: a peer is asked for every
// group and sender no cached peer has, each id once per pass.
void VTolVaneService::onGetChatRoomLastMsgSuccess(std::vector<LocalMessage> localMsgs)
{
    // An answer that comes after the session ended asks nothing.
    if (!mUser || mUser->loginStatus() == VTolVaneUser::WaitLogin)
        return;
    QSet<QString> asked;
    QStringList batch;
    QPair<int, QString> found;
    // Notes the id as seen even when its peer is cached, so each id is looked up once however many
    // conversations it occurs in.
    const auto needs = [&](const QString& id) {
        if (id.isEmpty() || asked.contains(id))
            return false;
        asked.insert(id);
        return !getIdByTXUserId(id, &found) && !isPendingPeerId(id);
    };
    for (const LocalMessage& m : localMsgs) {
        const QString conv = QString::fromStdString(m.conversationPeer);
        // Groups are asked for one by one and at once; senders are gathered below into a single
        // request.
        if (m.conversationType == 2 && needs(conv))
            requestPeerByTXUserId(conv, true);
        const QString sender = QString::fromStdString(m.peer);
        // The order of the tests counts: needs() marks the id as seen, so the system sender is
        // ruled out before it. An id still waiting for an answer is not asked for again.
        if (sender != QLatin1String(TIM_SYSTEM_SENDER) && needs(sender) &&
            !mRequestedPeerIds.contains(sender)) {
            mRequestedPeerIds.insert(sender);
            batch.append(sender);
        }
    }
    if (batch.isEmpty())
        return;
    mPeerListState = 2;
    mFlows->getPeerListFlow()->executeBatch(batch);
}

// Ids the server did not know are asked for again, and what waited for them replays.
void VTolVaneService::retryPendingPeers()
{
    // Copied and emptied first, so the ids count as unknown again rather than pending. Those the
    // server still does not know are put back by onGetPeerListSuccess, which also starts the timer
    // for the next round.
    const QSet<QString> ids = mPendingPeerIds;
    mPendingPeerIds.clear();
    mPeerQueueDraining = true;
    for (const QString& id : ids)
        requestPeerByTXUserId(id, false);
    mPeerQueueDraining = false;
    flushPeerBatch();
}

void VTolVaneService::resolvePlaceholders(VPeerInfo* peer)
{
    if (!peer || peer->txUserId().isEmpty())
        return;
    // The entries are taken out before they are filled, so a second answer for the same peer finds
    // none left.
    const auto waiting = mPlaceholderSenders.values(peer->txUserId());
    mPlaceholderSenders.remove(peer->txUserId());
    for (const QPointer<VChatMessageInfo>& info : waiting) {
        // The pointer turns null when the message was deleted in the meantime, for example
        // together with its room.
        if (!info)
            continue;
        info->setSenderId(peer->id());
        info->setSenderType(peer->peerType());
        info->setSenderNickName(peer->name());
    }
}

// ---- chat rooms

int VTolVaneService::chatRoomListState() const
{
    // 0 means not loaded, 2 loading, 3 loaded, and 4 that the list was asked for during sign-in.
    // Incoming messages are placed only in state 3.
    return mChatRoomListState;
}

int VTolVaneService::chatRoomTopIndex() const
{
    return mChatRoomTopIndex;
}

void VTolVaneService::setChatRoomTopIndex(int index)
{
    mChatRoomTopIndex = index;
}

// Puts a new room into the recent list or moves a known one to its sorted place. The signal
// carries both positions, so a view can make the same change; from is -1 for a new room. A room
// that keeps its place emits nothing, but the unread total is still brought up to date.
void VTolVaneService::addChatRoom(VChatRoom* room)
{
    if (!room)
        return;
    const int from = mChatRoomList.indexOf(room);
    const int to = VUtils::getSortedInsertIndex(mChatRoomList, room, VUtils::compareChatRooms);
    if (from == -1) {
        mChatRoomList.insert(to, room);
    } else if (from == to) {
        refreshChatRoomUnreadCount();
        return;
    } else {
        mChatRoomList.move(from, to);
    }
    emit addRecentChatRoom(room, from, to);
    refreshChatRoomUnreadCount();
}

// Sums the rooms of the recent list only; a room that is merely in the cache adds nothing to the
// user's total.
void VTolVaneService::refreshChatRoomUnreadCount()
{
    int total = 0;
    for (VChatRoom* room : qAsConst(mChatRoomList))
        total += room->getUnreadMessageCount();
    if (mUser)
        mUser->setUnreadMessageCount(total);
}

// A removal the server confirmed: the history goes with the room.
void VTolVaneService::deleteChatRoomByPeerIds(QStringList idList)
{
    // Only rooms with a friend are looked up, so an id that belongs to a group is passed over, as
    // is one without a cached room.
    for (const QString& id : idList) {
        if (VChatRoom* room = cachedChatRoom(id, VPeerInfo::Friend))
            deleteChatRoom(room, true);
    }
}

// Pins or unpins a room and returns its old and new position as a list of two. An invalid QVariant
// means that nothing changed: no room, a room not in the list, or a state it already had.
QVariant VTolVaneService::stickyChatRoom(VChatRoom* room, bool isTop)
{
    if (!room)
        return QVariant();
    // The room pinned last holds the highest index and is on top already. The test against 0 is
    // needed because, before the first pin, the index and an ordinary room's isTop() are both 0
    // and would look like a match.
    if ((isTop && room->isTop() == mChatRoomTopIndex && mChatRoomTopIndex != 0) ||
        (!isTop && room->isTop() == 0))
        return QVariant();
    const int from = mChatRoomList.indexOf(room);
    if (from < 0)
        return QVariant();
    if (isTop) {
        // Renumbering has to come before the room takes its number. If it gives three pinned rooms
        // 1, 2 and 3, it leaves the index at 4, which is unused and the highest, and this room
        // gets it.
        ++mChatRoomTopIndex;
        renumberTopRooms();
        room->setIsTop(mChatRoomTopIndex);
        if (from != 0)
            mChatRoomList.move(from, 0);
        return QVariantList{from, 0};
    }
    room->setIsTop(0);
    // Worked out after the pin is removed, so that the room is sorted as an ordinary one.
    const int to = VUtils::getSortedInsertIndex(mChatRoomList, room, VUtils::compareChatRooms);
    if (to != from)
        mChatRoomList.move(from, to);
    return QVariantList{from, to};
}

void VTolVaneService::renumberTopRooms()
{
    if (mChatRoomTopIndex < kTopRenumberAt)
        return;
    mChatRoomTopIndex = 1;
    // Goes from the end of the list to its start: the pinned room lowest in the list gets 1 and
    // the topmost the highest number, which keeps their order. The new numbers are sent to the
    // server only when the user is online.
    for (int i = mChatRoomList.size() - 1; i >= 0; --i) {
        VChatRoom* room = mChatRoomList.at(i);
        if (room->isTop() == 0)
            continue;
        room->setIsTop(mChatRoomTopIndex++);
        if (mUser && mUser->isOnline())
            mFlows->getSaveChatRoomFlow()->saveChatRoomTop(room);
    }
}

void VTolVaneService::getChatRoomList()
{
    switch (mChatRoomListState) {
        // During sign-in the list is not read at once; state 4 records that it was asked for.
        case 0:
            if (mAppState.loadAcquire() != AppLoggingIn)
                refreshChatRoomList();
            else
                mChatRoomListState = 4;
            break;
        // An already loaded list is answered from memory, in the same signal and as JSON rows in
        // list order.
        case 3: {
            QJsonArray rows;
            for (VChatRoom* room : qAsConst(mChatRoomList)) {
                VPeerInfo* peer = room->getPeer();
                rows.append(QJsonObject{{"PeerId", room->getPeerId()},
                                        {"PeerType", peer ? int(peer->peerType()) : 0},
                                        {"IsTop", room->isTop()}});
            }
            emit getChatRoomListSuccess(
                VUtils::toJsonBytes(QJsonObject{{"Code", 0}, {"Rows", rows}}));
            break;
        }
        // In state 2 or 4 the list is on its way or already asked for, so a second call has
        // nothing to do.
        default:
            break;
    }
}

// The state has to be 3 before the last two calls: getChatRoomList emits the rows only then, and
// processMessage leaves the messages that came in meanwhile queued in any other state.
void VTolVaneService::refreshChatRoomList()
{
    mChatRoomListState = 2;
    getLocalChatRooms();
    mChatRoomListState = 3;
    getChatRoomList();
    processMessage();
}

void VTolVaneService::getLocalChatRooms()
{
    if (!mLocalDBService)
        return;
    const QJsonObject stored = mLocalDBService->getLocalChatRooms();
    for (const QJsonValue& value : stored.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        // A row without a PeerType gives -1 here, so that it is not mistaken for a real type 0.
        VChatRoom* room = createChatRoom(row.value(QLatin1String("PeerId")).toString(),
                                         row.value(QLatin1String("PeerType")).toInt(-1));
        if (!room) {
            // Kept: the peer may be found in a later sign-in.
            qDebug() << "VTolVaneService::getLocalChatRooms"
                     << "room skipped" << row.value(QLatin1String("Id")).toString();
            continue;
        }
        room->setInfo(row);
        room->initTxConversation();
        if (!mChatRoomList.contains(room))
            mChatRoomList.append(room);
        // Keeps the index at or above every stored pin. From 0, rows with isTop 0, 3 and 3 take it
        // to 1, then 3, then 4, and the next pin becomes 5.
        if (room->isTop() > mChatRoomTopIndex)
            mChatRoomTopIndex = room->isTop();
        else if (room->isTop() == mChatRoomTopIndex)
            mChatRoomTopIndex = room->isTop() + 1;
    }
    refreshChatRoomUnreadCount();
}

// True means only that the request was sent; the id comes later. A room that already has one is
// not asked for again.
bool VTolVaneService::getChatRoomId(VChatRoom* room)
{
    if (!mUser || !mUser->isOnline() || !room || !room->getId().isEmpty())
        return false;
    mFlows->getChatRoomFlow()->execute(room);
    return true;
}

bool VTolVaneService::saveChatRoomTop(VChatRoom* room)
{
    if (!mUser || !mUser->isOnline())
        return false;
    mFlows->getSaveChatRoomFlow()->saveChatRoomTop(room);
    return true;
}

// False is returned only when there is something to save and the user is missing or offline. True
// covers nothing to save, a save that is held back and a save that was started.
bool VTolVaneService::saveChatRoom(VChatRoom* room)
{
    if (!room || !room->needSaveMessages())
        return true;
    if (!mUser || !mUser->isOnline())
        return false;
    // Held back until the room's pictures are in, so their texts are saved.
    if (room->isImageCaching()) {
        if (!mHeldRoomSaves.contains(room))
            mHeldRoomSaves.append(room);
        return true;
    }
    mFlows->getSaveChatRoomFlow()->saveChatRoom(room);
    return true;
}

// A negative value only makes sure that the timer exists and leaves its interval alone, which is
// how scheduleRoomSave uses it. The interval starts out at one second.
void VTolVaneService::setRoomSaveDelay(int ms)
{
    if (!mRoomSaveTimer) {
        mRoomSaveTimer = new QTimer(this);
        mRoomSaveTimer->setSingleShot(true);
        mRoomSaveTimer->setInterval(1000);
        connect(mRoomSaveTimer, &QTimer::timeout, this, &VTolVaneService::saveDueRooms);
    }
    if (ms >= 0)
        mRoomSaveTimer->setInterval(ms);
}

void VTolVaneService::scheduleRoomSave(VChatRoom* room)
{
    if (!room)
        return;
    if (!mRoomSavesDue.contains(room))
        mRoomSavesDue.append(room);
    setRoomSaveDelay(-1);
    // A running timer is not started again, so changes made within one interval share a save and a
    // busy room is still saved in time.
    if (!mRoomSaveTimer->isActive())
        mRoomSaveTimer->start();
}

void VTolVaneService::saveDueRooms()
{
    // Copied and emptied first, so a room scheduled during the loop is kept for the next round.
    // Rooms deleted since then show up as null pointers and are passed over.
    const QList<QPointer<VChatRoom>> due = mRoomSavesDue;
    mRoomSavesDue.clear();
    for (const QPointer<VChatRoom>& room : due)
        if (room)
            saveChatRoom(room);
}

// Writes at once whatever is unsaved, without waiting for the timer or for pictures. The two
// waiting lists can be emptied because the rooms are gathered anew from the recent list and the
// cache.
void VTolVaneService::flushRoomSaves()
{
    if (mRoomSaveTimer)
        mRoomSaveTimer->stop();
    mRoomSavesDue.clear();
    mHeldRoomSaves.clear();
    QList<VChatRoom*> rooms;
    for (VChatRoom* room : qAsConst(mChatRoomList))
        if (room->needSaveMessages())
            rooms.append(room);
    // A room may be in both the list and the cache; the test keeps it from being written twice.
    for (VChatRoom* room : qAsConst(mChatRoomCache))
        if (!rooms.contains(room) && room->needSaveMessages())
            rooms.append(room);
    if (mFlows)
        mFlows->getSaveChatRoomFlow()->writeNow(rooms);
}

void VTolVaneService::releaseHeldRoomSaves()
{
    // The list has to be emptied before the loop, because saveChatRoom puts a room back into it if
    // some of its other pictures are still loading.
    const QList<QPointer<VChatRoom>> held = mHeldRoomSaves;
    mHeldRoomSaves.clear();
    for (const QPointer<VChatRoom>& room : held) {
        if (room)
            saveChatRoom(room);
    }
}

bool VTolVaneService::setChatRoomAllMessageRead(VChatRoom* room)
{
    if (!room || room->getUnreadMessageCount() == 0)
        return false;
    mFlows->getSaveChatRoomFlow()->setAllMessageRead(room);
    return true;
}

bool VTolVaneService::setChatRoomMessageUnread(VChatRoom* room, QString msgId)
{
    if (!mUser || !mUser->isOnline())
        return false;
    mFlows->getSaveChatRoomFlow()->setMessageUnread(room, msgId);
    return true;
}

bool VTolVaneService::setAllChatRoomRead()
{
    if (!mUser || !mUser->isOnline())
        return false;
    for (VChatRoom* room : qAsConst(mChatRoomList))
        if (room->getUnreadMessageCount() > 0)
            mFlows->getSaveChatRoomFlow()->setAllMessageRead(room);
    // The total is set to 0 straight away, without waiting for the requests to be answered.
    mUser->setUnreadMessageCount(0);
    return true;
}

// True means that the message was handed to the send flow. The outcome arrives later in
// onSendMessageSuccess or onSendMessageError. The message needs a parent room, as that is where it
// is sent.
bool VTolVaneService::sendMessage(VChatMessageInfo* messageInfo)
{
    if (!mUser || !mUser->isOnline() || !messageInfo || !messageInfo->getParent())
        return false;
    mFlows->getSendMessageFlow()->execute(messageInfo->getParent(), messageInfo);
    return true;
}

void VTolVaneService::onSendMessageSuccess(VChatRoom* room, VChatMessageInfo* message,
                                           QJsonObject json)
{
    Q_UNUSED(json)
    if (!room || !message)
        return;
    if (message->messageType() == 5)
        emit sendFileSuccess(room->getId(), message->messageId());
    // Both times come from the stamp in the message's locator, in seconds, and not from the local
    // clock as in addMessage.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(message->getMsgLocator().msgStamp));
    message->setSendTime(at);
    message->setReceiveTime(at);
    message->setMessageState(1);
    if (message->messageType() == 8) {
        const QJsonObject custom = VUtils::toJsonObject(message->origMessage());
        // A type 8 message carries JSON in its original text. With code 6 and isRemindMsgAdded()
        // set it is not added to the room here; a missing code reads as -1 and so does not match.
        if (custom.value(QLatin1String("Code")).toInt(-1) == 6 && message->isRemindMsgAdded())
            return;
    }
    room->addChatMessage(message);
}

void VTolVaneService::onSendMessageError(int code, QString error, QString data, QString roomId,
                                         QString msgId)
{
    // This code is reported as a general error, without room and message. Every other code goes
    // out with both ids, so a receiver can tell which message failed.
    if (code == 2032) {
        onErrorOccurred(code, error, data);
        return;
    }
    emit sendMessageError(code, error, data, roomId, msgId);
}

// Puts a message into its room without sending it, stamped with the local time.
bool VTolVaneService::addMessage(VChatMessageInfo* messageInfo)
{
    if (!messageInfo || !messageInfo->getParent())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    messageInfo->setSendTime(now);
    messageInfo->setReceiveTime(now);
    messageInfo->setMessageState(1);
    messageInfo->getParent()->addChatMessage(messageInfo);
    return true;
}

void VTolVaneService::deleteMsgInfo(VChatMessageInfo* msgInfo)
{
    // The object goes only once control is back in the event loop, so code still using it in the
    // current call can finish.
    if (msgInfo)
        msgInfo->deleteLater();
}

void VTolVaneService::openedNewChatRoom(QString peerId, int peerType)
{
    if (VChatRoom* room = getChatRoom(peerId, peerType, false, false))
        emit openNewChatRoom(room);
}

void VTolVaneService::reduceMsgCount(int count)
{
    emit reduceCount(count);
}

void VTolVaneService::totalMsgCount(uint total)
{
    emit totalMsgCountChanged(int(total));
}

void VTolVaneService::clearChatIntake()
{
    // With state 0, messages arriving from now on stay queued until the room list is loaded again.
    mChatRoomListState = 0;
    mIncomingMessages.clear();
    clearPeerDeferred();
    clearDeferredQueues();
    mPendingPeerIds.clear();
    // Ids left in this set would be taken as still unanswered in the next session and not be asked
    // for.
    mRequestedPeerIds.clear();
    mBatchPeerIds.clear();
    mPlaceholderSenders.clear();
    // Held saves are dropped here, not written; flushRoomSaves is what writes them.
    mHeldRoomSaves.clear();
    mPeerListState = 0;
    // A timer left running would ask for peers after the session has ended.
    if (mPendingPeerTimer)
        mPendingPeerTimer->stop();
    if (mPeerFetchRetryTimer)
        mPeerFetchRetryTimer->stop();
    mPeerFetchFailures = 0;
}

// ---- display texts

QString VTolVaneService::displayMessage(VChatMessageInfo* message, const QString& text,
                                        const QString& filePath, int imageHeight, int imageWidth)
{
    const QString html = QStringLiteral("<html><body>%1</body></html>");
    const bool present = !filePath.isEmpty() && QFileInfo(filePath).isFile();
    // A null message counts as type 0 and so ends in the default branch, which formats only the
    // text and does not touch the message.
    switch (message ? message->messageType() : 0) {
        case 2:
            // The path is returned even while the sound is still being fetched, so the caller may
            // get one whose file does not exist yet.
            if (!present)
                mFlows->getDownloadSoundFlow()->execute(message);
            return filePath + QLatin1Char('|') + text;
        case 3: {
            // Negative sizes become 0 before the cast; -1 as a 32-bit unsigned would be
            // 4294967295.
            unsigned w = unsigned(qMax(imageWidth, 0));
            unsigned h = unsigned(qMax(imageHeight, 0));
            unsigned wf = 1;
            unsigned hf = 1;
            VUtils::fitImageSize(&w, &h, &wf, &hf);
            QString src;
            if (present) {
                message->setImageState(2);
                src = VUtils::pathToFileUrl(filePath);
            } else {
                src = QStringLiteral("qrc:/resources/images/duz.png");
                mFlows->getDownloadImageFlow()->execute(message);
            }
            return html.arg(QStringLiteral("<img src = \"%1\" width = \"%2\" height = \"%3\" "
                                           "widthScale = \"%4\" heightScale = \"%5\">")
                                .arg(src.toHtmlEscaped())
                                .arg(w)
                                .arg(h)
                                .arg(wf)
                                .arg(hf));
        }
        case 4:
            return html.arg(VFaceText::elementToShowHtml(text));
        case 5:
            return filePath;
        case 8:
            return text;
        default:
            return html.arg(VFaceText::textToShowHtml(text, QString()));
    }
}

QString VTolVaneService::getShowMessage(VChatMessageInfo* messageInfo)
{
    // Works from the original text, while getShowChatRoomMessage below takes message(), the text
    // already prepared for display. Both give an empty string for a null message.
    return messageInfo ? VMessageText::getShowMessage(messageInfo->messageType(),
                                                      messageInfo->origMessage())
                       : QString();
}

QString VTolVaneService::getShowMessage(int messageType, QString message, QString faceType)
{
    return VMessageText::getShowMessage(messageType, message, faceType);
}

QString VTolVaneService::getEditMessage(int messageType, QString message, QString faceType,
                                        bool skipReturn)
{
    return VMessageText::getEditMessage(messageType, message, faceType, skipReturn);
}

QString VTolVaneService::getShowChatRoomMessage(VChatMessageInfo* messageInfo)
{
    return messageInfo ? VMessageText::getShowChatRoomMessage(messageInfo->messageType(),
                                                              messageInfo->message())
                       : QString();
}

QString VTolVaneService::getShowChatRoomMessage(int messageType, QString message)
{
    return VMessageText::getShowChatRoomMessage(messageType, message);
}

QString VTolVaneService::getShowMessageOfHtmlToFace(QString message, QString faceType)
{
    return VMessageText::getShowMessageOfHtmlToFace(message, faceType);
}

QString VTolVaneService::getShowMessageOfHtmlToImage(QString message)
{
    return VMessageText::getShowMessageOfHtmlToImage(message);
}

QString VTolVaneService::htmlToText(QString data)
{
    return VMessageText::htmlToText(data);
}

// ---- cached message history

void VTolVaneService::getCacheMessageFirstPage(int peerType, QString peerId,
                                               QJSValue getMessageFinished)
{
    // The five paging calls pass their arguments straight on to mMessageManage, which has to exist
    // by then, and hand it the script callback; nothing is returned to the caller directly.
    mMessageManage->getCacheMessageFirstPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessageLastPage(int peerType, QString peerId,
                                              QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessageLastPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessagePrevPage(int peerType, QString peerId,
                                              QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessagePrevPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessageNextPage(int peerType, QString peerId,
                                              QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessageNextPage(peerType, peerId, getMessageFinished);
}

void VTolVaneService::getCacheMessagePageByDate(int peerType, QString peerId, QString sendDate,
                                                QJSValue getMessageFinished)
{
    mMessageManage->getCacheMessagePageByDate(peerType, peerId, sendDate, getMessageFinished);
}
