#include "VPJProjectLogService.h"

#include "VServiceReply.h"

VPJProjectLogService::VPJProjectLogService(QObject* parent) : VBaseService(parent) {}

QJsonObject VPJProjectLogService::getProjectLogList(const QString& token, const QString& userId,
                                                    const QString& projectId,
                                                    const QString& conditions,
                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getProjectLogList"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
