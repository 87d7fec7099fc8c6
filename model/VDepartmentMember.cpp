#include "VDepartmentMember.h"

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VEmployee.h"
#include "VUtils.h"

VDepartmentMember::VDepartmentMember(QObject* parent) : QObject(parent) {}

void VDepartmentMember::fillInfo(QJsonObject json)
{
    const QString employeeId = json.value(QLatin1String("EmployeeId")).toString();
    setId(json.value(QLatin1String("Id")).toString());
    setEmployeeId(employeeId);
    setIsLeader(json.value(QLatin1String("IsLeader")).toInt());
    setIsManager(json.value(QLatin1String("IsManager")).toInt());
    setItemIndex(json.value(QLatin1String("ItemIndex")).toInt());
    setJoinDate(VUtils::jsonToDateTime(json.value(QLatin1String("JoinDate")).toString()));
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    if (!employeeId.isEmpty()) {
        VCompanyInfo* company = m_parent ? m_parent->company() : nullptr;
        if (company)
            setEmployee(company->getEmployee(json, QStringLiteral("EmployeeId")));
    } else {
        setEmployee(nullptr);
    }
    if (VRecordState::markLoaded(m_recordState))
        emit recordStateChanged();
}

VDepartment* VDepartmentMember::parentDepartment() const
{
    return m_parent.data();
}
VEmployee* VDepartmentMember::employee() const
{
    return m_employee.data();
}
QString VDepartmentMember::id() const
{
    return m_id;
}
QString VDepartmentMember::employeeId() const
{
    return m_employeeId;
}
int VDepartmentMember::isLeader() const
{
    return m_isLeader;
}
int VDepartmentMember::isManager() const
{
    return m_isManager;
}
int VDepartmentMember::itemIndex() const
{
    return m_itemIndex;
}
QDateTime VDepartmentMember::joinDate() const
{
    return m_joinDate;
}
int VDepartmentMember::isHidePhone() const
{
    return m_isHidePhone;
}
QDateTime VDepartmentMember::createDate() const
{
    return m_createDate;
}
QString VDepartmentMember::createPersonId() const
{
    return m_createPersonId;
}
int VDepartmentMember::recordState() const
{
    return m_recordState;
}

void VDepartmentMember::setParent(VDepartment* parent)
{
    if (m_parent.data() == parent)
        return;
    if (m_parent && VRecordState::markModified(m_recordState))
        emit recordStateChanged();
    m_parent = parent;
    emit parentChanged();
}

void VDepartmentMember::setEmployee(VEmployee* employee)
{
    if (m_employee.data() == employee)
        return;
    m_employee = employee;
    emit employeeChanged();
}

void VDepartmentMember::setId(QString id)
{
    edit(m_id, id, &VDepartmentMember::idChanged);
}

void VDepartmentMember::setEmployeeId(QString employeeId)
{
    edit(m_employeeId, employeeId, &VDepartmentMember::employeeIdChanged);
}

void VDepartmentMember::setIsLeader(int isLeader)
{
    edit(m_isLeader, isLeader, &VDepartmentMember::isLeaderChanged);
}

void VDepartmentMember::setIsManager(int isManager)
{
    edit(m_isManager, isManager, &VDepartmentMember::isManagerChanged);
}

void VDepartmentMember::setItemIndex(int itemIndex)
{
    edit(m_itemIndex, itemIndex, &VDepartmentMember::itemIndexChanged);
}

void VDepartmentMember::setJoinDate(QDateTime joinDate)
{
    edit(m_joinDate, joinDate, &VDepartmentMember::joinDateChanged);
}

void VDepartmentMember::setIsHidePhone(int isHidePhone)
{
    edit(m_isHidePhone, isHidePhone, &VDepartmentMember::isHidePhoneChanged);
}

void VDepartmentMember::setCreateDate(QDateTime createDate)
{
    edit(m_createDate, createDate, &VDepartmentMember::createDateChanged);
}

void VDepartmentMember::setCreatePersonId(QString createPersonId)
{
    edit(m_createPersonId, createPersonId, &VDepartmentMember::createPersonIdChanged);
}

void VDepartmentMember::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}
