#include "VOrgListSync.h"

#include <QDebug>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VDepartmentMember.h"
#include "VEmployee.h"
#include "VExternalContact.h"
#include "VOrgHost.h"

namespace {
QString keyOf(const QJsonObject& row, const char* field)
{
    return row.value(QLatin1String(field)).toVariant().toString();
}

// stale: the keys now listed. found(key, row, j) refills and moves an entry
// and answers whether there was one; add(row, j) makes a new one.
template <typename Found, typename Add, typename Remove>
void syncRows(QSet<QString> stale, const QJsonArray& rows, const char* keyField, Found found,
              Add add, Remove remove)
{
    for (int j = 0; j < rows.size(); ++j) {
        const QJsonObject row = rows.at(j).toObject();
        const QString key = keyOf(row, keyField);
        if (found(key, row, j))
            stale.remove(key);
        else
            add(row, j);
    }
    for (const QString& key : qAsConst(stale))
        remove(key);
}
}  // namespace

void VOrgListSync::employees(VCompanyInfo* company, const QJsonArray& rows)
{
    if (!company)
        return;
    QSet<QString> keys;
    for (VEmployee* employee : company->employees()) {
        if (employee)
            keys.insert(employee->id());
    }
    syncRows(
        keys, rows, "Id",
        [company](const QString& key, const QJsonObject& row, int j) {
            VEmployee* employee = company->getEmployeeById(key);
            if (!employee)
                return false;
            employee->fillInfo(row);
            company->moveEmployee(employee, j);
            return true;
        },
        [company](const QJsonObject& row, int j) { company->addEmployee(row, QString(), j); },
        [company](const QString& key) { company->removeEmployeeById(key); });
}

void VOrgListSync::contacts(VCompanyInfo* company, const QJsonArray& rows)
{
    if (!company)
        return;
    QSet<QString> keys;
    for (VExternalContact* contact : company->contacts()) {
        if (contact)
            keys.insert(contact->id());
    }
    syncRows(
        keys, rows, "Id",
        [company](const QString& key, const QJsonObject& row, int j) {
            VExternalContact* contact = company->getContactById(key);
            if (!contact)
                return false;
            contact->fillInfo(row);
            company->moveContact(contact, j);
            return true;
        },
        [company](const QJsonObject& row, int j) { company->addContact(row, j); },
        [company](const QString& key) { company->removeContactById(key); });
}

void VOrgListSync::members(VDepartment* department, const QJsonArray& rows)
{
    if (!department)
        return;
    QSet<QString> keys;
    for (VDepartmentMember* member : department->members()) {
        if (member)
            keys.insert(member->employeeId());
    }
    syncRows(
        keys, rows, "EmployeeId",
        [department](const QString& key, const QJsonObject& row, int j) {
            VDepartmentMember* member = department->getMemberByEmployeeId(key);
            if (!member)
                return false;
            member->fillInfo(row);
            department->moveMember(member, j);
            return true;
        },
        [department](const QJsonObject& row, int j) { department->addMember(row, j); },
        [department](const QString& key) { department->removeMemberByEmployeeId(key); });
}

void VOrgListSync::departmentEmployees(VDepartment* department, const QJsonArray& rows)
{
    if (!department)
        return;
    QSet<QString> keys;
    const QList<VEmployee*> list = department->employees();
    for (int i = 0; i < list.size(); ++i) {
        if (!list.at(i)) {
            qDebug() << "VGetDepartmentAndMembersFlow::onInnerGetDepartmentAndMembersSuccess"
                     << "员工对象被释放，位置：" << i << list.size();
            continue;
        }
        keys.insert(list.at(i)->id());
    }
    syncRows(
        keys, rows, "EmployeeId",
        [department](const QString& key, const QJsonObject& row, int j) {
            VEmployee* employee = department->getEmployeeById(key);
            if (!employee)
                return false;
            // The row's own "Id" is the membership's; the employee keeps its id.
            QJsonObject employeeRow = row;
            employeeRow.insert(QStringLiteral("Id"), key);
            employee->fillInfo(employeeRow);
            department->moveEmployee(employee, j);
            return true;
        },
        [department](const QJsonObject& row, int j) {
            department->addEmployee(row, QStringLiteral("EmployeeId"), j);
        },
        [department](const QString& key) { department->removeEmployeeById(key); });
}

void VOrgListSync::childDepartments(VOrgHost* host, VDepartment* department, const QJsonArray& rows)
{
    if (!department)
        return;
    QSet<QString> keys;
    for (VDepartment* child : department->departments()) {
        if (child)
            keys.insert(child->id());
    }
    syncRows(
        keys, rows, "Id",
        [department](const QString& key, const QJsonObject& row, int j) {
            VDepartment* child = department->getDepartmentById(key);
            if (!child)
                return false;
            child->fillInfo(row);
            department->moveDepartment(child, j);
            return true;
        },
        [host, department](const QJsonObject& row, int j) {
            addDepartment(host, department, row, j);
        },
        [host, department](const QString& key) { deleteDepartment(host, department, key); });
}

void VOrgListSync::addDepartment(VOrgHost* host, VDepartment* parent, const QJsonObject& row,
                                 int index)
{
    if (host)
        host->addDepartment(parent, row, index);
    else if (parent)
        parent->addDepartment(row, index);
}

void VOrgListSync::deleteDepartment(VOrgHost* host, VDepartment* parent, const QString& id)
{
    if (host)
        host->deleteDepartment(id, false);
    // One the host did not know goes from the model all the same.
    if (parent && parent->getDepartmentById(id))
        parent->removeDepartmentById(id);
}
