// A project's groups and the people reached through them.
#include "VProjectInfo.h"

#include "VEntityHost.h"
#include "VEntityList.h"
#include "VGroupMember.h"
#include "VProjectGroup.h"
#include "VProjectMember.h"

int VProjectInfo::projectGroupCount() const
{
    return m_projectGroups.count();
}

QList<VProjectGroup*>& VProjectInfo::projectGroups()
{
    return m_projectGroups;
}

// -- project groups

void VProjectInfo::addProjectGroup(VProjectGroup* projectGroup, int index)
{
    insertProjectGroup(index, projectGroup);
}

void VProjectInfo::addProjectGroup(VProjectGroup* projectGroup)
{
    insertProjectGroup(-1, projectGroup);
}

VProjectGroup* VProjectInfo::addProjectGroup(QJsonObject json, int index)
{
    const QString id = json.value(QLatin1String("Id")).toString();
    if (VProjectGroup* group = m_projectGroupsById.value(id)) {
        group->fillInfo(json);
        if (index >= 0 && index < m_projectGroups.count()) {
            const int from = VEntityList::move(m_projectGroups, group, index);
            if (from >= 0)
                emit projectGroupMove(from, index);
        }
        return group;
    }
    auto* group = new VProjectGroup(this, this);
    group->setLoginAccount(loginAccount());
    group->setId(id);
    group->fillInfo(json);
    insertProjectGroup(index, group);
    return group;
}

VProjectGroup* VProjectInfo::addProjectGroup(QJsonObject json)
{
    return addProjectGroup(json, -1);
}

VProjectGroup* VProjectInfo::getProjectGroup(int index)
{
    return VEntityList::at(m_projectGroups, index);
}

VProjectGroup* VProjectInfo::getProjectGroupById(QString id)
{
    return m_projectGroupsById.value(id);
}

void VProjectInfo::insertProjectGroup(int index, VProjectGroup* projectGroup)
{
    if (!projectGroup)
        return;
    if (!projectGroup->owner())
        projectGroup->setOwner(this);
    VEntityList::insert(m_projectGroups, index, projectGroup);
    m_projectGroupsById.insert(projectGroup->id(), projectGroup);
    emit projectGroupCountChanged(m_projectGroups.count());
    emit projectGroupIncrease(index, projectGroup);
}

void VProjectInfo::removeProjectGroup(VProjectGroup* projectGroup)
{
    if (!projectGroup)
        return;
    if (m_projectGroupsById.value(projectGroup->id()) == projectGroup)
        m_projectGroupsById.remove(projectGroup->id());
    const int position = VEntityList::take(m_projectGroups, projectGroup);
    projectGroup->deleteLater();
    emit projectGroupCountChanged(m_projectGroups.count());
    emit projectGroupReduce(position);
}

void VProjectInfo::removeProjectGroupById(QString id)
{
    if (VProjectGroup* group = m_projectGroupsById.value(id))
        removeProjectGroup(group);
}

void VProjectInfo::clearProjectGroups()
{
    if (m_projectGroups.isEmpty())
        return;
    while (!m_projectGroups.isEmpty())
        m_projectGroups.takeFirst()->deleteLater();
    m_projectGroupsById.clear();
    emit projectGroupCountChanged(0);
    emit projectGroupClear();
}

void VProjectInfo::moveProjectGroup(VProjectGroup* projectGroup, int pos)
{
    const int from = VEntityList::move(m_projectGroups, projectGroup, pos);
    if (from >= 0)
        emit projectGroupMove(from, pos);
}

// -- people through the project groups

QString VProjectInfo::getMemberName(QString peerId)
{
    if (groupLoadState() != 3) {
        if (VEntityHost* host = VEntityHost::instance())
            host->refreshProjectGroupList(this);
        return QString();
    }
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(peerId))
            return member->name();
    }
    return QString();
}

QString VProjectInfo::getMemberRemarkName(QString peerId)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(peerId))
            return member->remarkName();
    }
    return QString();
}

int VProjectInfo::getMemberRole(QString peerId)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (auto* member = qobject_cast<VProjectMember*>(group->getMemberById(peerId)))
            return member->role();
    }
    return 0;
}

void VProjectInfo::setMemberRemarkName(QString peerId, QString remarkName)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(peerId))
            member->setRemarkName(remarkName);
    }
}

void VProjectInfo::setMemberRole(QString peerId, int role)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (auto* member = qobject_cast<VProjectMember*>(group->getMemberById(peerId)))
            member->setRole(role);
    }
}

VPeerInfo* VProjectInfo::getPeerById(QString id)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(id))
            return member->peer();
    }
    return nullptr;
}

bool VProjectInfo::groupLoaded()
{
    return groupLoadState() == 3;
}
