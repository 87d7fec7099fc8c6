#include "VProjectSupplyService.h"

#include "VServiceReply.h"

VProjectSupplyService::VProjectSupplyService(QObject* parent) : VBaseService(parent) {}

QJsonObject VProjectSupplyService::updateProjectSupply(const QString& token, const QString& userId,
                                                       const QString& projectId,
                                                       const QJsonObject& row,
                                                       IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("updateProjectSupply"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
