#include "VCRProjectLibService.h"

#include "VServiceReply.h"

VCRProjectLibService::VCRProjectLibService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCRProjectLibService::commitProject_1(const QString& token, const QString& userId,
                                                  const QString& companyId, const QJsonObject& row,
                                                  IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("commitProject_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCRProjectLibService::getProjectsByConditionsOfMobile(const QString& token,
                                                                  const QString& userId,
                                                                  const QString& id,
                                                                  const QString& orderBy,
                                                                  IHttpListener* listener)
{
    QJsonObject conditions;
    if (!orderBy.isEmpty())
        conditions.insert(QStringLiteral("OrderBy"), orderBy);
    if (!id.isEmpty())
        conditions.insert(QStringLiteral("Id"), id);
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectsByConditionsOfMobile"), body,
                               listener, VServiceReply::Exact, VServiceReply::WholeReply);
}
