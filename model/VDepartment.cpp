/*
 * Keeps one node of a company's department tree: its fields, child departments, members and the
 * employees of its subtree. addDepartment() and addMember() take JSON rows, refresh an object
 * already known or create one, and pass new entries to the insert methods, which update the lists
 * before emitting signals. The company is the shared registry, so departments and employees are
 * looked up there by id and then narrowed to this node. Employee changes climb the parent chain so
 * that ancestors follow. Removed children and members are deleted, whereas employees are merely
 * unlisted.
 */
#include "VDepartment.h"

#include "VCompanyInfo.h"
#include "VCompareUtils.h"
#include "VDepartmentMember.h"
#include "VEmployee.h"
#include "VUtils.h"

// A free function, so that it can be passed as the comparator of the index searches below.
int compareDepartmentByItemIndex(VDepartment* a, VDepartment* b)
{
    return VUtils::compareDepartments(a, b);
}

VDepartment::VDepartment(QObject* parent) : VDepartment(nullptr, parent) {}

VDepartment::VDepartment(VCompanyInfo* company, QObject* parent)
    : VPeerInfo(Department, parent), m_company(company)
{
    // Registration lets these pointer types travel in a QVariant and as arguments of queued
    // signals; repeating it for a further department has no additional effect.
    qRegisterMetaType<VCompanyInfo*>();
    qRegisterMetaType<VDepartment*>();
    qRegisterMetaType<VDepartmentMember*>();
    qRegisterMetaType<VEmployee*>();
    // The id is copied at this moment; a later setCompany() leaves m_companyId as it is.
    if (company)
        m_companyId = company->id();
}

void VDepartment::fillInfo(QJsonObject json)
{
    VPeerInfo::fillInfo(json);
    setName(json.value(QLatin1String("Name")).toString());
    const QString txGroupId = json.value(QLatin1String("TXGroupId")).toString();
    setTXUserId(txGroupId);
    // Keeps what follows the last '#': in "a#b#42" it is at index 3, and mid(4) gives "42".
    // Without a '#', lastIndexOf() returns -1, so mid(0) keeps the whole text.
    applyAccount(txGroupId.mid(txGroupId.lastIndexOf(QLatin1Char('#')) + 1));
    setCompanyId(json.value(QLatin1String("CompanyId")).toString());
    setDepartmentType(json.value(QLatin1String("Type")).toInt());
    setCode(json.value(QLatin1String("Code")).toString());
    setLevelCode(json.value(QLatin1String("LevelCode")).toString());
    setAlias(json.value(QLatin1String("Alias")).toString());
    setDescreption(json.value(QLatin1String("Description")).toString());
    setItemIndex(json.value(QLatin1String("ItemIndex")).toInt());
    setState(json.value(QLatin1String("State")).toInt());
    // toInt() reads JSON numbers only, so a row holding true here would give 0; the same goes for
    // IsChat below.
    setIsHideDepartment(json.value(QLatin1String("IsHideDepartment")).toInt());
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    // Comes after the last setter that goes through edit(). The three setters below use assign()
    // on their own field and do not touch m_recordState.
    if (VRecordState::markLoaded(m_recordState))
        emit recordStateChanged();
    setIsChat(json.value(QLatin1String("IsChat")).toInt());
    setShowMemberCount(json.value(QLatin1String("MemberCount")).toInt());
    setShowEmployeeCount(json.value(QLatin1String("ChildMemberCount")).toInt());
}

VCompanyInfo* VDepartment::company() const
{
    return m_company.data();
}
VDepartment* VDepartment::parentDepartment() const
{
    return m_parent.data();
}
QString VDepartment::companyId() const
{
    return m_companyId;
}
int VDepartment::departmentType() const
{
    return m_departmentType;
}
QString VDepartment::code() const
{
    return m_code;
}
QString VDepartment::levelCode() const
{
    return m_levelCode;
}
QString VDepartment::alias() const
{
    return m_alias;
}
QString VDepartment::description() const
{
    return m_description;
}
int VDepartment::itemIndex() const
{
    return m_itemIndex;
}
int VDepartment::state() const
{
    return m_state;
}
int VDepartment::isHideDepartment() const
{
    return m_isHideDepartment;
}
QDateTime VDepartment::createDate() const
{
    return m_createDate;
}
QString VDepartment::createPersonId() const
{
    return m_createPersonId;
}
int VDepartment::departmentCount() const
{
    return m_departments.count();
}
int VDepartment::memberCount() const
{
    return m_members.count();
}
int VDepartment::memberLoadState() const
{
    return m_memberLoadState;
}
int VDepartment::employeeCount() const
{
    return m_employees.count();
}
int VDepartment::showEmployeeCount() const
{
    return m_showEmployeeCount;
}
int VDepartment::isChat() const
{
    return m_isChat;
}
int VDepartment::recordState() const
{
    return m_recordState;
}
QList<VDepartment*> VDepartment::departments() const
{
    return m_departments;
}
QList<VDepartmentMember*> VDepartment::members() const
{
    return m_members;
}
QList<VEmployee*> VDepartment::employees() const
{
    return m_employees;
}

