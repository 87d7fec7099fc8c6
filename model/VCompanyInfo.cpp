/*
 * Fills a company object from JSON and keeps its departments, employees and external contacts in
 * lists and lookup hashes that must agree. Employee and contact rows enter through addEmployee and
 * addContact, which refill a known object or create one and hand it to insertEmployee or
 * insertContact; these update the list and hashes before any signal goes out. Removal takes the
 * object out of the hashes and the list, emits the signals, and defers deletion with deleteLater.
 * A separate map from employee ids to department ids lets removeEmployee find the memberships it
 * has to end.
 */
#include "VCompanyInfo.h"

#include "VDepartment.h"
#include "VDepartmentMember.h"
#include "VEmployee.h"
#include "VEntityList.h"
#include "VExternalContact.h"
#include "VUtils.h"

// Registration repeats with each instance; a type already registered just gives back its existing
// id.
VCompanyInfo::VCompanyInfo(QObject* parent) : VPeerInfo(Company, parent)
{
    // Pointer types of the properties and list signals, for queued and QML use.
    qRegisterMetaType<VDepartment*>();
    qRegisterMetaType<VEmployee*>();
    qRegisterMetaType<VExternalContact*>();
}

// Treats the object as a complete record: a key that is absent reads as an empty string, and that
// is passed to the setter like any other value. The setters not declared in this class, such as
// setName and setAddress, are inherited.
void VCompanyInfo::fillInfo(QJsonObject json)
{
    VPeerInfo::fillInfo(json);
    // The account is the company number behind a 'C', so an IDNumber of "1024" gives "C1024".
    applyAccount(QLatin1Char('C') + json.value(QLatin1String("IDNumber")).toString());
    setName(json.value(QLatin1String("Name")).toString());
    setFaceImage(json.value(QLatin1String("Logo")).toString());
    setTXUserId(json.value(QLatin1String("TXGroupId")).toString());
    setBriefName(json.value(QLatin1String("BriefName")).toString());
    setAlias(json.value(QLatin1String("Alias")).toString());
    setPostCode(json.value(QLatin1String("PostCode")).toString());
    setAddress(json.value(QLatin1String("Address")).toString());
    setTelephoneNumber(json.value(QLatin1String("TelephoneNumber")).toString());
    setOfficePhone(json.value(QLatin1String("OfficePhone")).toString());
    setFax(json.value(QLatin1String("Fax")).toString());
    setWebsite(json.value(QLatin1String("Website")).toString());
    setEmail(json.value(QLatin1String("Email")).toString());
    setDescription(json.value(QLatin1String("Description")).toString());
    setRegisterId(json.value(QLatin1String("RegisterId")).toString());
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    setSolutionCode(json.value(QLatin1String("SolutionCode")).toString());
}

QString VCompanyInfo::briefName() const
{
    return m_briefName;
}
QString VCompanyInfo::alias() const
{
    return m_alias;
}
QString VCompanyInfo::postCode() const
{
    return m_postCode;
}
QString VCompanyInfo::telephoneNumber() const
{
    return m_telephoneNumber;
}
QString VCompanyInfo::officePhone() const
{
    return m_officePhone;
}
QString VCompanyInfo::fax() const
{
    return m_fax;
}
QString VCompanyInfo::website() const
{
    return m_website;
}
QString VCompanyInfo::email() const
{
    return m_companyEmail;
}
QString VCompanyInfo::description() const
{
    return m_description;
}
QString VCompanyInfo::registerId() const
{
    return m_registerId;
}
QDateTime VCompanyInfo::createDate() const
{
    return m_createDate;
}
QString VCompanyInfo::createPersonId() const
{
    return m_createPersonId;
}
QString VCompanyInfo::solutionCode() const
{
    return m_solutionCode;
}
VDepartment* VCompanyInfo::root() const
{
    return m_root.data();
}
int VCompanyInfo::employeeCount() const
{
    return m_employees.count();
}
int VCompanyInfo::contactCount() const
{
    return m_contacts.count();
}
int VCompanyInfo::organizationLoadState() const
{
    return m_organizationLoadState;
}
int VCompanyInfo::contactLoadState() const
{
    return m_contactLoadState;
}
QList<VEmployee*> VCompanyInfo::employees() const
{
    return m_employees;
}
QList<VExternalContact*> VCompanyInfo::contacts() const
{
    return m_contacts;
}

// Returns an empty list for an employee with no registered department. The result is a separate
// list, so it does not follow later registrations.
QStringList VCompanyInfo::employeeDepartments(const QString& employeeId) const
{
    return m_employeeDepartments.values(employeeId);
}

