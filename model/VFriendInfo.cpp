/*
 * Derives a person's display name from the alias and the nickname, and stores the contact texts
 * read from JSON. Setters emit only on a real change, and the constructor forwards the nickname
 * and alias signals to nameChanged.
 */
#include "VFriendInfo.h"

VFriendInfo::VFriendInfo(QObject* parent) : VPeerInfo(Friend, parent)
{
    // The name is computed, so its signal has to be raised from both sources. It may fire without
    // a visible change: with an alias set, a new nickname emits nameChanged while name() still
    // returns the alias.
    connect(this, &VFriendInfo::nickChanged, this, &VPeerInfo::nameChanged);
    connect(this, &VFriendInfo::aliasChanged, this, &VPeerInfo::nameChanged);
    connect(this, &VPeerInfo::settingsChanged, this, &VFriendInfo::onSettingsChanged);
}

QString VFriendInfo::name() const
{
    return m_alias.isEmpty() ? m_nick : m_alias;
}

void VFriendInfo::fillInfo(QJsonObject json)
{
    // An empty object leaves the friend as it is, including the base class fields.
    if (json.isEmpty())
        return;
    VPeerInfo::fillInfo(json);
    setNick(boundedText(json, QStringLiteral("NickName")));
    setAlias(boundedText(json, QStringLiteral("RemarkName")));
    setMobilePhone(boundedText(json, QStringLiteral("MobilePhone")));
    setRemarkInfo(boundedText(json, QStringLiteral("RemarkInfo")));
}

QString VFriendInfo::nick() const
{
    return m_nick;
}
QString VFriendInfo::alias() const
{
    return m_alias;
}
QString VFriendInfo::mobilePhone() const
{
    return m_mobilePhone;
}
QString VFriendInfo::remarkInfo() const
{
    return m_remarkInfo;
}

// An empty hook: the slot is virtual, so the connection made in the constructor reaches a
// subclass's override.
void VFriendInfo::onSettingsChanged() {}

void VFriendInfo::setNick(QString nick)
{
    if (m_nick == nick)
        return;
    m_nick = nick;
    emit nickChanged();
}

void VFriendInfo::setAlias(QString alias)
{
    if (m_alias == alias)
        return;
    m_alias = alias;
    emit aliasChanged();
}

void VFriendInfo::setMobilePhone(QString mobilePhone)
{
    if (m_mobilePhone == mobilePhone)
        return;
    m_mobilePhone = mobilePhone;
    emit mobilePhoneChanged();
}

void VFriendInfo::setRemarkInfo(QString arg)
{
    if (m_remarkInfo == arg)
        return;
    m_remarkInfo = arg;
    emit remarkInfoChanged();
}
