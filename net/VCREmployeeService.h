#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CREmployeeService": Employees of a company.
class VCREmployeeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCREmployeeService(QObject* parent = nullptr);

    QJsonObject getEmployees(const QString& token, const QString& userId, const QString& companyId,
                             const QString& conditions, IHttpListener* listener);
};
