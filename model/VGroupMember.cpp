#include "VGroupMember.h"

#include "VGroupInfo.h"
#include "VPeerInfo.h"
#include "VUtils.h"

VGroupMember::VGroupMember(QObject* parent)
    : QObject(parent), m_group(qobject_cast<VGroupInfo*>(parent))
{
}

VGroupInfo* VGroupMember::group() const
{
    return m_group.data();
}
VPeerInfo* VGroupMember::peer() const
{
    return m_peer.data();
}
QString VGroupMember::peerId() const
{
    return m_peer ? m_peer->id() : QString();
}
QString VGroupMember::memberId() const
{
    return m_memberId;
}
QString VGroupMember::remarkName() const
{
    return m_remarkName;
}
int VGroupMember::memberType() const
{
    return m_memberType;
}
QDateTime VGroupMember::joinDate() const
{
    return m_joinDate;
}
QString VGroupMember::createPersonId() const
{
    return m_createPersonId;
}
QDateTime VGroupMember::createDate() const
{
    return m_createDate;
}
int VGroupMember::recordState() const
{
    return m_recordState;
}
bool VGroupMember::refreshed() const
{
    return m_refreshed;
}

QString VGroupMember::name() const
{
    return m_peer ? m_peer->name() : m_remarkName;
}

QJsonObject VGroupMember::getJson()
{
    QJsonObject json;
    json.insert(QStringLiteral("Id"), m_memberId);
    json.insert(QStringLiteral("RemarkName"), m_remarkName);
    json.insert(QStringLiteral("MemberType"), m_memberType);
    json.insert(QStringLiteral("JoinDate"), VUtils::dateTimeToJson(m_joinDate));
    json.insert(QStringLiteral("CreatePersonId"), m_createPersonId);
    json.insert(QStringLiteral("CreateDate"), VUtils::dateTimeToJson(m_createDate));
    return json;
}

void VGroupMember::fillInfo(QJsonObject json)
{
    setMemberId(json.value(QLatin1String("Id")).toString());
    QString remark;
    if (json.contains(QLatin1String("SourceRemarkName")))
        remark = json.value(QLatin1String("SourceRemarkName")).toString();
    else if (json.contains(QLatin1String("RemarkName")))
        remark = json.value(QLatin1String("RemarkName")).toString();
    setRemarkName(remark);
    setMemberType(json.contains(QLatin1String("MemberType"))
                      ? json.value(QLatin1String("MemberType")).toInt()
                      : 1);
    if (json.contains(QLatin1String("JoinDate")))
        setJoinDate(VUtils::jsonToDateTime(json.value(QLatin1String("JoinDate")).toString()));
    if (json.contains(QLatin1String("CreatePersonId")))
        setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    if (json.contains(QLatin1String("CreateDate")))
        setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    markLoaded();
}

void VGroupMember::markModified()
{
    if (m_recordState != 0)
        return;
    m_recordState = 2;
    emit recordStateChanged();
}

void VGroupMember::markLoaded()
{
    if (m_recordState == 0)
        return;
    m_recordState = 0;
    emit recordStateChanged();
}

void VGroupMember::setPeer(VPeerInfo* peer)
{
    if (m_peer.data() == peer)
        return;
    if (m_peer)
        disconnect(m_peer.data(), &VPeerInfo::nameChanged, this, &VGroupMember::nameChanged);
    if (peer)
        connect(peer, &VPeerInfo::nameChanged, this, &VGroupMember::nameChanged);
    m_peer = peer;
    emit peerChanged();
}

void VGroupMember::setMemberId(QString memberId)
{
    if (m_memberId == memberId)
        return;
    m_memberId = memberId;
    markModified();
    emit memberIdChanged();
}

void VGroupMember::setRemarkName(QString remarkName)
{
    if (m_remarkName == remarkName)
        return;
    m_remarkName = remarkName;
    markModified();
    // The name follows the remark name, and first, as through a connection made
    // at construction; emitted directly because a connection costs a few
    // hundred bytes on every member.
    emit nameChanged();
    emit remarkNameChanged();
}

void VGroupMember::setMemberType(int memberType)
{
    if (m_memberType == memberType)
        return;
    m_memberType = memberType;
    markModified();
    emit memberTypeChanged();
}

void VGroupMember::setJoinDate(QDateTime joinDate)
{
    if (m_joinDate == joinDate)
        return;
    m_joinDate = joinDate;
    markModified();
    emit joinDateChanged();
}

void VGroupMember::setCreatePersonId(QString createPersonId)
{
    if (m_createPersonId == createPersonId)
        return;
    m_createPersonId = createPersonId;
    markModified();
    emit createPersonIdChanged();
}

void VGroupMember::setCreateDate(QDateTime createDate)
{
    if (m_createDate == createDate)
        return;
    m_createDate = createDate;
    markModified();
    emit createDateChanged();
}

void VGroupMember::setName(QString name)
{
    setRemarkName(name);
}

void VGroupMember::setRecordState(int recordState)
{
    // A changed mark never overwrites the new or the to-be-deleted state.
    if (m_recordState == recordState || (recordState == 2 && m_recordState != 0))
        return;
    m_recordState = recordState;
    emit recordStateChanged();
}

void VGroupMember::setRefreshed(bool refreshed)
{
    if (m_refreshed == refreshed)
        return;
    m_refreshed = refreshed;
    emit refreshedChanged(refreshed);
}
