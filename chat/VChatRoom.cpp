#include "VChatRoom.h"

#include "GetMessageCallBack.h"
#include "SyncMessageCallBack.h"
#include "VChatHost.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VEntityList.h"
#include "VUtils.h"

// The room's record states are the shared row states.
static_assert(VChatRoom::Saved == VRecordState::Loaded && VChatRoom::New == VRecordState::Insert &&
                  VChatRoom::Changed == VRecordState::Update,
              "chat room record states");

namespace {
// Stores a typed view when it differs from the current one (a gone view is
// null) and reports whether it changed.
template <typename T>
bool assignView(QPointer<T>& view, T* arg)
{
    if (view.data() == arg)
        return false;
    view = arg;
    return true;
}
}  // namespace

VChatRoom::VChatRoom(QObject* parent) : QObject(parent)
{
    setUp();
}

VChatRoom::VChatRoom(VPeerInfo* peer, QObject* parent) : QObject(parent)
{
    bindPeer(peer);
    if (VChatHost* host = VChatHost::instance())
        host->getChatRoomId(this);
    emit peerChanged();
    setPeerViews();
    setUp();
}

void VChatRoom::bindPeer(VPeerInfo* peer)
{
    if (m_peer)
        disconnect(m_peer, &QObject::destroyed, this, &VChatRoom::onPeerDestroyed);
    m_peer = peer;
    if (!peer)
        return;
    m_peerId = peer->id();
    m_peerRoomType = getChatRoomType(peer->peerType());
    connect(peer, &QObject::destroyed, this, &VChatRoom::onPeerDestroyed);
}

// QML bound to the room sees the peer go instead of a dangling object.
void VChatRoom::onPeerDestroyed(QObject* peer)
{
    if (m_peer && m_peer.data() != peer)
        return;
    emit peerChanged();
}

VChatRoom::~VChatRoom()
{
    // The room's own messages go with it, as its children; a listed message
    // of another owner goes later. Deleting a child with a deletion posted
    // would walk every posted event, once per message.
    for (int i = 0; i < m_messages->size(); ++i) {
        VChatMessageInfo* m = m_messages->at(i);
        if (m->parent() != this)
            m->deleteLater();
    }
    // The SDK may still answer a read it was given: such a callback object
    // outlives the room until its last answer.
    for (VSdkReadCallBack* cb :
         std::initializer_list<VSdkReadCallBack*>{m_localCb, m_moreCb, m_lastCb, m_syncCb}) {
        if (cb)
            cb->release();
    }
}

void VChatRoom::setUp()
{
    // Nothing handles the child events of a room, whose messages are its
    // children: each would pass through the application's notify.
    d_ptr->receiveChildEvents = false;
    m_messages = new VChatMessageInfoList(this);
    connect(this, &VChatRoom::isActiveChatPageChanged, this, &VChatRoom::clearUnreadMessages);
}

GetMessageCallBack* VChatRoom::reader(
    GetMessageCallBack** cb, void (VChatRoom::*onSuccess)(const std::vector<LocalMessage>&))
{
    if (!*cb) {
        *cb = new GetMessageCallBack(this);
        connect(*cb, &GetMessageCallBack::getMessageSuccess, this, onSuccess);
        connect(*cb, &GetMessageCallBack::getMessageError, this,
                &VChatRoom::onGetLocalChatMessageByTxError);
    }
    return *cb;
}

SyncMessageCallBack* VChatRoom::syncer()
{
    if (!m_syncCb) {
        m_syncCb = new SyncMessageCallBack(this);
        connect(m_syncCb, &SyncMessageCallBack::success, this, &VChatRoom::syncLastMsgSuccess);
        connect(m_syncCb, &SyncMessageCallBack::error, this, &VChatRoom::syncLastMsgError);
    }
    return m_syncCb;
}

int VChatRoom::getChatRoomType(int peerType)
{
    switch (peerType) {
        case VPeerInfo::Company:
            return CompanyRoom;
        case VPeerInfo::Project:
            return ProjectRoom;
        case VPeerInfo::Group:
            return GroupRoom;
        case VPeerInfo::ProjectGroup:
            return ProjectGroupRoom;
        case VPeerInfo::Department:
            return DepartmentRoom;
        default:
            return SingleRoom;
    }
}

void VChatRoom::setPeerViews()
{
    VPeerInfo* peer = m_peer.data();
    if (!peer)
        return;
    switch (peer->peerType()) {
        case VPeerInfo::Friend:
            setPeerToFriend(qobject_cast<VFriendInfo*>(peer));
            break;
        case VPeerInfo::Company:
            setPeerToCompany(qobject_cast<VCompanyInfo*>(peer));
            break;
        case VPeerInfo::Project:
            setPeerToProject(qobject_cast<VProjectInfo*>(peer));
            break;
        case VPeerInfo::Group:
            setPeerToGroup(qobject_cast<VGroupInfo*>(peer));
            break;
        case VPeerInfo::ProjectGroup:
            setPeerToProjectGroup(qobject_cast<VProjectGroup*>(peer));
            break;
        case VPeerInfo::Department:
            setPeerToDepartment(qobject_cast<VDepartment*>(peer));
            break;
        default:
            break;
    }
}

QString VChatRoom::getId() const
{
    return m_id;
}

VPeerInfo* VChatRoom::getPeer() const
{
    return m_peer.data();
}

QString VChatRoom::getPeerId() const
{
    return m_peer ? m_peer->id() : QString();
}

int VChatRoom::getPeerType() const
{
    return m_peer ? getChatRoomType(m_peer->peerType()) : SingleRoom;
}