int VDepartment::showMemberCount() const
{
    // Until the load state is 3 the number from the row is shown: with MemberCount 8 and nothing
    // loaded the answer is 8. At state 3 with 7 members in the list it is 7.
    return m_memberLoadState == 3 ? m_members.count() : m_showMemberCount;
}

void VDepartment::resortDepartment(VDepartment* department)
{
    const int from = m_departments.indexOf(department);
    // A department that is not a child of this one is ignored.
    if (from < 0)
        return;
    const int to =
        VUtils::getSortedInsertIndex(m_departments, department, compareDepartmentByItemIndex);
    // Reorders the list without emitting departmentMove, unlike moveDepartment().
    if (to != from)
        m_departments.move(from, to);
}

void VDepartment::setCompany(VCompanyInfo* company)
{
    if (m_company.data() == company)
        return;
    m_company = company;
    emit companyChanged();
}

// Maintains two relations, the department parent in m_parent and the Qt owner. It takes this
// department out of the former parent's list but does not enter it into the new one;
// insertDepartment() does that.
void VDepartment::setParent(VDepartment* parent)
{
    if (m_parent.data() == parent)
        return;
    if (VDepartment* old = m_parent.data()) {
        // Only leaving an existing parent counts as a modification, so a first placement does not
        // alter the record state.
        if (VRecordState::markModified(m_recordState))
            emit recordStateChanged();
        // The former parent must not keep listing a department it no longer owns.
        const int index = VEntityList::take(old->m_departments, this);
        if (index >= 0) {
            // Slots connected to these signals run while parentDepartment() still returns the
            // former parent.
            emit old->departmentCountChanged();
            emit old->departmentReduce(index);
        }
    }
    m_parent = parent;
    // With a null parent the Qt owner stays what it was, so a detached department does not become
    // ownerless.
    if (parent)
        QObject::setParent(parent);
    emit parentChanged();
}

void VDepartment::setCompanyId(QString companyId)
{
    if (VEntityList::assign(m_companyId, companyId))
        emit companyIdChanged();
}

void VDepartment::setDepartmentType(int type)
{
    edit(m_departmentType, type, &VDepartment::departmentTypeChanged);
}

void VDepartment::setCode(QString code)
{
    edit(m_code, code, &VDepartment::codeChanged);
}

void VDepartment::setLevelCode(QString levelCode)
{
    edit(m_levelCode, levelCode, &VDepartment::levelCodeChanged);
}

void VDepartment::setAlias(QString alias)
{
    edit(m_alias, alias, &VDepartment::aliasChanged);
}

void VDepartment::setDescreption(QString description)
{
    edit(m_description, description, &VDepartment::descriptionChanged);
}

void VDepartment::setItemIndex(int itemIndex)
{
    edit(m_itemIndex, itemIndex, &VDepartment::itemIndexChanged);
}

void VDepartment::setState(int state)
{
    edit(m_state, state, &VDepartment::stateChanged);
}

void VDepartment::setIsHideDepartment(int isHideDepartment)
{
    edit(m_isHideDepartment, isHideDepartment, &VDepartment::isHideDepartmentChanged);
}

void VDepartment::setCreateDate(QDateTime createDate)
{
    edit(m_createDate, createDate, &VDepartment::createDateChanged);
}

void VDepartment::setCreatePersonId(QString createPersonId)
{
    edit(m_createPersonId, createPersonId, &VDepartment::createPersonIdChanged);
}

void VDepartment::setIsChat(int isChat)
{
    if (VEntityList::assign(m_isChat, isChat))
        emit isChatChanged();
}

void VDepartment::setShowMemberCount(int showMemberCount)
{
    if (VEntityList::assign(m_showMemberCount, showMemberCount))
        emit showMemberCountChanged();
}

void VDepartment::setShowEmployeeCount(int showEmployeeCount)
{
    if (VEntityList::assign(m_showEmployeeCount, showEmployeeCount))
        emit showEmployeeCountChanged();
}

