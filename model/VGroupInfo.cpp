/*
 * Keeps a group's ordered member list together with two lookups, by user id and by member id, and
 * reports changes to it through signals. addMember takes a JSON row, reuses the member known under
 * its id or creates one, and hands it to insertMember or moveMember. Removal takes a member out of
 * the lookups and the list before the signals go out, and deletes it later. The shown name joins
 * the owner's name with the group's own.
 */
#include "VGroupInfo.h"

#include <QJsonArray>

#include "VEntityHost.h"
#include "VGroupMember.h"
#include "VUtils.h"

namespace {
// Searches by value rather than by key, so an entry is found even if the member's id has changed
// since it was inserted. The cost is a pass over the whole hash.
void dropValue(QHash<QString, VGroupMember*>& index, VGroupMember* member)
{
    for (auto it = index.begin(); it != index.end();) {
        if (it.value() == member)
            it = index.erase(it);
        else
            ++it;
    }
}
}  // namespace

VGroupInfo::VGroupInfo(QObject* parent, VGroupInfo* owner)
    : VPeerInfo(Group, parent), m_owner(owner)
{
    // Lets VGroupMember pointers, such as the one memberIncrease carries, travel through queued
    // connections and QVariant.
    qRegisterMetaType<VGroupMember*>();
    connect(this, &VPeerInfo::nameChanged, this, &VGroupInfo::showNameChanged);
    connect(this, &VGroupInfo::ownerChanged, this, &VGroupInfo::showNameChanged);
}

VGroupInfo::~VGroupInfo()
{
    // The guarded pointer is null when the owner was destroyed first, and then there is no
    // connection left to cut.
    if (m_owner)
        disconnect(m_owner.data(), &VPeerInfo::nameChanged, this, &VGroupInfo::showNameChanged);
}

VPeerInfo* VGroupInfo::findPeer(const QString& userId)
{
    VEntityHost* host = VEntityHost::instance();
    return host ? host->sharedPeer(userId) : nullptr;
}

void VGroupInfo::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    const QString txGroupId = json.value(QLatin1String("TXGroupId")).toString();
    // Keeps what follows the last '#': "ab#12" gives "12". Without a '#', lastIndexOf returns -1,
    // so mid starts at 0 and the whole id is used.
    setAccount(txGroupId.mid(txGroupId.lastIndexOf(QLatin1Char('#')) + 1));
    setTXUserId(txGroupId);
    setName(json.value(QLatin1String("Name")).toString());
    setLastModifyDate(
        VUtils::jsonToDateTime(json.value(QLatin1String("LastModifyDate")).toString()));
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
}

int VGroupInfo::memberCount() const
{
    return m_members.count();
}
QString VGroupInfo::announcement() const
{
    return m_announcement;
}
QDateTime VGroupInfo::lastModifyDate() const
{
    return m_lastModifyDate;
}
QString VGroupInfo::createPersonId() const
{
    return m_createPersonId;
}
QDateTime VGroupInfo::createDate() const
{
    return m_createDate;
}
int VGroupInfo::memberLoadState() const
{
    return m_memberLoadState;
}
VGroupInfo* VGroupInfo::owner() const
{
    return m_owner.data();
}
QList<VGroupMember*> VGroupInfo::members() const
{
    return m_members;
}

QString VGroupInfo::createPersonName() const
{
    // Looked up on first use and then kept until setCreatePersonId clears it. A peer without a
    // name leaves the cache empty, so the next call tries again.
    if (m_createPersonName.isEmpty() && !m_createPersonId.isEmpty()) {
        if (VPeerInfo* peer = findPeer(m_createPersonId))
            m_createPersonName = peer->name();
    }
    return m_createPersonName;
}

