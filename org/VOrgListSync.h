#pragma once

#include <QJsonArray>

class VCompanyInfo;
class VDepartment;
class VOrgHost;

// Brings a list of a company or department in line with the rows of a reply,
// in place: entries that stay are refilled and moved to their row, new ones
// are added at their row, the rest are removed. Keys are matched through a
// hash set, so views keep their delegates.
class VOrgListSync
{
public:
    static void employees(VCompanyInfo* company, const QJsonArray& rows);
    static void contacts(VCompanyInfo* company, const QJsonArray& rows);
    static void members(VDepartment* department, const QJsonArray& rows);
    // The employees of the department's whole subtree (rows keyed by "EmployeeId").
    static void departmentEmployees(VDepartment* department, const QJsonArray& rows);
    // Child departments are added and deleted through the host, which keeps
    // its cache in step; without one the model alone is changed.
    static void childDepartments(VOrgHost* host, VDepartment* department, const QJsonArray& rows);
    // A department the sync adds or deletes, through the host when there is one.
    static void addDepartment(VOrgHost* host, VDepartment* parent, const QJsonObject& row,
                              int index);
    static void deleteDepartment(VOrgHost* host, VDepartment* parent, const QString& id);
};