void VCompanyInfo::setBriefName(QString v)
{
    VEntityList::set(this, m_briefName, v, &VCompanyInfo::briefNameChanged);
}
void VCompanyInfo::setAlias(QString v)
{
    VEntityList::set(this, m_alias, v, &VCompanyInfo::aliasChanged);
}
void VCompanyInfo::setPostCode(QString v)
{
    VEntityList::set(this, m_postCode, v, &VCompanyInfo::postCodeChanged);
}
void VCompanyInfo::setFax(QString v)
{
    VEntityList::set(this, m_fax, v, &VCompanyInfo::faxChanged);
}
void VCompanyInfo::setWebsite(QString v)
{
    VEntityList::set(this, m_website, v, &VCompanyInfo::websiteChanged);
}
void VCompanyInfo::setEmail(QString v)
{
    VEntityList::set(this, m_companyEmail, v, &VCompanyInfo::emailChanged);
}
void VCompanyInfo::setDescription(QString remark)
{
    VEntityList::set(this, m_description, remark, &VCompanyInfo::descriptionChanged);
}
void VCompanyInfo::setTelephoneNumber(QString v)
{
    VEntityList::set(this, m_telephoneNumber, v, &VCompanyInfo::telephoneNumberChanged);
}
void VCompanyInfo::setOfficePhone(QString v)
{
    VEntityList::set(this, m_officePhone, v, &VCompanyInfo::officePhoneChanged);
}
void VCompanyInfo::setRegisterId(QString v)
{
    VEntityList::set(this, m_registerId, v, &VCompanyInfo::registerIdChanged);
}
void VCompanyInfo::setCreateDate(QDateTime v)
{
    VEntityList::set(this, m_createDate, v, &VCompanyInfo::createDateChanged);
}
void VCompanyInfo::setCreatePersonId(QString v)
{
    VEntityList::set(this, m_createPersonId, v, &VCompanyInfo::createPersonIdChanged);
}
void VCompanyInfo::setOrganizationLoadState(int v)
{
    VEntityList::set(this, m_organizationLoadState, v, &VCompanyInfo::organizationLoadStateChanged);
}
void VCompanyInfo::setContactLoadState(int v)
{
    VEntityList::set(this, m_contactLoadState, v, &VCompanyInfo::contactLoadStateChanged);
}

// Uses assign rather than set because this change signal carries the new value, while the signals
// of the other properties here have no argument.
void VCompanyInfo::setSolutionCode(QString solutionCode)
{
    if (VEntityList::assign(m_solutionCode, solutionCode))
        emit solutionCodeChanged(solutionCode);
}

// ---- department tree

void VCompanyInfo::setRoot(VDepartment* root)
{
    // Setting the current root again returns before anything is unregistered or announced.
    if (m_root.data() == root)
        return;
    // The old tree is retired only when the new root is null or has another id. It is unregistered
    // at once, but the object itself lives until control is back in the event loop, so code still
    // on the call stack can finish with it.
    if (VDepartment* old = m_root.data()) {
        if (!root || old->id() != root->id()) {
            old->unregisterTree();
            old->deleteLater();
        }
    }
    // Stored before the signal, so that a slot calling root() already gets the new department. A
    // null root registers nothing.
    m_root = root;
    if (root)
        addDepartment(root);
    emit rootChanged();
}

// Fills the present root object again instead of replacing it, so pointers to it held elsewhere
// stay valid even when the id changes. The signal is emitted on every call, because the content
// can differ while the pointer is the same.
VDepartment* VCompanyInfo::loadDepartments(QJsonObject json)
{
    const QString id = json.value(QLatin1String("Id")).toString();
    if (m_root) {
        if (m_root->id() != id) {
            // The index entry must go before setId, since removal uses the department's current
            // id. With root "D1" and incoming "D2", the key "D1" is dropped here, the id changes,
            // and addDepartment below files the same object under "D2".
            removeDepartment(m_root.data());
            m_root->setId(id);
        }
    } else {
        m_root = new VDepartment(this, this);
        // Account and id are set before fillInfo runs, so they are already in place while the JSON
        // is applied.
        m_root->setLoginAccount(loginAccount());
        m_root->setId(id);
    }
    m_root->fillInfo(json);
    addDepartment(m_root.data());
    emit rootChanged();
    return m_root.data();
}

// Indexes the department under its current id, replacing an earlier entry with that id. A null
// department or an empty id is ignored, so a lookup by empty id finds nothing.
void VCompanyInfo::addDepartment(VDepartment* department)
{
    if (!department || department->id().isEmpty())
        return;
    m_departmentsById.insert(department->id(), department);
}

// Takes the department out of the index only; the object is neither deleted nor detached from its
// tree. Its id must still be the one it was added under.
void VCompanyInfo::removeDepartment(VDepartment* department)
{
    if (department)
        removeDepartment(department->id());
}