QString VGroupInfo::showName() const
{
    if (!m_owner)
        return name();
    const QString ownerName = m_owner->name();
    const QString ownName = name();
    // With only one part known the answer is empty rather than a name with a dangling dash. Owner
    // "Site" and own name "Plan" give "Site-Plan".
    if (ownerName.isEmpty() || ownName.isEmpty())
        return QString();
    return ownerName + QLatin1Char('-') + ownName;
}

VGroupMember* VGroupInfo::refreshPeer(QString userId, VPeerType peerType)
{
    VGroupMember* member = m_membersByUserId.value(userId);
    if (!member)
        return nullptr;
    // peerType is only compared; the new peer is whatever the host holds for the user id. A member
    // without a peer is left as it is.
    if (member->peer() && member->peer()->peerType() != peerType)
        member->setPeer(findPeer(userId));
    return member;
}

QJsonObject VGroupInfo::getMembersJson()
{
    QJsonArray rows;
    for (VGroupMember* member : qAsConst(m_members)) {
        // State 0 rows are left out, so the answer holds an empty Rows array when no member has
        // another state.
        if (member->recordState() != 0)
            rows.append(member->getJson());
    }
    return QJsonObject{{QStringLiteral("Rows"), rows}};
}

VGroupMember* VGroupInfo::createMember()
{
    // The group as parent owns the member, so members still present are deleted along with the
    // group.
    return new VGroupMember(this);
}

VGroupMember* VGroupInfo::addMember(QJsonObject json, int index)
{
    const int memberType = json.value(QLatin1String("MemberType")).toInt();
    VPeerInfo* peer = nullptr;
    VGroupMember* member = nullptr;
    if (memberType != 0) {
        const QString userId = json.value(QLatin1String("UserId")).toString();
        peer = findPeer(userId);
        member = m_membersByUserId.value(userId);
    } else {
        // An informal member has no peer; it is known by its member id only.
        member = m_membersByMemberId.value(json.value(QLatin1String("Id")).toString());
    }
    if (member) {
        // The peer and the row data are set before insertMember, because it reads the peer and
        // both ids to build the lookup entries.
        member->setPeer(peer);
        member->fillInfo(json);
        // An index of -1 leaves a listed member in its place, as moveMember ignores it, whereas
        // insertMember appends for the same index.
        if (m_members.contains(member))
            moveMember(member, index);
        else
            insertMember(index, member);
        return member;
    }
    member = createMember();
    member->setPeer(peer);
    member->fillInfo(json);
    insertMember(index, member);
    return member;
}

void VGroupInfo::removeMember(VGroupMember* member)
{
    if (!member || m_members.isEmpty())
        return;
    const int position = m_members.indexOf(member);
    if (position < 0)
        return;
    // Both lookups and the list are updated before any signal, so slots never find the leaving
    // member there. deleteLater keeps the object itself valid while directly connected slots run.
    dropValue(m_membersByUserId, member);
    dropValue(m_membersByMemberId, member);
    m_members.removeAt(position);
    emit memberCountChanged(m_members.count());
    emit memberReduce(position);
    member->deleteLater();
}

void VGroupInfo::setAnnouncement(QString arg)
{
    if (m_announcement == arg)
        return;
    m_announcement = arg;
    emit announcementChanged(arg);
}

void VGroupInfo::setLastModifyDate(QDateTime lastModifyDate)
{
    if (m_lastModifyDate == lastModifyDate)
        return;
    m_lastModifyDate = lastModifyDate;
    emit lastModifyDateChanged(lastModifyDate);
}

void VGroupInfo::setCreateDate(QDateTime createDate)
{
    if (m_createDate == createDate)
        return;
    m_createDate = createDate;
    emit createDateChanged(createDate);
}

void VGroupInfo::setMemberLoadState(int value)
{
    if (m_memberLoadState == value)
        return;
    m_memberLoadState = value;
    emit memberLoadStateChanged(value);
}