void VDepartment::setMemberLoadState(int memberLoadState)
{
    if (!VEntityList::assign(m_memberLoadState, memberLoadState))
        return;
    emit memberLoadStateChanged();
    // showMemberCount() switches to the size of m_members at state 3, so its value can change
    // although setShowMemberCount() was not called.
    if (memberLoadState == 3)
        emit showMemberCountChanged();
}

void VDepartment::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged();
}

// ---- child departments

VDepartment* VDepartment::addDepartment(QJsonObject json, int index)
{
    Q_UNUSED(index)  // children stay sorted by itemIndex
    const QString id = json.value(QLatin1String("Id")).toString();
    // The company may already hold this department under another parent; that object is reused and
    // moved here instead of being duplicated.
    VDepartment* department = m_company ? m_company->getDepartment(id) : nullptr;
    if (department) {
        // Must precede the position search, because the row may bring a new itemIndex.
        department->fillInfo(json);
        // A department never becomes a child of itself or of its own subtree.
        for (VDepartment* d = this; d; d = d->parentDepartment()) {
            // If this is C below B below A, a row for A walks C, B, A and ends here: A has its new
            // fields but stays where it is. Accepting it as a child would close a loop, and the
            // walks along parentDepartment() would not end.
            if (d == department)
                return department;
        }
        const int position =
            VUtils::getSortedInsertIndex(m_departments, department, compareDepartmentByItemIndex);
        if (m_departments.contains(department)) {
            moveDepartment(department, position);
        } else {
            // Leaves the former parent's list, if there is one, before joining this list; the
            // setParent() inside insertDepartment() then finds nothing to change.
            department->setParent(this);
            insertDepartment(position, department);
        }
        return department;
    }
    // So far this is just the Qt owner and m_parent is null. The setParent() in insertDepartment()
    // therefore sees no former parent and does not mark the newly loaded record modified.
    department = new VDepartment(m_company.data(), this);
    department->setLoginAccount(loginAccount());
    department->setId(id);
    // The search below compares itemIndex, so the fields have to be filled first.
    department->fillInfo(json);
    insertDepartment(
        VUtils::binarySearchIndex(m_departments, department, compareDepartmentByItemIndex),
        department);
    return department;
}

VDepartment* VDepartment::addDepartment(QJsonObject json)
{
    return addDepartment(json, -1);
}

void VDepartment::addDepartment(VDepartment* department, int index)
{
    Q_UNUSED(index)
    if (!department || m_departments.contains(department))
        return;
    department->setParent(this);
    insertDepartment(
        VUtils::getSortedInsertIndex(m_departments, department, compareDepartmentByItemIndex),
        department);
}

void VDepartment::addDepartment(VDepartment* department)
{
    addDepartment(department, -1);
}

VDepartment* VDepartment::getDepartment(int index)
{
    return VEntityList::at(m_departments, index);
}

VDepartment* VDepartment::getDepartmentById(QString id)
{
    if (!m_company)
        return nullptr;
    VDepartment* department = m_company->getDepartment(id);
    // The company also finds departments elsewhere in the tree; this test limits the answer to
    // direct children.
    return department && department->parentDepartment() == this ? department : nullptr;
}

// Uses the index as given and does not sort, so callers compute it from itemIndex first. Null,
// this department itself and a child already listed are ignored without a signal.
void VDepartment::insertDepartment(int index, VDepartment* department)
{
    if (!department || department == this || m_departments.contains(department))
        return;
    department->setParent(this);
    VEntityList::insert(m_departments, index, department);
    // The company is told before the signals go out, so slots run after both the list and the
    // company have been updated.
    if (VCompanyInfo* company = department->company())
        company->addDepartment(department);
    emit departmentCountChanged();
    emit departmentIncrease(index, department);
}

// Takes this department and its descendants out of the company ahead of their deletion, so that
// lookups by id no longer lead to objects about to disappear.
void VDepartment::unregisterTree()
{
    // Compares the object and not just the id, so a different object registered under the same id
    // keeps its entry.
    if (m_company && m_company->getDepartment(id()) == this)
        m_company->removeDepartment(id());
    for (VDepartment* child : qAsConst(m_departments))
        child->unregisterTree();
}

void VDepartment::removeDepartment(VDepartment* department)
{
    const int index = VEntityList::take(m_departments, department);
    if (index < 0)
        return;
    department->unregisterTree();
    // Deletion is deferred to the event loop, so the object still exists while the signals below
    // are handled.
    department->deleteLater();
    emit departmentCountChanged();
    emit departmentReduce(index);
}

