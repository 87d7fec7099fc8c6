#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CRDepartmentService": Departments of a company and their members.
class VCRDepartmentService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCRDepartmentService(QObject* parent = nullptr);

    QJsonObject getDepartments(const QString& token, const QString& userId,
                               const QString& companyId, const QString& conditions,
                               IHttpListener* listener);
    QJsonObject getDepartmentMembers(const QString& token, const QString& userId,
                                     const QString& companyId, const QString& departmentId,
                                     const QString& conditions, IHttpListener* listener);
    QJsonObject getDepartmentMembersAndChildMembers(const QString& token, const QString& userId,
                                                    const QString& companyId,
                                                    const QString& departmentId,
                                                    IHttpListener* listener);
    QJsonObject getMyDepartmentByConditions(const QString& token, const QString& userId,
                                            const QString& companyId, const QString& conditions,
                                            IHttpListener* listener);
};
