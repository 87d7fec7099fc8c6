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
