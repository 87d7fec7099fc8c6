#include "VCRDepartmentService.h"

#include "VServiceReply.h"

VCRDepartmentService::VCRDepartmentService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCRDepartmentService::getDepartments(const QString& token, const QString& userId,
                                                 const QString& companyId,
                                                 const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getDepartments"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCRDepartmentService::getDepartmentMembers(const QString& token, const QString& userId,
                                                       const QString& companyId,
                                                       const QString& departmentId,
                                                       const QString& conditions,
                                                       IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("departmentId"), departmentId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getDepartmentMembers"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCRDepartmentService::getDepartmentMembersAndChildMembers(const QString& token,
                                                                      const QString& userId,
                                                                      const QString& companyId,
                                                                      const QString& departmentId,
                                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("departmentId"), departmentId}};
    return VServiceReply::data(this, QStringLiteral("getDepartmentMembersAndChildMembers"), body,
                               listener, VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCRDepartmentService::getMyDepartmentByConditions(const QString& token,
                                                              const QString& userId,
                                                              const QString& companyId,
                                                              const QString& conditions,
                                                              IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMyDepartmentByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