void VCompanyInfo::removeDepartment(QString id)
{
    if (!id.isEmpty())
        m_departmentsById.remove(id);
}

// Gives null both for an unknown id and for a department that has been deleted since it was added.
VDepartment* VCompanyInfo::getDepartment(QString id)
{
    return m_departmentsById.value(id).data();
}

// ---- employees

VEmployee* VCompanyInfo::addEmployee(QJsonObject json, QString idField, int index)
{
    // An empty idField selects the plain "Id" key. With idField "EmployeeId", a row holding Id
    // "M7" and EmployeeId "E3" is looked up as "E3", and its "Id" is overwritten with "E3" in the
    // local copy of the JSON.
    const QString key = idField.isEmpty() ? QStringLiteral("Id") : idField;
    const QString id = json.value(key).toString();
    // A member row's own "Id" is the membership's; the employee keeps the id it is
    // looked up by.
    if (key != QLatin1String("Id"))
        json.insert(QStringLiteral("Id"), id);
    if (VEmployee* employee = m_employeesById.value(id)) {
        employee->fillInfo(json);
        // A known employee is already counted, so a negative index means the last position: with
        // five employees, -1 becomes 4.
        const int target = index < 0 ? m_employees.count() - 1 : index;
        const int from = VEntityList::move(m_employees, employee, target);
        if (from >= 0)
            emit employeeMove(from, target);
        return employee;
    }
    auto* employee = new VEmployee(this);
    // Must come before insertEmployee, which takes the id and the peer from the employee to build
    // the hash keys.
    employee->fillInfo(json);
    insertEmployee(index, employee);
    return employee;
}

VEmployee* VCompanyInfo::addEmployee(QJsonObject json, QString idField)
{
    return addEmployee(json, idField, -1);
}

VEmployee* VCompanyInfo::getEmployee(int index)
{
    return VEntityList::at(m_employees, index);
}

// Returns a known employee as it is, without applying the JSON to it; only an unknown one is
// created from the row. Use addEmployee where existing data has to be refreshed. An empty object
// gives null.
VEmployee* VCompanyInfo::getEmployee(QJsonObject json, QString idField)
{
    if (json.isEmpty())
        return nullptr;
    const QString key = idField.isEmpty() ? QStringLiteral("Id") : idField;
    if (VEmployee* employee = m_employeesById.value(json.value(key).toString()))
        return employee;
    return addEmployee(json, idField, -2);
}

VEmployee* VCompanyInfo::getEmployee(QJsonObject json)
{
    return getEmployee(json, QString());
}

VEmployee* VCompanyInfo::getEmployeeById(QString id)
{
    return m_employeesById.value(id);
}

// Searches by the peer id that was recorded when the employee was inserted, not by employee id.
VEmployee* VCompanyInfo::getEmployeeByUserId(QString userId)
{
    return m_employeesByUserId.value(userId);
}

// Ignores null and an object already in the list. The check compares pointers, not ids, so a
// caller has to look the id up first, as addEmployee does, or a second object with the same id
// would take over the hash entry.
void VCompanyInfo::insertEmployee(int index, VEmployee* employee)
{
    if (!employee || m_employees.contains(employee))
        return;
    VEntityList::insert(m_employees, index, employee);
    m_employeesById.insert(employee->id(), employee);
    // An employee without a peer has no user id to file it under, so it is reachable only by
    // employee id and position.
    if (VPeerInfo* peer = employee->peer())
        m_employeesByUserId.insert(peer->id(), employee);
    // Emitted once the list and hashes are complete, so a slot can already find the employee by id
    // and read the new count.
    emit employeeIncrease(index, employee);
    emit employeeCountChanged();
}

// Also handles an employee that is not in the list: the list signals are then skipped, but its
// memberships are still ended and the object is deleted.
void VCompanyInfo::removeEmployee(VEmployee* employee)
{
    if (!employee)
        return;
    VEntityList::dropValue(m_employeesById, employee);
    VEntityList::dropValue(m_employeesByUserId, employee);
    const int index = VEntityList::take(m_employees, employee);
    if (index >= 0) {
        emit employeeCountChanged();
        emit employeeReduce(index);
    }
    const QString id = employee->id();
    // values() returns a separate list, so the map may change while the members are being removed.
    for (const QString& departmentId : m_employeeDepartments.values(id)) {
        VDepartment* department = getDepartment(departmentId);
        if (VDepartmentMember* member =
                department ? department->getMemberByEmployeeId(id) : nullptr)
            department->removeMember(member);
    }
    // Clears the pairs the loop could not act on, for example those whose department no longer
    // exists.
    m_employeeDepartments.remove(id);
    // No department list may keep an employee that is about to be deleted.
    for (const QPointer<VDepartment>& department : qAsConst(m_departmentsById)) {
        if (department && department->employees().contains(employee))
            department->removeChildEmployee(employee);
    }
    // Deferred, because slots and department code called above may still hold the pointer.
    employee->deleteLater();
}

