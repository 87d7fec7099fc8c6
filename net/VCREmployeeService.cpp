#include "VCREmployeeService.h"

#include "VServiceReply.h"

VCREmployeeService::VCREmployeeService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCREmployeeService::getEmployees(const QString& token, const QString& userId,
                                             const QString& companyId, const QString& conditions,
                                             IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getEmployees"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
