#include "VCityService.h"

#include "VServiceReply.h"

VCityService::VCityService(QObject* parent) : VBaseService(parent) {}

QJsonObject VCityService::getCitiesAndHotCities(const QString& token, const QString& userId,
                                                const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getCitiesAndHotCities"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VCityService::getCitiesByConditions(const QString& token, const QString& userId,
                                                const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getCitiesByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
