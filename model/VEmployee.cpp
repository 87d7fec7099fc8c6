#include "VEmployee.h"

#include "VCompanyInfo.h"
#include "VEntityList.h"
#include "VPeerInfo.h"
#include "VUtils.h"

VEmployee::VEmployee(QObject* parent)
    : QObject(parent), m_company(qobject_cast<VCompanyInfo*>(parent))
{
}

void VEmployee::fillInfo(QJsonObject json)
{
    setId(json.value(QLatin1String("Id")).toString());
    setUserId(json.value(QLatin1String("UserId")).toString());
    setCode(json.value(QLatin1String("Code")).toString());
    setName(json.value(QLatin1String("Name")).toString());
    setSex(json.value(QLatin1String("Sex")).toInt());
    setPost(json.value(QLatin1String("Post")).toString());
    setMobilePhone(json.value(QLatin1String("MobilePhone")).toString());
    setEmail(json.value(QLatin1String("Email")).toString());
    setItemIndex(json.value(QLatin1String("ItemIndex")).toInt());
    setRole(json.value(QLatin1String("Role")).toInt());
    setState(json.value(QLatin1String("State")).toInt());
    setRemark(json.value(QLatin1String("Remark")).toString());
    setBindDate(VUtils::jsonToDateTime(json.value(QLatin1String("BindDate")).toString()));
    setBindPersonId(json.value(QLatin1String("BindPersonId")).toString());
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    if (VRecordState::markLoaded(m_recordState))
        emit recordStateChanged();
}

VCompanyInfo* VEmployee::company() const
{
    return m_company.data();
}
VPeerInfo* VEmployee::peer() const
{
    return m_peer.data();
}
QString VEmployee::id() const
{
    return m_id;
}
QString VEmployee::userId() const
{
    return m_userId;
}
QString VEmployee::code() const
{
    return m_code;
}
QString VEmployee::name() const
{
    return m_name;
}
int VEmployee::sex() const
{
    return m_sex;
}
QString VEmployee::post() const
{
    return m_post;
}
QString VEmployee::mobilePhone() const
{
    return m_mobilePhone;
}
QString VEmployee::email() const
{
    return m_email;
}
int VEmployee::itemIndex() const
{
    return m_itemIndex;
}
int VEmployee::role() const
{
    return m_role;
}
int VEmployee::state() const
{
    return m_state;
}
QString VEmployee::remark() const
{
    return m_remark;
}
QDateTime VEmployee::bindDate() const
{
    return m_bindDate;
}
QString VEmployee::bindPersonId() const
{
    return m_bindPersonId;
}
QDateTime VEmployee::createDate() const
{
    return m_createDate;
}
QString VEmployee::createPersonId() const
{
    return m_createPersonId;
}
int VEmployee::recordState() const
{
    return m_recordState;
}

QString VEmployee::faceImageCache() const
{
    return m_peer ? m_peer->faceImageCache() : QString();
}

void VEmployee::setPeer(VPeerInfo* peer)
{
    if (m_peer.data() == peer)
        return;
    m_peer = peer;
    emit peerChanged();
}

void VEmployee::setUserId(QString userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    setPeer(VEntityPeer::resolve(m_peer.data(), userId));
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged();
    emit userIdChanged();
}

void VEmployee::setId(QString id)
{
    edit(m_id, id, &VEmployee::idChanged);
}
void VEmployee::setCode(QString code)
{
    edit(m_code, code, &VEmployee::codeChanged);
}
void VEmployee::setName(QString name)
{
    edit(m_name, name, &VEmployee::nameChanged);
}
void VEmployee::setSex(int sex)
{
    edit(m_sex, sex, &VEmployee::sexChanged);
}
void VEmployee::setPost(QString post)
{
    edit(m_post, post, &VEmployee::postChanged);
}
void VEmployee::setEmail(QString email)
{
    edit(m_email, email, &VEmployee::emailChanged);
}
void VEmployee::setRole(int role)
{
    edit(m_role, role, &VEmployee::roleChanged);
}
void VEmployee::setState(int state)
{
    edit(m_state, state, &VEmployee::stateChanged);
}
void VEmployee::setRemark(QString remark)
{
    edit(m_remark, remark, &VEmployee::remarkChanged);
}

void VEmployee::setMobilePhone(QString mobilePhone)
{
    edit(m_mobilePhone, mobilePhone, &VEmployee::mobilePhoneChanged);
}

void VEmployee::setItemIndex(int itemIndex)
{
    edit(m_itemIndex, itemIndex, &VEmployee::itemIndexChanged);
}

void VEmployee::setBindDate(QDateTime bindDate)
{
    edit(m_bindDate, bindDate, &VEmployee::bindDateChanged);
}

void VEmployee::setBindPersonId(QString bindPersonId)
{
    edit(m_bindPersonId, bindPersonId, &VEmployee::bindPersonIdChanged);
}

void VEmployee::setCreateDate(QDateTime createDate)
{
    edit(m_createDate, createDate, &VEmployee::createDateChanged);
}

void VEmployee::setCreatePersonId(QString createPersonId)
{
    edit(m_createPersonId, createPersonId, &VEmployee::createPersonIdChanged);
}

void VEmployee::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}
