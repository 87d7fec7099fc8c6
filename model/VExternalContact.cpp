/*
 * Fills and edits one contact row while keeping its record state and its peer in step with the
 * fields. fillInfo sends a JSON row through the public setters and then marks the row loaded, so
 * that a later edit shows up as an update. The plain field setters share the edit helper, whereas
 * setUserId does the same steps by hand because it has to look up the peer in between.
 */
#include "VExternalContact.h"

#include "VCompanyInfo.h"
#include "VPeerInfo.h"
#include "VUtils.h"

// The cast gives null for a null parent or one that is not a VCompanyInfo, so company() may be
// null from the start.
VExternalContact::VExternalContact(QObject* parent)
    : QObject(parent), m_company(qobject_cast<VCompanyInfo*>(parent))
{
}

void VExternalContact::fillInfo(QJsonObject json)
{
    // A missing key reads as an empty string, so a partial object clears the text fields it leaves
    // out instead of keeping them.
    setId(json.value(QLatin1String("Id")).toString());
    setCompanyId(json.value(QLatin1String("CompanyId")).toString());
    setUserId(json.value(QLatin1String("UserId")).toString());
    setName(json.value(QLatin1String("Name")).toString());
    setMobilePhone(json.value(QLatin1String("MobilePhone")).toString());
    setPhone(json.value(QLatin1String("Phone")).toString());
    setCompanyName(json.value(QLatin1String("CompanyName")).toString());
    setPosition(json.value(QLatin1String("Position")).toString());
    setAddress(json.value(QLatin1String("Address")).toString());
    setMem(json.value(QLatin1String("Mem")).toString());
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    // Has to follow the setters, since they can mark a loaded row as changed. Refilling a loaded
    // row with a new name takes the state from 0 to 2 and back to 0, with two recordStateChanged
    // signals; a fresh row goes from 1 to 0 with one.
    if (VRecordState::markLoaded(m_recordState))
        emit recordStateChanged();
}

VCompanyInfo* VExternalContact::company() const
{
    return m_company.data();
}
VPeerInfo* VExternalContact::peer() const
{
    return m_peer.data();
}
QString VExternalContact::id() const
{
    return m_id;
}
QString VExternalContact::companyId() const
{
    return m_companyId;
}
QString VExternalContact::userId() const
{
    return m_userId;
}
QString VExternalContact::name() const
{
    return m_name;
}
QString VExternalContact::mobilePhone() const
{
    return m_mobilePhone;
}
QString VExternalContact::phone() const
{
    return m_phone;
}
QString VExternalContact::companyName() const
{
    return m_companyName;
}
QString VExternalContact::position() const
{
    return m_position;
}
QString VExternalContact::address() const
{
    return m_address;
}
QString VExternalContact::mem() const
{
    return m_mem;
}
QDateTime VExternalContact::createDate() const
{
    return m_createDate;
}
QString VExternalContact::createPersonId() const
{
    return m_createPersonId;
}
int VExternalContact::recordState() const
{
    return m_recordState;
}

void VExternalContact::setPeer(VPeerInfo* peer)
{
    if (m_peer.data() == peer)
        return;
    // The record state is left alone: the peer is derived from the user id and is not a field of
    // the row.
    m_peer = peer;
    emit peerChanged();
}

void VExternalContact::setUserId(QString userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    // Runs before userIdChanged, so a slot on that signal already sees the result of the lookup.
    // If the lookup finds nothing for a non-empty id, resolve returns the current peer and setPeer
    // does nothing.
    setPeer(VEntityPeer::resolve(m_peer.data(), userId));
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
    emit userIdChanged();
}

void VExternalContact::setId(QString id)
{
    edit(m_id, id, &VExternalContact::idChanged);
}
void VExternalContact::setName(QString name)
{
    edit(m_name, name, &VExternalContact::nameChanged);
}
void VExternalContact::setMem(QString mem)
{
    edit(m_mem, mem, &VExternalContact::memChanged);
}

void VExternalContact::setCompanyId(QString companyId)
{
    edit(m_companyId, companyId, &VExternalContact::companyIdChanged);
}

void VExternalContact::setMobilePhone(QString mobilePhone)
{
    edit(m_mobilePhone, mobilePhone, &VExternalContact::mobilePhoneChanged);
}

void VExternalContact::setPhone(QString phone)
{
    edit(m_phone, phone, &VExternalContact::phoneChanged);
}

void VExternalContact::setCompanyName(QString companyName)
{
    edit(m_companyName, companyName, &VExternalContact::companyNameChanged);
}

void VExternalContact::setPosition(QString position)
{
    edit(m_position, position, &VExternalContact::positionChanged);
}

void VExternalContact::setAddress(QString address)
{
    edit(m_address, address, &VExternalContact::addressChanged);
}

void VExternalContact::setCreateDate(QDateTime createDate)
{
    edit(m_createDate, createDate, &VExternalContact::createDateChanged);
}

void VExternalContact::setCreatePersonId(QString createPersonId)
{
    edit(m_createPersonId, createPersonId, &VExternalContact::createPersonIdChanged);
}

void VExternalContact::setRecordState(int recordState)
{
    // From state 1 a request for 2 is refused, so a new row is not taken for an update; a request
    // for 0 or 3 is accepted.
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}