void VCompanyInfo::removeEmployeeById(QString id)
{
    if (VEmployee* employee = m_employeesById.value(id))
        removeEmployee(employee);
}

// A negative result from the move suppresses the signal, so listeners do not shift rows for a move
// that did not happen.
void VCompanyInfo::moveEmployee(VEmployee* employee, int pos)
{
    const int from = VEntityList::move(m_employees, employee, pos);
    if (from >= 0)
        emit employeeMove(from, pos);
}

// Keeps each pair once: a QMultiHash would store a repeated "E3"/"D1" twice, and
// employeeDepartments would then list "D1" twice. A further "E3"/"D2" is kept beside the first.
void VCompanyInfo::registerEmployeeDepartment(QString employeeId, QString departmentId)
{
    if (employeeId.isEmpty() || departmentId.isEmpty() ||
        m_employeeDepartments.contains(employeeId, departmentId))
        return;
    m_employeeDepartments.insert(employeeId, departmentId);
}

void VCompanyInfo::unregisterEmployeeDepartment(QString employeeId, QString departmentId)
{
    m_employeeDepartments.remove(employeeId, departmentId);
}

// Swaps the peer object of the employee and of the contact with this user id when its type differs
// from the given one. The two are checked independently, since one user can be both. Entries
// without a peer are left alone, and the hash keys stay as they are because the user id does not
// change.
void VCompanyInfo::refreshPeer(QString userId, VPeerType type)
{
    VEmployee* employee = m_employeesByUserId.value(userId);
    if (employee && employee->peer() && employee->peer()->peerType() != type)
        employee->setPeer(VEntityPeer::resolve(employee->peer(), userId));
    VExternalContact* contact = m_contactsByUserId.value(userId);
    if (contact && contact->peer() && contact->peer()->peerType() != type)
        contact->setPeer(VEntityPeer::resolve(contact->peer(), userId));
}

// ---- external contacts

VExternalContact* VCompanyInfo::addContact(QJsonObject json, int index)
{
    if (VExternalContact* contact =
            m_contactsById.value(json.value(QLatin1String("Id")).toString())) {
        contact->fillInfo(json);
        const int from = VEntityList::move(m_contacts, contact, index);
        if (from >= 0)
            emit contactMove(from, index);
        return contact;
    }
    auto* contact = new VExternalContact(this);
    // As with employees, the fields have to be filled first, because insertContact reads the id
    // and peer for its keys.
    contact->fillInfo(json);
    insertContact(index, contact);
    return contact;
}

VExternalContact* VCompanyInfo::addContact(QJsonObject json)
{
    return addContact(json, -1);
}

VExternalContact* VCompanyInfo::getContact(int index)
{
    return VEntityList::at(m_contacts, index);
}

VExternalContact* VCompanyInfo::getContactById(QString id)
{
    return m_contactsById.value(id);
}

// Same contract as insertEmployee: null and repeated pointers are ignored, and the signals follow
// the finished update.
void VCompanyInfo::insertContact(int index, VExternalContact* contact)
{
    if (!contact || m_contacts.contains(contact))
        return;
    VEntityList::insert(m_contacts, index, contact);
    m_contactsById.insert(contact->id(), contact);
    if (VPeerInfo* peer = contact->peer())
        m_contactsByUserId.insert(peer->id(), contact);
    emit contactIncrease(index, contact);
    emit contactCountChanged();
}

// Unlike removeEmployee, this acts only if the id index holds this very object. A contact that was
// not inserted, or was already removed, is therefore neither announced nor deleted.
void VCompanyInfo::removeContact(VExternalContact* contact)
{
    if (!contact || m_contactsById.value(contact->id()) != contact)
        return;
    VEntityList::dropValue(m_contactsById, contact);
    VEntityList::dropValue(m_contactsByUserId, contact);
    const int index = VEntityList::take(m_contacts, contact);
    if (index >= 0) {
        emit contactCountChanged();
        // The id goes along with the position because the contact has already left the hashes and
        // can no longer be looked up. Reading it here works since deletion is deferred.
        emit contactReduce(index, contact->id());
    }
    contact->deleteLater();
}

// An unknown id does nothing.
void VCompanyInfo::removeContactById(QString id)
{
    if (VExternalContact* contact = m_contactsById.value(id))
        removeContact(contact);
}

void VCompanyInfo::moveContact(VExternalContact* contact, int pos)
{
    const int from = VEntityList::move(m_contacts, contact, pos);
    if (from >= 0)
        emit contactMove(from, pos);
}