void VDepartment::removeDepartmentById(QString id)
{
    // An unknown id or a department deeper in the tree resolves to null, which is not in the list,
    // so nothing is removed.
    removeDepartment(getDepartmentById(id));
}

void VDepartment::clearDepartment()
{
    // No departmentReduce is sent for the single children; one departmentClear at the end stands
    // for them, and it is sent even if the list was empty.
    while (!m_departments.isEmpty()) {
        VDepartment* department = m_departments.takeFirst();
        department->unregisterTree();
        department->deleteLater();
    }
    emit departmentCountChanged();
    emit departmentClear();
}

void VDepartment::moveDepartment(VDepartment* department, int pos)
{
    const int from = VEntityList::move(m_departments, department, pos);
    if (from >= 0)
        emit departmentMove(from, pos);
}

// ---- members

VDepartmentMember* VDepartment::addMember(QJsonObject json, int index)
{
    const QString employeeId = json.value(QLatin1String("EmployeeId")).toString();
    // EmployeeId identifies a member within this department, so a repeated row refreshes the
    // existing member and may move it.
    VDepartmentMember* member = m_membersByEmployeeId.value(employeeId);
    if (member) {
        member->fillInfo(json);
        const int from = VEntityList::move(m_members, member, index);
        if (from >= 0)
            emit memberMove(from, index);
        return member;
    }
    member = new VDepartmentMember(this);
    member->setParent(this);
    member->fillInfo(json);
    // Comes after fillInfo(), because insertMember() files the member under employeeId() and reads
    // employee().
    insertMember(index, member);
    return member;
}

VDepartmentMember* VDepartment::addMember(QJsonObject json)
{
    return addMember(json, -1);
}

VDepartmentMember* VDepartment::getMember(int index)
{
    return VEntityList::at(m_members, index);
}

VDepartmentMember* VDepartment::getMemberByEmployeeId(QString id)
{
    return m_membersByEmployeeId.value(id);
}

void VDepartment::insertMember(int index, VDepartmentMember* member)
{
    if (!member || m_members.contains(member))
        return;
    VEntityList::insert(m_members, index, member);
    m_membersByEmployeeId.insert(member->employeeId(), member);
    // Joining as a member also lists the employee here and in the ancestors. A member without an
    // employee object appears in the member list alone.
    if (VEmployee* employee = member->employee())
        addEmployee(employee, -1);
    emit memberCountChanged();
    emit memberIncrease(index, member);
}

void VDepartment::removeMember(VDepartmentMember* member)
{
    const int index = VEntityList::take(m_members, member);
    if (index < 0)
        return;
    // Dropped by pointer and not by employeeId(), so the removal does not depend on the id the
    // member holds now.
    VEntityList::dropValue(m_membersByEmployeeId, member);
    if (VEmployee* employee = member->employee())
        removeEmployee(employee);
    emit memberCountChanged();
    emit memberReduce(index);
    member->deleteLater();
}

void VDepartment::removeMemberByEmployeeId(QString id)
{
    // value() gives null for an unknown id; insertMember() never lists a null, so removeMember()
    // then returns early.
    removeMember(m_membersByEmployeeId.value(id));
}

void VDepartment::clearMember()
{
    while (!m_members.isEmpty()) {
        VDepartmentMember* member = m_members.takeFirst();
        // Withdraws the entry made through insertEmployee(); the employee's id is read while the
        // member is still at hand.
        if (m_company && member->employee())
            m_company->unregisterEmployeeDepartment(member->employee()->id(), id());
        member->deleteLater();
    }
    // The lookup table and the employee list are emptied before the signals, so slots already read
    // zero counts.
    m_membersByEmployeeId.clear();
    m_employees.clear();
    emit memberCountChanged();
    emit memberClear();
    emit employeeCountChanged();
    emit employeeClear();
}

void VDepartment::moveMember(VDepartmentMember* member, int pos)
{
    const int from = VEntityList::move(m_members, member, pos);
    if (from >= 0)
        emit memberMove(from, pos);
}

// ---- employees of the subtree

VEmployee* VDepartment::addEmployee(QJsonObject json, QString idField, int index)
{
    if (!m_company)
        return nullptr;
    // The company turns the row into an employee object and this department just lists it; without
    // a company the row is dropped and null returned.
    return addEmployee(m_company->getEmployee(json, idField), index);
}

