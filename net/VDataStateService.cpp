#include "VDataStateService.h"

#include "VServiceReply.h"

VDataStateService::VDataStateService(QObject* parent) : VBaseService(parent) {}

QJsonObject VDataStateService::createDataState(const QString& token, const QString& userId,
                                               int sourceType, const QJsonObject& entities,
                                               IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("sourceType"), sourceType},
                           {QStringLiteral("entities"), entities}};
    return VServiceReply::data(this, QStringLiteral("createDataState"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

QJsonObject VDataStateService::getDataStateList(const QString& token, const QString& userId,
                                                const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getDataStateList"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VDataStateService::modifyDataState(const QString& token, const QString& userId,
                                               int sourceType, const QString& sourceId,
                                               IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("sourceType"), sourceType},
                           {QStringLiteral("sourceId"), sourceId}};
    return VServiceReply::data(this, QStringLiteral("modifyDataState"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VDataStateService::getMyProjectUnReadDataState(const QString& token,
                                                           const QString& userId,
                                                           IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token}, {QStringLiteral("userId"), userId}};
    return VServiceReply::data(this, QStringLiteral("getMyProjectUnReadDataState"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