int VChatRoom::getUnreadMessageCount() const
{
    return m_unreadMessageCount;
}

QDateTime VChatRoom::getLastModifyDate() const
{
    return m_lastModifyDate;
}

qint64 VChatRoom::lastModifyKey() const
{
    return m_lastModifyKey;
}

VFriendInfo* VChatRoom::peerToFriend() const
{
    return m_peerToFriend.data();
}

VGroupInfo* VChatRoom::peerToGroup() const
{
    return m_peerToGroup.data();
}

VProjectInfo* VChatRoom::peerToProject() const
{
    return m_peerToProject.data();
}

VCompanyInfo* VChatRoom::peerToCompany() const
{
    return m_peerToCompany.data();
}

VProjectGroup* VChatRoom::peerToProjectGroup() const
{
    return m_peerToProjectGroup.data();
}

VDepartment* VChatRoom::peerToDepartment() const
{
    return m_peerToDepartment.data();
}

bool VChatRoom::isActiveChatPage() const
{
    return m_isActiveChatPage;
}

int VChatRoom::isTop() const
{
    return m_isTop;
}

QString VChatRoom::lastMessageId() const
{
    return m_lastMessageId;
}

QString VChatRoom::lastMessage() const
{
    return m_lastMessage;
}

int VChatRoom::recordState() const
{
    return m_recordState;
}

int VChatRoom::convType() const
{
    return m_convType;
}

QString VChatRoom::convPeer() const
{
    return m_convPeer;
}

void VChatRoom::setPeerToFriend(VFriendInfo* arg)
{
    if (assignView(m_peerToFriend, arg))
        emit friendChanged(arg);
}

void VChatRoom::setPeerToGroup(VGroupInfo* arg)
{
    if (assignView(m_peerToGroup, arg))
        emit groupChanged(arg);
}

void VChatRoom::setPeerToProject(VProjectInfo* arg)
{
    if (assignView(m_peerToProject, arg))
        emit projectChanged(arg);
}

void VChatRoom::setPeerToCompany(VCompanyInfo* arg)
{
    if (assignView(m_peerToCompany, arg))
        emit companyChanged(arg);
}

void VChatRoom::setPeerToProjectGroup(VProjectGroup* arg)
{
    if (assignView(m_peerToProjectGroup, arg))
        emit projectGroupChanged(arg);
}

void VChatRoom::setPeerToDepartment(VDepartment* arg)
{
    if (assignView(m_peerToDepartment, arg))
        emit departmentChanged(arg);
}

void VChatRoom::markChanged()
{
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
}

void VChatRoom::setId(QString arg)
{
    if (!VEntityList::assign(m_id, arg))
        return;
    markChanged();
    emit idChanged(arg);
}

void VChatRoom::setUnreadMessageCount(int arg)
{
    if (m_unreadMessageCount == arg)
        return;
    const int old = m_unreadMessageCount;
    m_unreadMessageCount = arg;
    emit unreadMessageCountChanged(old, arg);
}

void VChatRoom::setIsActiveChatPage(bool arg)
{
    if (!VEntityList::assign(m_isActiveChatPage, arg))
        return;
    if (!arg && m_shownCount.loadAcquire() > 10)
        m_shownCount.storeRelease(10);
    emit isActiveChatPageChanged(arg);
}

void VChatRoom::setIsTop(int arg)
{
    if (!VEntityList::assign(m_isTop, arg))
        return;
    markChanged();
    emit isTopChanged(arg);
}

void VChatRoom::setLastModifyDate(QDateTime arg)
{
    m_lastModifyKey =
        arg.isValid() ? arg.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    VRecordState::edit(this, m_lastModifyDate, arg, m_recordState,
                       &VChatRoom::lastModifyDateChanged);
}

void VChatRoom::setLastMessage(QString arg)
{
    VEntityList::set(this, m_lastMessage, arg, &VChatRoom::lastMessageChanged);
}

void VChatRoom::setLastMessageId(QString arg)
{
    VEntityList::set(this, m_lastMessageId, arg, &VChatRoom::lastMessageIdChanged);
}

void VChatRoom::setRecordState(int arg)
{
    if (VRecordState::accept(m_recordState, arg))
        emit recordStateChanged();
}

void VChatRoom::setConvType(int arg)
{
    VEntityList::set(this, m_convType, arg, &VChatRoom::convTypeChanged);
}

void VChatRoom::setConvPeer(QString arg)
{
    VEntityList::set(this, m_convPeer, arg, &VChatRoom::convPeerChanged);
}

void VChatRoom::clearUnreadMessages(bool)
{
    setUnreadMessageCount(0);
    if (VChatHost* host = VChatHost::instance())
        host->refreshChatRoomUnreadCount();
}

QJsonObject VChatRoom::getJson(const QString& signedInUserId) const
{
    QJsonObject row{{QStringLiteral("Id"), m_id},
                    {QStringLiteral("IsTop"), m_isTop},
                    {QStringLiteral("LastModifyDate"), VUtils::dateTimeToJson(m_lastModifyDate)},
                    {QStringLiteral("RecordState"), m_recordState}};
    if (m_recordState != New)
        return row;
    row.insert(QStringLiteral("RecordState"), int(Replace));
    row.insert(QStringLiteral("PeerType"), m_peer ? int(m_peer->peerType()) : 0);
    row.insert(QStringLiteral("PeerId"), getPeerId());
    row.insert(QStringLiteral("CreatePersonId"), signedInUserId);
    row.insert(QStringLiteral("CreateDate"), VUtils::dateTimeToJson(QDateTime::currentDateTime()));
    return row;
}