VEmployee* VDepartment::addEmployee(QJsonObject json, QString idField)
{
    return addEmployee(json, idField, -1);
}

VEmployee* VDepartment::addEmployee(QJsonObject json)
{
    return addEmployee(json, QString(), -1);
}

VEmployee* VDepartment::addEmployee(VEmployee* employee, int index)
{
    if (!employee)
        return nullptr;
    // An employee may already be listed through a child department; it is then returned without a
    // second entry or signal.
    if (!m_employees.contains(employee))
        insertEmployee(index, employee);
    return employee;
}

VEmployee* VDepartment::addEmployee(VEmployee* employee)
{
    return addEmployee(employee, -1);
}

VEmployee* VDepartment::getEmployee(int index)
{
    return VEntityList::at(m_employees, index);
}

VEmployee* VDepartment::getEmployeeById(QString id)
{
    VEmployee* employee = m_company ? m_company->getEmployeeById(id) : nullptr;
    // The company knows employees of other departments too, so the answer is limited to those
    // listed for this subtree.
    return employee && m_employees.contains(employee) ? employee : nullptr;
}

VEmployee* VDepartment::getEmployeeByUserId(QString userId)
{
    VEmployee* employee = m_company ? m_company->getEmployeeByUserId(userId) : nullptr;
    return employee && m_employees.contains(employee) ? employee : nullptr;
}

void VDepartment::insertEmployee(int index, VEmployee* employee)
{
    if (!employee)
        return;
    insertChildEmployee(index, employee);
    // Registers the employee under this department alone, although the ancestors now list it as
    // well.
    if (m_company)
        m_company->registerEmployeeDepartment(employee->id(), id());
}

void VDepartment::insertChildEmployee(int index, VEmployee* employee)
{
    if (!employee)
        return;
    // Every ancestor lists the employees of its whole subtree.
    for (VDepartment* d = this; d; d = d->parentDepartment()) {
        // Stops at the first department that already lists the employee, resting on the rule that
        // its ancestors then list it too.
        if (d->m_employees.contains(employee))
            return;
        VEntityList::insert(d->m_employees, index, employee);
        emit d->employeeCountChanged();
        emit d->employeeIncrease(index, employee);
        // The requested index refers to this department's list. An insert at 2 uses 2 here and -1
        // in the ancestors, whose lists have other contents.
        index = -1;
    }
}

void VDepartment::removeEmployee(VEmployee* employee)
{
    const int position = removeChildEmployee(employee);
    // The entry in the company is withdrawn only if the employee was listed in this very
    // department, and never with an empty id.
    if (position >= 0 && m_company && !employee->id().isEmpty() && !id().isEmpty())
        m_company->unregisterEmployeeDepartment(employee->id(), id());
}

int VDepartment::removeChildEmployee(VEmployee* employee)
{
    if (!employee)
        return -1;
    int position = -1;
    // Unlike the insert walk, this one continues to the root, passing over levels that do not list
    // the employee.
    for (VDepartment* d = this; d; d = d->parentDepartment()) {
        const int index = VEntityList::take(d->m_employees, employee);
        if (index >= 0) {
            emit d->employeeCountChanged();
            emit d->employeeReduce(index);
        }
        // Keeps the index from the first round, so the result speaks of this department and not of
        // an ancestor; -1 means the employee was not listed here.
        if (d == this)
            position = index;
    }
    return position;
}

void VDepartment::removeEmployeeById(QString id)
{
    if (m_company)
        removeEmployee(m_company->getEmployeeById(id));
}

void VDepartment::moveEmployee(VEmployee* employee, int pos)
{
    // Affects the order in this list alone; ancestors keep their own.
    const int from = VEntityList::move(m_employees, employee, pos);
    if (from >= 0)
        emit employeeMove(from, pos);
}

bool VDepartment::memberLoaded()
{
    return m_memberLoadState == 3;
}

bool VDepartment::needRefreshEmployee()
{
    // With 12 announced by the row and 9 employees in the list this is true, so a refresh is due;
    // it turns false when the two numbers meet.
    return m_showEmployeeCount != m_employees.count();
}

void VDepartment::updateEmployeeCount()
{
    for (VDepartment* d = this; d; d = d->parentDepartment()) {
        // With 5 shown and 7 listed, the shown number becomes 7 and the parent is checked next.
        // The first department whose numbers already agree ends the walk.
        if (d->m_showEmployeeCount == d->m_employees.count())
            return;
        d->m_showEmployeeCount = d->m_employees.count();
        emit d->showEmployeeCountChanged();
    }
}
