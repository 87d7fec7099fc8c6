#include "VCRCompanyService.h"

#include "VServiceReply.h"

VCRCompanyService::VCRCompanyService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCRCompanyService::getCompaniesByConditions(const QString& token, const QString& userId,
                                                        const QString& conditions,
                                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getCompaniesByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCRCompanyService::getMyCompaniesOfQt(const QString& token, const QString& userId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMyCompaniesOfQt"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCRCompanyService::signOutCompany(const QString& token, const QString& userId,
                                              const QString& companyId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId}};
    return VServiceReply::data(this, QStringLiteral("signOutCompany"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