void VGroupInfo::setCreatePersonId(QString createPersonId)
{
    if (m_createPersonId == createPersonId)
        return;
    m_createPersonId = createPersonId;
    // Cleared before the signals, so a slot that reads createPersonName gets the name for the new
    // id.
    m_createPersonName.clear();
    emit createPersonIdChanged(createPersonId);
    emit createPersonNameChanged();
}

VGroupMember* VGroupInfo::addMember(QJsonObject json)
{
    return addMember(json, -1);
}

VGroupMember* VGroupInfo::getMembers(int index)
{
    if (index < 0 || index >= m_members.count())
        return nullptr;
    return m_members.at(index);
}

VGroupMember* VGroupInfo::getMemberById(QString id)
{
    // The id is a user id; a member inserted without a peer is not found here, only through its
    // member id.
    return m_membersByUserId.value(id);
}

VGroupMember* VGroupInfo::getMemberByMemberId(QString memberId)
{
    return m_membersByMemberId.value(memberId);
}

VGroupMember* VGroupInfo::getMemberByInfo(VPeerInfo* info)
{
    if (!info)
        return nullptr;
    return m_membersByUserId.value(info->id());
}

void VGroupInfo::insertMember(int index, VGroupMember* member)
{
    // A member listed twice would be deleted while still listed.
    if (!member || m_members.contains(member))
        return;
    // The announced index can differ from the one asked for. With 3 members, index 9 is announced
    // as 3, while -1 is passed on as -1, which receivers have to read as an append.
    int announced = index;
    if (index < 0) {
        m_members.append(member);
    } else if (index > m_members.count()) {
        announced = m_members.count();
        m_members.append(member);
    } else {
        m_members.insert(index, member);
    }
    if (member->peer())
        m_membersByUserId.insert(member->peerId(), member);
    m_membersByMemberId.insert(member->memberId(), member);
    emit memberCountChanged(m_members.count());
    emit memberIncrease(announced, member);
}

void VGroupInfo::removeMemberById(QString id)
{
    if (VGroupMember* member = m_membersByUserId.value(id))
        removeMember(member);
}

void VGroupInfo::removeMemberByInfo(VPeerInfo* info)
{
    if (info)
        removeMemberById(info->id());
}

void VGroupInfo::clearMembers()
{
    // Each member is only scheduled for deletion, and no memberReduce is sent for it; memberClear
    // covers them all and is emitted even if the list was already empty.
    while (!m_members.isEmpty())
        m_members.takeFirst()->deleteLater();
    m_membersByUserId.clear();
    m_membersByMemberId.clear();
    emit memberCountChanged(0);
    emit memberClear();
}

void VGroupInfo::moveMember(VGroupMember* member, int pos)
{
    // Unlike insertMember, a position past the end is refused, not clamped. pos is the final
    // index: moving A to 2 in A, B, C gives B, C, A.
    if (pos < 0 || pos >= m_members.count())
        return;
    const int from = m_members.indexOf(member);
    if (from < 0 || from == pos)
        return;
    m_members.move(from, pos);
    emit memberMove(from, pos);
}

QString VGroupInfo::getCreateDateStr()
{
    // An invalid date gives an empty string.
    return m_createDate.toString(QStringLiteral("yyyy-MM-dd"));
}

bool VGroupInfo::memberLoaded()
{
    // Only exactly 3 counts as loaded; a higher value does not.
    return m_memberLoadState == 3;
}

void VGroupInfo::setOwner(VGroupInfo* owner)
{
    // Null is ignored, so an owner can be replaced here but not removed.
    if (!owner || m_owner.data() == owner)
        return;
    // The old owner must be disconnected before m_owner is overwritten; otherwise its renames
    // would go on emitting showNameChanged here.
    if (m_owner)
        disconnect(m_owner.data(), &VPeerInfo::nameChanged, this, &VGroupInfo::showNameChanged);
    connect(owner, &VPeerInfo::nameChanged, this, &VGroupInfo::showNameChanged);
    m_owner = owner;
    emit ownerChanged();
}
