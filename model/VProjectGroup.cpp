/*
 * Fills and serves the group of people that belongs to a project, adding four fields to
 * VGroupInfo. fillInfo runs the base part first and then its own setters, and the manager is
 * looked up through the owning project.
 */
#include "VProjectGroup.h"

#include "VEntityList.h"
#include "VProjectInfo.h"
#include "VProjectMember.h"

VProjectGroup::VProjectGroup(QObject* parent, VGroupInfo* owner) : VGroupInfo(parent, owner)
{
    setPeerType(ProjectGroup);
}

void VProjectGroup::fillInfo(QJsonObject json)
{
    VGroupInfo::fillInfo(json);
    setInnerCode(json.value(QLatin1String("InnerCode")).toString());
    setBriefName(json.value(QLatin1String("BriefName")).toString());
    setState(json.value(QLatin1String("State")).toInt());
    setItemIndex(json.value(QLatin1String("ItemIndex")).toInt());
}

QString VProjectGroup::innerCode() const
{
    return m_innerCode;
}
QString VProjectGroup::briefName() const
{
    return m_briefName;
}
int VProjectGroup::state() const
{
    return m_state;
}
int VProjectGroup::itemIndex() const
{
    return m_itemIndex;
}

VGroupMember* VProjectGroup::createMember()
{
    // Members made through this factory are VProjectMember objects, which getProjectMember relies
    // on for its cast.
    return new VProjectMember(this);
}

void VProjectGroup::setInnerCode(QString innerCode)
{
    VEntityList::set(this, m_innerCode, innerCode, &VProjectGroup::innerCodeChanged);
}

void VProjectGroup::setBriefName(QString briefName)
{
    VEntityList::set(this, m_briefName, briefName, &VProjectGroup::briefNameChanged);
}

void VProjectGroup::setState(int state)
{
    VEntityList::set(this, m_state, state, &VProjectGroup::stateChanged);
}

void VProjectGroup::setItemIndex(int itemIndex)
{
    VEntityList::set(this, m_itemIndex, itemIndex, &VProjectGroup::itemIndexChanged);
}

VProjectMember* VProjectGroup::getProjectMember(VGroupMember* member)
{
    // Null for a null member or one of another class.
    return qobject_cast<VProjectMember*>(member);
}

VProjectInfo* VProjectGroup::getProject()
{
    return qobject_cast<VProjectInfo*>(owner());
}

QString VProjectGroup::getManagerUserId()
{
    VProjectInfo* project = getProject();
    // The project's manager is returned even when empty; only a group without a VProjectInfo owner
    // falls back to createPersonId.
    return project ? project->managerUserId() : createPersonId();
}
