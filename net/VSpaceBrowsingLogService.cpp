#include "VSpaceBrowsingLogService.h"

#include "VServiceReply.h"

VSpaceBrowsingLogService::VSpaceBrowsingLogService(QObject* parent) : VBaseService(parent) {}

QJsonObject VSpaceBrowsingLogService::getSpaceBrowsingLogs(
    const QString& token, const QString& userId, const QString& spaceId, const QString& conditions,
    const QString& userConditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("spaceId"), spaceId},
                           {QStringLiteral("conditions"), conditions},
                           {QStringLiteral("userConditions"), userConditions}};
    return VServiceReply::data(this, QStringLiteral("getSpaceBrowsingLogs"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
