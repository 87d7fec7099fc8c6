#include "VUserAppService.h"

#include "VServiceReply.h"

VUserAppService::VUserAppService(QObject* parent) : VBaseService(parent) {}

QJsonObject VUserAppService::getCompanieAppsOfDeviceType(const QString& token,
                                                         const QString& userId,
                                                         const QString& companyId, int deviceType,
                                                         const QString& conditions,
                                                         IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("deviceType"), deviceType},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getCompanieAppsOfDeviceType"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VUserAppService::getUserApps(const QString& token, const QString& userId,
                                         int sourceType, const QString& sourceId,
                                         const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("sourceType"), sourceType},
                           {QStringLiteral("sourceId"), sourceId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getUserApps"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
